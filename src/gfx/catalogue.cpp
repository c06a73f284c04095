/*
 * Builds the game's picture catalogue from PNGs embedded in the program. CatalogueEntries lists
 * each decoded picture with its expected size and optional mask, and LoadCatalogue decodes each
 * one through DecodeBuiltInPicture, putting a black picture in place of any that is missing or the
 * wrong size. The eight fade masks are generated rather than decoded. The kNamed table links names
 * to Catalogue members, so loading and FindPicture share one lookup. Pics builds the catalogue on
 * its first call and keeps it for the rest of the run.
 */
#include "gfx/catalogue.h"

#include <cstdio>
#include <cstring>

#include "embedded_assets.h"
#include "gfx/fade_masks.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

namespace sofnar {

const std::vector<CatalogueEntry>& CatalogueEntries() {
  // Built once, on the first call. A mask must have its sprite's size, because LoadOrBlack checks
  // both against the same width and height.
  static const std::vector<CatalogueEntry> entries = {
      {"MOUSE", 256, 64, 64, "MOUSE_M"},   {"WANI", 384, 64, 96, "WANI_M"},
      {"BARD", 256, 96, 64, "BARD_M"},     {"ZOU", 384, 96, 96, "ZOU_M"},
      {"BOT", 256, 64, 64, "BOT_M"},       {"CUR", 128, 32, 32, "CUR_M"},
      {"JIMEN", 64, 32, 32, nullptr},      {"POTI", 500, 380, 500, nullptr},
      {"KEY", 510, 60, 510, nullptr},      {"TITLE", 500, 380, 500, nullptr},
      {"NUMBER", 640, 64, 64, "NUMBER_M"}, {"SEL2", 256, 200, 64, "SEL2_M"},
      {"STAGE", 200, 200, 200, "STAGE_M"}, {"SELE", 442, 115, 442, "SEL_M"},
      {"HAIKEI", 200, 200, 200, nullptr},  {"ICON", 32, 32, 32, nullptr},
  };
  return entries;
}

Picture DecodeBuiltInPicture(const std::string& name) {
  const std::string file = name + ".png";
  // Linear search by exact file name, so the first asset named "<name>.png" is the one used.
  for (int i = 0; i < kEmbeddedAssetCount; ++i) {
    const EmbeddedAsset& asset = kEmbeddedAssets[i];
    if (file != asset.name) continue;
    int w = 0, h = 0, channels = 0;
    // Asking for 3 channels makes stb_image return packed RGB bytes whatever the file holds, so
    // channels only reports the file's own count.
    unsigned char* rgb =
        stbi_load_from_memory(asset.data, static_cast<int>(asset.size), &w, &h, &channels, 3);
    if (rgb == nullptr) return Picture{name, 0, 0, {}};
    Picture pic = MakePicture(name, w, h);
    for (std::size_t p = 0; p < pic.pixels.size(); ++p) {
      // Packs each RGB triple as 0xRRGGBB; for example, the bytes 0x12, 0x34, 0x56 become
      // 0x123456.
      pic.pixels[p] = (Pixel{rgb[3 * p]} << 16) | (Pixel{rgb[3 * p + 1]} << 8) | rgb[3 * p + 2];
    }
    stbi_image_free(rgb);
    return pic;
  }
  return Picture{name, 0, 0, {}};
}

namespace {

// A picture that cannot be had is replaced by a black one of its size, so that every drawing
// keeps its geometry; a sprite and its mask then both draw nothing visible.
Picture LoadOrBlack(const std::string& name, int width, int height) {
  Picture pic = DecodeBuiltInPicture(name);
  // The empty 0 x 0 picture returned for an absent or unreadable asset also fails this check, so
  // it is replaced too.
  if (pic.width != width || pic.height != height) {
    std::fprintf(stderr, "Sofnar: picture %s is missing or not %dx%d\n", name.c_str(), width,
                 height);
    pic = MakePicture(name, width, height, kBlack);
  }
  return pic;
}

struct Named {
  const char* name;
  Picture Catalogue::*member;
};

// Every name and mask listed in CatalogueEntries must appear here, because LoadCatalogue assigns
// through whatever member MemberNamed returns.
const Named kNamed[] = {
    {"MOUSE", &Catalogue::MOUSE},   {"MOUSE_M", &Catalogue::MOUSE_M},
    {"WANI", &Catalogue::WANI},     {"WANI_M", &Catalogue::WANI_M},
    {"BARD", &Catalogue::BARD},     {"BARD_M", &Catalogue::BARD_M},
    {"ZOU", &Catalogue::ZOU},       {"ZOU_M", &Catalogue::ZOU_M},
    {"BOT", &Catalogue::BOT},       {"BOT_M", &Catalogue::BOT_M},
    {"CUR", &Catalogue::CUR},       {"CUR_M", &Catalogue::CUR_M},
    {"JIMEN", &Catalogue::JIMEN},   {"POTI", &Catalogue::POTI},
    {"KEY", &Catalogue::KEY},       {"TITLE", &Catalogue::TITLE},
    {"NUMBER", &Catalogue::NUMBER}, {"NUMBER_M", &Catalogue::NUMBER_M},
    {"SEL2", &Catalogue::SEL2},     {"SEL2_M", &Catalogue::SEL2_M},
    {"STAGE", &Catalogue::STAGE},   {"STAGE_M", &Catalogue::STAGE_M},
    {"SELE", &Catalogue::SELE},     {"SEL_M", &Catalogue::SEL_M},
    {"HAIKEI", &Catalogue::HAIKEI}, {"ICON", &Catalogue::ICON},
    {"F", &Catalogue::F},           {"F1", &Catalogue::F1},
    {"F2", &Catalogue::F2},         {"F3", &Catalogue::F3},
    {"F4", &Catalogue::F4},         {"F5", &Catalogue::F5},
    {"F6", &Catalogue::F6},         {"F7", &Catalogue::F7},
};

// Returns a null member pointer for a name not in kNamed.
Picture Catalogue::*MemberNamed(const std::string& name) {
  for (const Named& n : kNamed) {
    if (name == n.name) return n.member;
  }
  return nullptr;
}

Catalogue LoadCatalogue() {
  Catalogue c;
  for (const CatalogueEntry& e : CatalogueEntries()) {
    c.*MemberNamed(e.name) = LoadOrBlack(e.name, e.width, e.height);
    if (e.mask != nullptr) c.*MemberNamed(e.mask) = LoadOrBlack(e.mask, e.width, e.height);
  }
  // The fade masks are not in CatalogueEntries. MakeFadeMask level 0 goes to F, and level n goes
  // to Fn.
  Picture Catalogue::*fades[] = {&Catalogue::F,  &Catalogue::F1, &Catalogue::F2, &Catalogue::F3,
                                 &Catalogue::F4, &Catalogue::F5, &Catalogue::F6, &Catalogue::F7};
  for (int level = 0; level < 8; ++level)
    c.*fades[level] = MakeFadeMask(level);
  return c;
}

}  // namespace

const Catalogue& Pics() {
  // A function-local static, so the first call anywhere decodes every picture, and later calls
  // return the same object.
  static const Catalogue catalogue = LoadCatalogue();
  return catalogue;
}

const Picture* FindPicture(const std::string& name) {
  Picture Catalogue::*member = MemberNamed(name);
  // The pointer refers into the static catalogue and stays valid for the rest of the run. A first
  // call here also triggers loading.
  return member == nullptr ? nullptr : &(Pics().*member);
}

}  // namespace sofnar
