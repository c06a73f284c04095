#include "gfx/transitions.h"

#include "app/game_state.h"
#include "files/save_file.h"
#include "files/stage_file.h"
#include "gfx/canvas.h"
#include "gfx/catalogue.h"
#include "sound/music.h"

namespace sofnar {

const Picture* FadeInTable(int tick) {
  const Catalogue& p = Pics();
  switch (tick) {
    case 0:
    case 1:
      return &p.F7;
    case 2:
      return &p.F6;
    case 3:
      return &p.F5;
    case 4:
      return &p.F4;
    case 5:
      return &p.F3;
    case 6:
      return &p.F2;
    case 7:
      return &p.F1;
    case 8:
      return &p.F;
    default:
      return nullptr;
  }
}

std::optional<std::pair<int, int>> FadeOutOffsets(int tick) {
  static constexpr std::pair<int, int> kPlaces[] = {{-1, 0}, {0, -1}, {-2, -1}, {-3, 0},
                                                    {0, 0},  {-2, 0}, {-1, -1}, {-3, -1}};
  if (tick < 1 || tick > 8) return std::nullopt;
  return kPlaces[tick - 1];
}

namespace {

void DrawFadeIn() {
  if (const Picture* mask = FadeInTable(game.tick)) DrawTransitionMask(*mask, 0, 0);
}

// Nothing restores the canvas in between, so each mask darkens what the earlier ones left.
void DrawFadeOut() {
  if (const auto place = FadeOutOffsets(game.tick)) {
    DrawTransitionMask(Pics().F, place->first, place->second);
  }
}

}  // namespace

void TitleInStep() {
  if (game.stage == 10) {
    game.stage = 1;
    game.cursorStage = 1;
  }
  if (game.tick == 9) {
    game.screen = "TITLE";
    ChangeMusic("TITLE.MID");
    game.tick = 0;
    return;
  }
  DrawFadeIn();
  game.tick += 1;
}

void TitleOutStep() {
  if (game.tick == 9) {
    game.screen = "SELIN";
    game.scrollPos = 0;
    ChangeMusic("SEL.MID");
    game.tick = 0;
    return;
  }
  DrawFadeOut();
  game.tick += 1;
}

void SelectOutStep() {
  if (game.tick == 15) {
    ScreenSwitch("GAMEIN");
    return;
  }
  DrawFadeOut();
  game.tick += 1;
  // The copies drawn after the last mask are never darkened, so the number leaves a trail.
  const int t = game.tick;
  const double size = 64 + 20 * t;
  const double x = 355 - (1.8 * t) * (1.8 * t);
  const double y = 220 - 10 * t;
  const Catalogue& p = Pics();
  BlitMasked(p.NUMBER, p.NUMBER_M, x, y, size, size, 64 * (game.stage - 1), 0, 64, 64);
}

void GameInStep() {
  Blit(Pics().POTI, 0, 0, 500, 380, 0, 0, 500, 380);
  if (game.tick != 9) {
    DrawFadeIn();
    game.tick += 1;
    return;
  }
  game.screen = "GAME";
  const bool loaded = game.stage == 10 ? LoadSavedGame() : LoadStage();
  // A refused file has already sent the game back to the select screen; no game music for it.
  if (!loaded) return;
  game.tick = 0;
  ChangeMusic("GAME.MID");
}

}  // namespace sofnar
