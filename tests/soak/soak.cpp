// Random keys and clicks for a long run of ticks, with the game's invariants checked after every
// tick and every command:
// - the board's border is covered (all 1) once a stage has been loaded;
// - while the game waits for a move, board and snapshot hold the running type at (curY, curX);
// - no cell of the board opens again during a game;
// - every counter stays in its range for its screen;
// - the resident memory stays flat once warmed up (not under AddressSanitizer, whose quarantine
//   grows by design).
// Usage: sofnar-soak [TICKS] [SEED] [STAGE_FILE, or - for nine plain built-in stages]
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "app/events.h"
#include "app/game_state.h"
#include "app/platform.h"
#include "files/pair_codec.h"
#include "files/stage_file.h"
#include "gfx/canvas.h"

#ifdef SOFNAR_HAVE_SOLVER
#include "solver.h"
#endif

#if defined(__SANITIZE_ADDRESS__)
#define SOFNAR_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOFNAR_ASAN 1
#endif
#endif

namespace sofnar {
namespace {

std::int64_t tickNumber = 0;
std::filesystem::path saveFile;
// The latest inputs, shown when a check fails.
std::deque<std::string> recent;

void Note(const std::string& event) {
  recent.push_back(std::to_string(tickNumber) + ": " + event);
  if (recent.size() > 16) recent.pop_front();
}

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "soak: tick %lld: %s\n  screen %s phase '%s' tick %d cur (%d, %d) type %d\n",
               static_cast<long long>(tickNumber), what.c_str(), game.screen.c_str(),
               game.phase.c_str(), game.tick, game.curY, game.curX, game.turnType);
  std::ifstream save(saveFile, std::ios::binary);
  std::ostringstream saved;
  saved << save.rdbuf();
  std::fprintf(stderr, "  STAGE.SAV holds:\n%s\n", saved.str().c_str());
  std::fprintf(stderr, "  latest inputs:\n");
  for (const std::string& event : recent)
    std::fprintf(stderr, "    %s\n", event.c_str());
  std::exit(1);
}

class SoakPlatform : public Platform {
 public:
  void MaximizeWindow() override {}
  void RestoreWindow() override {}
  void CloseWindow() override {
    int cancel = 0;
    Form_Unload(cancel);
  }
  void EndProgram() override { ended = true; }
  int mciSendStringA(const std::string&, char* answer, int length) override {
    if (answer != nullptr && length > 0) std::snprintf(answer, length, "%s", mode);
    return 0;
  }
  void mciExecute(const std::string&) override {}
  void sndPlaySoundA(const std::string&, unsigned) override {}
  void MessageBox(const std::string&) override { ++messages; }
  void Randomize() override {}
  double Rnd() override { return std::uniform_real_distribution<double>(0, 1)(rng); }
  std::string DataDir() override { return dir.string(); }

  std::filesystem::path dir;
  std::mt19937_64 rng;
  const char* mode = "playing";
  bool ended = false;
  long messages = 0;
};

// Nine plain stages for a tree without data/STAGE.STG: two mice with two steps each.
std::string BuiltInStages() {
  static const char* const rows[] = {"M..#######", "M..#######", "##########", "##########",
                                     "##########", "##########", "##########", "##########",
                                     "##########", "##########"};
  Grid g{};
  for (int r = 1; r <= 10; ++r) {
    for (int c = 1; c <= 10; ++c) {
      const char ch = rows[r - 1][c - 1];
      g[r][c] = ch == '.' ? 0 : ch == 'M' ? 2 : ch == 'C' ? 3 : ch == 'E' ? 5 : 1;
    }
  }
  std::string text;
  for (int n = 0; n < 9; ++n)
    text += EncodeCellPairs(g) + "\r\n";
  return text;
}

std::string StageFileText(const char* path) {
  if (path != nullptr) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return std::string(path) == "-" ? BuiltInStages() : s.str();
  }
#ifdef SOFNAR_STAGE_FILE
  std::ifstream in(SOFNAR_STAGE_FILE, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  if (!s.str().empty()) return s.str();
#endif
  return BuiltInStages();
}

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

struct Counts {
  long ticks = 0, keys = 0, clicks = 0, games = 0, moves = 0, clears = 0, saves = 0, restarts = 0,
       corruptSaves = 0, autopilotGames = 0, damagedLoads = 0;
  std::map<std::string, long> screens;
};

class Soak {
 public:
  Soak(std::uint64_t seed, std::string stageFile) : rng_(seed), stageFile_(std::move(stageFile)) {
    platform_.rng.seed(seed ^ 0x5eed);
    platform_.dir =
        std::filesystem::temp_directory_path() /
        ("sofnar-soak-" + std::to_string(seed) + "-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(platform_.dir);
    saveFile = platform_.dir / "STAGE.SAV";
    std::ofstream(platform_.dir / "STAGE.STG", std::ios::binary) << stageFile_;
    Start();
  }
  ~Soak() {
    SetPlatform(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(platform_.dir, ec);
  }

  void Run(long ticks) {
    const long warm = std::min<long>(ticks / 10, 100000);
    long residentAtWarm = 0, peakAfterWarm = 0;
    for (long i = 0; i < ticks; ++i) {
      tickNumber = i;
      Input();
      // Now and then the tune has ended, and the tick's music poll starts it again.
      platform_.mode = Chance(0.01) ? "stopped" : "playing";
      stageBeforeTick_ = game.stage;
      Timer1_Timer();
      ++counts_.ticks;
      ++counts_.screens[game.screen];
      Check("after the tick");
      if (i == warm) residentAtWarm = ResidentKiB();
      if (i > warm && i % 4096 == 0) peakAfterWarm = std::max(peakAfterWarm, ResidentKiB());
    }
    peakAfterWarm = std::max(peakAfterWarm, ResidentKiB());
    Report(residentAtWarm, peakAfterWarm);
    // A soak that never gets to play checks little: a run of some length has to.
    if (ticks >= 20000 && (counts_.games == 0 || counts_.moves == 0)) Fail("no game was played");
#ifdef SOFNAR_HAVE_SOLVER
    if (ticks >= 20000 && counts_.clears == 0) Fail("no stage was cleared");
#endif
#ifndef SOFNAR_ASAN
    // Nothing the game keeps grows with time: a few hundred KiB of allocator slack is all.
    if (ticks >= 20000 && peakAfterWarm - residentAtWarm > 4096) {
      Fail("resident memory grew by " + std::to_string(peakAfterWarm - residentAtWarm) +
           " KiB after warming up");
    }
#endif
  }

 private:
  void Start() {
    ResetProcessState();
    SetPlatform(&platform_);
    platform_.ended = false;
    Form_Load();
    inGame_ = false;
    everLoaded_ = false;
    autopilot_.clear();
    Check("after the load");
  }

  bool Chance(double p) {
    return std::uniform_real_distribution<double>(0, 1)(rng_) < p;
  }
  int Pick(int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(rng_);
  }

  void Key(int code) {
    ++counts_.keys;
    Note("key " + std::to_string(code) + " on " + game.screen + " phase '" + game.phase + "'");
    const std::string phase = game.phase;
    const bool saves = code == vbKeyF2 && WaitingForMove();
    Form_KeyDown(code, Pick(4));
    Command(phase, saves);
  }

  void Click(int x, int y) {
    ++counts_.clicks;
    Note("press at (" + std::to_string(x) + ", " + std::to_string(y) + ") on " + game.screen +
         " phase '" + game.phase + "'");
    const std::string phase = game.phase;
    const bool saves = x > 80 && x < 150 && y < 20 && WaitingForMove();
    Pic_MouseDown(1 << Pick(3), Pick(4), x, y);
    Command(phase, saves);
  }

  static bool WaitingForMove() {
    return game.screen == "GAME" && game.phase == "CLICK";
  }

  // Whatever a command did, the invariants hold, and a program that ended starts again.
  void Command(const std::string& phaseBefore, bool saved) {
    if (phaseBefore == "CLICK" && game.phase != "CLICK" && !game.phase.empty()) ++counts_.moves;
    if (saved) {
      ++counts_.saves;
      // A game that came from a damaged save writes the damage back into the file.
      saveDamaged_ = untrusted_;
    }
    if (platform_.ended) {
      ++counts_.restarts;
      Start();
      return;
    }
    Check("after a command");
  }

  void Input() {
    if (!autopilot_.empty() && game.screen == "GAME") {
      if (game.phase == "CLICK") {
        const char m = autopilot_.front();
        autopilot_.erase(autopilot_.begin());
        Key(m == 'U' ? vbKeyUp : m == 'D' ? vbKeyDown : m == 'L' ? vbKeyLeft : vbKeyRight);
      }
      return;
    }
    if (!Chance(0.3)) return;
    const int r = Pick(1000);
    if (r < 1) return Key(vbKeyF9);
    if (r < 10) return CorruptSave();
    if (r < 350) {
      static constexpr int arrows[] = {vbKeyUp, vbKeyDown, vbKeyLeft, vbKeyRight};
      return Key(arrows[Pick(4)]);
    }
    if (r < 500) return Key(vbKeySpace);
    if (r < 540) return Key(vbKeyF1);
    if (r < 590) return Key(vbKeyF2);
    if (r < 610) return Key(vbKeyF4);
    if (r < 625) return Key(vbKeyF5);
    if (r < 635) return Key(vbKeyR);
    if (r < 645) return Key(Pick(256));
    if (r < 850) {
      // The middle of a direction button, give or take, corners and edges included.
      static constexpr int buttons[][2] = {{400, 100}, {450, 150}, {400, 200}, {350, 150}};
      const int b = Pick(4);
      return Click(buttons[b][0] + Pick(66) - 1, buttons[b][1] + Pick(66) - 1);
    }
    if (r < 900) return Click(Pick(Chance(0.05) ? 500 : 421), Pick(22));  // the key bar, y 20 too
    return Click(Pick(500), 20 + Pick(360));
  }

  // Now and then the save is damaged on the disk; loading it must be refused, not trusted.
  void CorruptSave() {
    const std::filesystem::path save = platform_.dir / "STAGE.SAV";
    std::string text;
    {
      std::ifstream in(save, std::ios::binary);
      std::ostringstream s;
      s << in.rdbuf();
      text = s.str();
    }
    if (text.empty()) return;
    text[static_cast<std::size_t>(Pick(static_cast<int>(text.size())))] =
        static_cast<char>(Pick(256));
    if (Chance(0.5)) text.resize(static_cast<std::size_t>(Pick(static_cast<int>(text.size()))));
    std::ofstream(save, std::ios::binary) << text;
    ++counts_.corruptSaves;
    saveDamaged_ = true;
    Note("STAGE.SAV damaged: " + text);
  }

  void Check(const char* when) {
    const std::string where = std::string(" (") + when + ")";
    static const std::set<std::string> screens = {"TIN",  "TITLE",  "TOUT",   "SELIN", "SEL",
                                                  "SEL2", "SELOUT", "GAMEIN", "GAME"};
    static const std::set<std::string> phases = {"",      "CHECK", "CLICK", "UP",
                                                 "RIGHT", "DOWN",  "LEFT"};
    if (!screens.count(game.screen)) Fail("unknown screen" + where);
    if (!phases.count(game.phase)) Fail("unknown phase" + where);
    if (!game.phase.empty() && game.screen != "GAME")
      Fail("a game phase off the game screen" + where);
    if (!game.phase.empty() && (game.stage < 1 || game.stage > 9)) {
      Fail("a game runs with stage " + std::to_string(game.stage) + where);
    }
    const int tickMax = game.screen == "GAME" ? 3 : game.screen == "SELOUT" ? 15 : 9;
    if (game.tick < 0 || game.tick > tickMax) {
      Fail("tick " + std::to_string(game.tick) + " out of 0.." + std::to_string(tickMax) + where);
    }
    if (game.moveProgress < 0 || game.moveProgress > 36) Fail("moveProgress out of range" + where);
    if (game.offX < -32 || game.offX > 32 || game.offY < -32 || game.offY > 32) {
      Fail("offset out of range" + where);
    }
    if (game.cursorStage < 1 || game.cursorStage > 9) Fail("cursorStage out of range" + where);
    if (game.stage < 1 || game.stage > 10) Fail("stage out of range" + where);
    if (Pic.width != kCanvasWidth || Pic.height != kCanvasHeight ||
        Pic.pixels.size() != static_cast<std::size_t>(kCanvasWidth * kCanvasHeight)) {
      Fail("the canvas changed its size" + where);
    }

    const bool loaded = !game.phase.empty() || everLoaded_;
    if (!game.phase.empty()) everLoaded_ = true;
    if (loaded) {
      for (int i = 0; i < 12; ++i) {
        if (game.board[0][i] != 1 || game.board[11][i] != 1 || game.board[i][0] != 1 ||
            game.board[i][11] != 1) {
          Fail("a border cell of the board is not covered" + where);
        }
      }
    }
    if (game.phase == "CLICK") {
      if (game.curX < 1 || game.curX > 10 || game.curY < 1 || game.curY > 10) {
        Fail("the waiting piece is outside the field" + where);
      }
      if (game.board[game.curY][game.curX] != game.turnType ||
          game.snapshot[game.curY][game.curX] != game.turnType) {
        // The save reader refuses a damaged save whose pieces disagree, so this holds for every
        // game, loaded ones too.
        Fail("board and snapshot do not hold the running type at the waiting piece" + where);
      }
    }
    // A game runs from the load (phase "CHECK") until phase is "" again.
    if (game.phase.empty()) {
      if (inGame_ && game.screen == "TOUT") {
        bool covered = true;
        for (int r = 1; r <= 10; ++r)
          for (int c = 1; c <= 10; ++c)
            covered = covered && game.board[r][c] != 0;
        if (covered) ++counts_.clears;
      }
      inGame_ = false;
      return;
    }
    if (!inGame_) {
      inGame_ = true;
      Note("game of stage " + std::to_string(game.stage) + " loaded, cur (" +
           std::to_string(game.curY) + ", " + std::to_string(game.curX) + ")");
      untrusted_ = stageBeforeTick_ == 10 && saveDamaged_;
      if (untrusted_) ++counts_.damagedLoads;
      ++counts_.games;
      lastBoard_ = game.board;
      StartAutopilot();
      return;
    }
    for (int r = 1; r <= 10; ++r) {
      for (int c = 1; c <= 10; ++c) {
        if (lastBoard_[r][c] != 0 && game.board[r][c] == 0) {
          Fail("cell (" + std::to_string(r) + ", " + std::to_string(c) + ") opened again" + where);
        }
      }
    }
    lastBoard_ = game.board;
  }

  // One game in five, when the solver is built, is played to the end from its known solution.
  void StartAutopilot() {
    autopilot_.clear();
#ifdef SOFNAR_HAVE_SOLVER
    if (game.curX != 0 || game.curY != 1 || !Chance(0.2)) return;  // a fresh stage, not a save
    auto found = solutions_.find(game.stage);
    if (found == solutions_.end()) {
      const StageItem stage = ReadStageItem(stageFile_, game.stage);
      std::string moves;
      if (stage.item) {
        if (auto solved = stage::SolveStage(*stage.item)) moves = *solved;
      }
      found = solutions_.emplace(game.stage, moves).first;
    }
    autopilot_ = found->second;
    if (!autopilot_.empty()) ++counts_.autopilotGames;
#endif
  }

  void Report(long residentAtWarm, long peakAfterWarm) const {
    std::printf(
        "soak: %ld ticks, %ld keys, %ld clicks, %ld games (%ld played from a solution), "
        "%ld moves, %ld stages cleared, %ld saves, %ld saves damaged, %ld message boxes, "
        "%ld restarts\n",
        counts_.ticks, counts_.keys, counts_.clicks, counts_.games, counts_.autopilotGames,
        counts_.moves, counts_.clears, counts_.saves, counts_.corruptSaves, platform_.messages,
        counts_.restarts);
    std::printf("soak: %ld damaged saves were loaded\n", counts_.damagedLoads);
    std::printf("soak: ticks per screen:");
    for (const auto& [screen, n] : counts_.screens)
      std::printf(" %s %ld", screen.c_str(), n);
    std::printf("\nsoak: resident memory %ld KiB after warming up, at most %ld KiB after that\n",
                residentAtWarm, peakAfterWarm);
  }

  std::mt19937_64 rng_;
  std::string stageFile_;
  SoakPlatform platform_;
  Counts counts_;
  bool inGame_ = false;
  bool everLoaded_ = false;
  bool saveDamaged_ = false;  // STAGE.SAV holds a damage, fresh or saved from a damaged game
  bool untrusted_ = false;    // the game in play came from a damaged save
  int stageBeforeTick_ = 0;
  Grid lastBoard_{};
  std::string autopilot_;
  std::map<int, std::string> solutions_;
};

}  // namespace
}  // namespace sofnar

int main(int argc, char** argv) {
  const long ticks = argc > 1 ? std::atol(argv[1]) : 1000000;
  const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  const auto start = std::chrono::steady_clock::now();
  {
    sofnar::Soak soak(seed, sofnar::StageFileText(argc > 3 ? argv[3] : nullptr));
    soak.Run(ticks);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("soak: passed, seed %llu, %.1f s\n", static_cast<unsigned long long>(seed), seconds);
  return 0;
}
