#pragma once
// Every picture the game draws, known by its name. The pictures are built into the program.
#include <string>
#include <vector>

#include "gfx/picture.h"

namespace sofnar {

struct Catalogue {
  Picture MOUSE, MOUSE_M, WANI, WANI_M, BARD, BARD_M, ZOU, ZOU_M;
  Picture BOT, BOT_M, CUR, CUR_M, JIMEN, POTI, KEY, TITLE;
  Picture NUMBER, NUMBER_M, SEL2, SEL2_M, STAGE, STAGE_M, SELE, SEL_M, HAIKEI;
  Picture F, F1, F2, F3, F4, F5, F6, F7;
  Picture ICON;
};

// Loaded once, on first use.
const Catalogue& Pics();

// What the catalogue promises of each picture: its size, the width of one frame (the whole width
// for a single image) and the name of its mask, if it has one.
struct CatalogueEntry {
  const char* name;
  int width;
  int height;
  int frameWidth;
  const char* mask;
};
const std::vector<CatalogueEntry>& CatalogueEntries();

// The picture of that name, or nullptr.
const Picture* FindPicture(const std::string& name);

// Decodes a built-in PNG; an empty picture if there is none by that name or it cannot be read.
Picture DecodeBuiltInPicture(const std::string& name);

}  // namespace sofnar
