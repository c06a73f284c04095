#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

#include "fake_platform.h"
#include "files/atomic_write.h"
#include "files/pair_codec.h"
#include "files/save_file.h"
#include "files/stage_file.h"
#include "gfx/canvas.h"
#include "gfx/transitions.h"
#include "puzzle/moves.h"
#include "puzzle/pieces.h"

namespace sofnar {
namespace {

using test::FieldOf;
using test::GameFixture;
using test::StageFileOf;

std::string Repeat(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i)
    r += s;
  return r;
}

TEST(PairCodec, ExamplesAndRoundTrips) {
  Grid g{};
  DecodeCellPairs("0413" + Repeat("19", 10) + "13", &g);
  EXPECT_EQ(g[1][4], 0);
  EXPECT_EQ(g[1][5], 1);
  EXPECT_EQ(g[10][10], 1);

  Grid one = FieldOf(std::vector<std::string>(10, "##########"));
  one[1][1] = 0;
  EXPECT_EQ(EncodeCellPairs(one), "01" + Repeat("19", 11));
  const Grid all = FieldOf(std::vector<std::string>(10, "##########"));
  EXPECT_EQ(EncodeCellPairs(all), Repeat("19", 11) + "11");

  // A pair starting at column 8 runs on into the next row; a 9 from column 1 leaves column 10.
  Grid runOn{};
  DecodeCellPairs("0714" + Repeat("09", 10) + "02", &runOn);
  EXPECT_EQ(runOn[1][8], 1);
  EXPECT_EQ(runOn[1][10], 1);
  EXPECT_EQ(runOn[2][1], 1);
  EXPECT_EQ(runOn[2][2], 0);

  const Grid fields[] = {
      FieldOf({"M.C#..B...", "......#...", "E#........", "##..######", "..........", "#########.",
               "..........", "..........", "##########", "..........."}),
      all, one};
  for (const Grid& f : fields) {
    const std::string text = EncodeCellPairs(f);
    EXPECT_EQ(CheckCellPairs(text), std::nullopt) << text;
    Grid back{};
    DecodeCellPairs(text, &back);
    for (int r = 1; r <= 10; ++r) {
      for (int c = 1; c <= 10; ++c)
        EXPECT_EQ(back[r][c], f[r][c]) << text;
    }
  }
}

TEST(PairCodec, MalformedItemsNeverWriteOutsideTheGrids) {
  // Canaries around the grid would be overwritten if decoding ran past row 10.
  struct Guarded {
    Grid before{};
    Grid grid{};
    Grid after{};
  } g;
  for (const std::string& item : {Repeat("19", 20), std::string("00"), std::string("0x"),
                                  std::string("101"), Repeat("90", 300)}) {
    g.after[0][0] = 77;
    DecodeCellPairs(item, &g.grid);
    EXPECT_EQ(g.after[0][0], 77) << item;
    EXPECT_EQ(g.grid[11][1], 0) << item;
  }
  // A non-digit code reads as an open cell.
  Grid x{};
  x[1][1] = 5;
  DecodeCellPairs("a1", &x);
  EXPECT_EQ(x[1][1], 0);
}

// An item of almost a gigabyte whose counts add up to 2^32 + 100: a 32-bit sum would wrap round to
// exactly 100 and pass the item. It is one 64 KiB block of "09" pairs mapped again and again, so
// it costs next to no memory, and a short tail of its own.
TEST(PairCodec, CountsOfAHugeItemDoNotWrapRound) {
  constexpr std::size_t kBlock = 65536;                 // 32768 pairs of count 9
  constexpr std::size_t kBlocks = 14563;                // 4294803456 cells
  const std::string tail = Repeat("09", 18215) + "05";  // 163940 more
  const std::size_t tailBytes = (tail.size() + kBlock - 1) / kBlock * kBlock;
  const std::size_t size = kBlocks * kBlock + tail.size();

  const int fd = ::memfd_create("pairs", MFD_CLOEXEC);
  ASSERT_GE(fd, 0);
  const std::string block = Repeat("09", kBlock / 2);
  ASSERT_EQ(::write(fd, block.data(), block.size()), static_cast<ssize_t>(block.size()));
  auto* base = static_cast<char*>(
      ::mmap(nullptr, kBlocks * kBlock + tailBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(base, MAP_FAILED);
  for (std::size_t i = 0; i < kBlocks; ++i) {
    ASSERT_NE(::mmap(base + i * kBlock, kBlock, PROT_READ, MAP_SHARED | MAP_FIXED, fd, 0),
              MAP_FAILED);
  }
  char* end = base + kBlocks * kBlock;
  ASSERT_NE(::mmap(end, tailBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED,
                   -1, 0),
            MAP_FAILED);
  std::memcpy(end, tail.data(), tail.size());

  EXPECT_EQ(CheckCellPairs(std::string_view(base, size)),
            "the counts add up to 4294967396, not 100");
  ::munmap(base, kBlocks * kBlock + tailBytes);
  ::close(fd);
}

const std::string kPlainStage = "21" + Repeat("09", 11);  // a mouse at (1,1), 99 open cells

class FilesTest : public ::testing::Test {
 protected:
  GameFixture fixture;
  // Runs the end of the game fade-in, which loads `stage` (10: the save).
  void EndGameIn(int stage) {
    game.screen = "GAMEIN";
    game.tick = 9;
    game.stage = stage;
    GameInStep();
  }
};

TEST_F(FilesTest, StageLoadReadsTheNthItem) {
  std::vector<std::string> items(9, kPlainStage);
  items[8] = "0121" + Repeat("09", 10) + "08";  // stage 9: the mouse at (1,2)
  fixture.WriteDataFile("STAGE.STG", StageFileOf(items));
  game.board[3][3] = 4;
  game.snapshot[0][5] = 7;  // the border of snapshot is left alone
  EndGameIn(9);
  EXPECT_EQ(game.screen, "GAME");
  EXPECT_EQ(game.phase, "CHECK");
  EXPECT_EQ(game.board[1][2], kMouse);
  EXPECT_EQ(game.snapshot[1][2], kMouse);
  EXPECT_EQ(game.board[3][3], 0);
  EXPECT_EQ(game.board[0][0], 1);
  EXPECT_EQ(game.board[11][11], 1);
  EXPECT_EQ(game.snapshot[0][5], 7);
  EXPECT_EQ((std::vector<int>{game.curX, game.curY, game.turnType, game.tick, game.animStep}),
            (std::vector<int>{0, 1, 2, 0, 1}));
  EXPECT_FALSE(YOBI2.empty());
  EXPECT_EQ(fixture.fake.media.front(),
            "send open \"" + fixture.dir.string() + "/GAME.MID\" alias bgm");
}

TEST_F(FilesTest, QuotedItemsAndBlanks) {
  const std::string text = "  \"" + kPlainStage + "\" , " + kPlainStage + "\n";
  EXPECT_EQ(ReadStageItem(text, 1).item, kPlainStage);
  EXPECT_EQ(ReadStageItem(text, 2).item, kPlainStage);
  EXPECT_FALSE(ReadStageItem(text, 3).item);
}

// Every kind of bad stage is refused: nothing of the game changes, the player is told, and the
// game goes back to the select screen through the usual fade-out.
TEST_F(FilesTest, MalformedStagesAreRefused) {
  struct Case {
    const char* what;
    std::optional<std::string> file;  // nothing: no file at all
    int stage;
    std::string message;
  } cases[] = {
      {"missing", std::nullopt, 1, "STAGE.STG: cannot be read (No such file or directory)"},
      {"too few stages", StageFileOf({kPlainStage, kPlainStage}), 4,
       "STAGE.STG: holds 2 stages, stage 4 is missing"},
      {"odd length", StageFileOf({kPlainStage + "0"}), 1,
       "STAGE.STG: stage 1: odd number of characters (25), a count is missing"},
      {"count 0", StageFileOf({"2100" + Repeat("09", 11)}), 1,
       "STAGE.STG: stage 1: pair 2 has the count '0', not a digit 1 to 9"},
      {"count not a digit", StageFileOf({"210x" + Repeat("09", 10) + "09"}), 1,
       "STAGE.STG: stage 1: pair 2 has the count 'x', not a digit 1 to 9"},
      {"short", StageFileOf({"21" + Repeat("09", 10) + "07"}), 1,
       "STAGE.STG: stage 1: the counts add up to 98, not 100"},
      {"long", StageFileOf({"21" + Repeat("09", 12)}), 1,
       "STAGE.STG: stage 1: the counts add up to 109, not 100"},
      {"no piece", StageFileOf({Repeat("09", 11) + "01"}), 1,
       "STAGE.STG: stage 1: open cells but no piece to move"},
      // What was read is quoted as read, with a character that does not print escaped.
      {"count a control character", StageFileOf({"21" + std::string("0\x01") + Repeat("09", 11)}),
       1, "STAGE.STG: stage 1: pair 2 has the count '\\x01', not a digit 1 to 9"},
      {"count a NUL", StageFileOf({"21" + std::string("0\0", 2) + Repeat("09", 11)}), 1,
       "STAGE.STG: stage 1: pair 2 has the count '\\x00', not a digit 1 to 9"},
  };
  for (Case& c : cases) {
    std::filesystem::remove(fixture.dir / "STAGE.STG");
    if (c.file) fixture.WriteDataFile("STAGE.STG", *c.file);
    fixture.fake.messages.clear();
    fixture.fake.media.clear();
    game.board[5][5] = 3;
    game.curX = 7;
    game.phase = "";
    EndGameIn(c.stage);
    EXPECT_EQ(game.screen, "TOUT") << c.what;
    EXPECT_EQ(game.phase, "") << c.what;
    EXPECT_EQ(game.board[5][5], 3) << c.what;
    EXPECT_EQ(game.curX, 7) << c.what;
    EXPECT_EQ(game.stage, c.stage) << c.what;
    // The message names the file by its full path.
    EXPECT_EQ(fixture.fake.messages,
              std::vector<std::string>{fixture.dir.string() + "/" + c.message})
        << c.what;
    EXPECT_TRUE(fixture.fake.media.empty()) << c.what;  // no game music for it
  }
}

TEST_F(FilesTest, MalformedSavesAreRefusedAndKept) {
  const std::string board = "21" + Repeat("09", 11);
  struct Case {
    const char* what;
    std::optional<std::string> file;
    std::string message;
  } cases[] = {
      {"missing", std::nullopt, "STAGE.SAV: no saved game yet"},
      {"empty", "", "STAGE.SAV: fewer than three lines"},
      {"two lines", board + "\r\n" + board + "\r\n",
       "STAGE.SAV: line 3 does not hold four whole numbers"},
      {"bad grid", board + "1\r\n" + board + "\r\n0 1 1 2\r\n",
       "STAGE.SAV: line 1: odd number of characters (25), a count is missing"},
      {"short grid", board + "\r\n21" + Repeat("09", 10) + "\r\n0 1 1 2\r\n",
       "STAGE.SAV: line 2: the counts add up to 91, not 100"},
      {"three numbers", board + "\r\n" + board + "\r\n0 1 1\r\n",
       "STAGE.SAV: line 3 does not hold four whole numbers"},
      {"column", board + "\r\n" + board + "\r\n10 1 1 2\r\n",
       "STAGE.SAV: line 3: column 10 is outside 0..9"},
      {"row", board + "\r\n" + board + "\r\n0 0 1 2\r\n",
       "STAGE.SAV: line 3: row 0 is outside 1..10"},
      {"stage", board + "\r\n" + board + "\r\n0 1 10 2\r\n",
       "STAGE.SAV: line 3: stage 10 is outside 1..9"},
      {"type", board + "\r\n" + board + "\r\n0 1 1 6\r\n",
       "STAGE.SAV: line 3: piece type 6 is outside 2..5"},
      {"not a number", board + "\r\n" + board + "\r\n0 1 x1 2\r\n",
       "STAGE.SAV: line 3 does not hold four whole numbers"},
      {"no piece", Repeat("09", 11) + "01\r\n" + Repeat("09", 11) + "01\r\n0 1 1 2\r\n",
       "STAGE.SAV: open cells but no piece to move"},
      {"column far out of range", board + "\r\n" + board + "\r\n100000000000000000000000 1 1 2\r\n",
       "STAGE.SAV: line 3: column 100000000000000000000000 is outside 0..9"},
      {"column with leading zeros",
       board + "\r\n" + board + "\r\n00000000000000000000012 1 1 2\r\n",
       "STAGE.SAV: line 3: column 00000000000000000000012 is outside 0..9"},
      {"a number too long for a message",
       board + "\r\n" + board + "\r\n0 1 " + Repeat("1", 5000) + " 2\r\n",
       "STAGE.SAV: line 3: stage " + Repeat("1", 32) + "... (5000 characters) is outside 1..9"},
      // The only mouse left to move in this pass lies behind the cursor and the board holds no
      // piece at all: the turn scan could never stop.
      {"no piece the turn scan can reach",
       Repeat("09", 11) + "01\r\n21" + Repeat("09", 11) + "\r\n5 1 1 2\r\n",
       "STAGE.SAV: open cells but no piece to move"},
      {"a waiting piece missing from the board",
       "2102170319191919191919191916\r\n210217210219191919191919191916\r\n0 1 1 2\r\n",
       "STAGE.SAV: the piece at row 2, column 1 is missing from the board"},
  };
  for (Case& c : cases) {
    std::filesystem::remove(fixture.dir / "STAGE.SAV");
    if (c.file) fixture.WriteDataFile("STAGE.SAV", *c.file);
    fixture.fake.messages.clear();
    game.board[5][5] = 3;
    EndGameIn(10);
    EXPECT_EQ(game.screen, "TOUT") << c.what;
    EXPECT_EQ(game.stage, 10) << c.what;
    EXPECT_EQ(game.board[5][5], 3) << c.what;
    EXPECT_EQ(fixture.fake.messages,
              std::vector<std::string>{fixture.dir.string() + "/" + c.message})
        << c.what;
    if (c.file) {
      EXPECT_EQ(fixture.ReadDataFile("STAGE.SAV"), *c.file) << c.what;
    }
  }
}

// Whatever stands under the name of a stage or save file, only a regular file of a sensible size
// is read: the game neither waits on a pipe nor reads a device or a huge file into memory.
TEST_F(FilesTest, OnlyRegularFilesOfASensibleSizeAreRead) {
  namespace fs = std::filesystem;
  const auto sizedFile = [](std::uintmax_t size) {
    return [size](const fs::path& p) {
      std::ofstream{p};
      fs::resize_file(p, size);  // sparse: no disk space is taken
    };
  };
  const struct Kind {
    const char* what;
    std::function<void(const fs::path&)> make;
    std::string reason;
  } kinds[] = {
      {"a directory", [](const fs::path& p) { fs::create_directory(p); },
       "it is a directory, not a regular file"},
      {"a named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "it is a named pipe, not a regular file"},
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       "it is a device, not a regular file"},
      {"2 GiB", sizedFile(std::uintmax_t{1} << 31),
       "it is 2147483648 bytes long; a stage or save file is never over 1 MiB"},
      {"one byte over 1 MiB", sizedFile((1 << 20) + 1),
       "it is 1048577 bytes long; a stage or save file is never over 1 MiB"},
  };
  for (const auto& [name, stage] :
       {std::pair<std::string, int>{"STAGE.STG", 1}, {"STAGE.SAV", 10}}) {
    for (const Kind& kind : kinds) {
      const fs::path path = fixture.dir / name;
      fs::remove_all(path);
      kind.make(path);
      fixture.fake.messages.clear();
      EndGameIn(stage);
      EXPECT_EQ(game.screen, "TOUT") << name << ", " << kind.what;
      EXPECT_EQ(fixture.fake.messages,
                std::vector<std::string>{path.string() + ": cannot be read (" + kind.reason + ")"})
          << kind.what;
      EXPECT_TRUE(fs::exists(fs::symlink_status(path))) << name << ", " << kind.what;
      fs::remove_all(path);
    }
  }
  // A stage file of exactly 1 MiB is still read.
  std::string text = StageFileOf(std::vector<std::string>(9, kPlainStage));
  text.resize(1 << 20, ' ');
  fixture.WriteDataFile("STAGE.STG", text);
  fixture.fake.messages.clear();
  EndGameIn(9);
  EXPECT_EQ(game.screen, "GAME");
  EXPECT_TRUE(fixture.fake.messages.empty());
}

TEST_F(FilesTest, SaveAcceptsLineFeedsAndRunsOfBlanks) {
  const std::string board = "0121" + Repeat("09", 10) + "08";
  fixture.WriteDataFile("STAGE.SAV", board + "\n" + board + "\n  0   1\t3  2  \n");
  EndGameIn(10);
  EXPECT_EQ(game.screen, "GAME");
  EXPECT_EQ(game.stage, 3);
  EXPECT_EQ(game.savedStage, 3);
  EXPECT_EQ(game.curX, 0);
}

TEST_F(FilesTest, SaveMoveLoadResumesTheSamePiece) {
  // Two mice; the second one is to move when the game is saved.
  const Grid field =
      FieldOf({"M.M.......", "..........", "##########", "##########", "##########", "##########",
               "##########", "##########", "##########", "##########"});
  fixture.WriteDataFile("STAGE.STG",
                        StageFileOf(std::vector<std::string>(9, EncodeCellPairs(field))));
  EndGameIn(4);
  Timer1_Timer();  // the first game tick chooses the first mouse
  ASSERT_EQ(game.phase, "CLICK");
  MoveDown();
  fixture.Ticks(9);
  ASSERT_EQ(game.phase, "CLICK");
  ASSERT_EQ(std::make_pair(game.curY, game.curX), std::make_pair(1, 3));
  const GameState saved = game;
  SaveGame();
  const std::string text = fixture.ReadDataFile("STAGE.SAV");
  EXPECT_EQ(text, EncodeCellPairs(game.board) + "\r\n" + EncodeCellPairs(game.snapshot) +
                      "\r\n2 1 4 2\r\n");
  SaveGame();
  EXPECT_EQ(fixture.ReadDataFile("STAGE.SAV"), text);  // saving twice writes the same file
  EXPECT_EQ(game.board, saved.board);
  MoveRight();
  fixture.Ticks(9);
  EXPECT_NE(game.board, saved.board);
  game.tick = 3;
  game.animStep = -1;
  EndGameIn(10);
  EXPECT_EQ(game.stage, 4);
  EXPECT_EQ(game.turnType, 2);
  EXPECT_EQ(game.tick, 0);
  EXPECT_EQ(game.animStep, 1);
  for (int r = 1; r <= 10; ++r) {
    for (int c = 1; c <= 10; ++c) {
      EXPECT_EQ(game.board[r][c], saved.board[r][c]);
      EXPECT_EQ(game.snapshot[r][c], saved.snapshot[r][c]);
    }
  }
  Timer1_Timer();
  EXPECT_EQ(game.phase, "CLICK");
  EXPECT_EQ(std::make_pair(game.curY, game.curX), std::make_pair(1, 3));
}

// Each step of the save can fail: the reason is that step's own, the old file stays as it was, and
// the player hears of a previous save only when there was one.
TEST_F(FilesTest, FailedSaveKeepsTheOldFileAndTellsThePlayer) {
  const struct {
    const char* step;
    const char* reason;
  } steps[] = {{"create", "cannot create a temporary file: Input/output error"},
               {"write", "cannot write: Input/output error"},
               {"sync", "cannot flush to disk: Input/output error"},
               {"close", "cannot close: Input/output error"},
               {"rename", "cannot replace the file: Input/output error"}};
  for (const bool oldSave : {true, false}) {
    for (const auto& [step, reason] : steps) {
      std::filesystem::remove(fixture.dir / "STAGE.SAV");
      if (oldSave) fixture.WriteDataFile("STAGE.SAV", "the old save\r\n");
      fixture.fake.messages.clear();
      atomicWriteFault = [step](const std::string& s) { return s == step; };
      SaveGame();
      atomicWriteFault = nullptr;
      const std::string message = fixture.dir.string() +
                                  "/STAGE.SAV: the game could not be saved (" + reason +
                                  (oldSave ? "). The previous save is kept." : ").");
      EXPECT_EQ(fixture.fake.messages, std::vector<std::string>{message}) << step;
      if (oldSave) {
        EXPECT_EQ(fixture.ReadDataFile("STAGE.SAV"), "the old save\r\n") << step;
      }
      // Nothing is left behind: no temporary file, and no save where there was none.
      int files = 0;
      for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(fixture.dir))
        ++files;
      EXPECT_EQ(files, oldSave ? 1 : 0) << step;
    }
  }
}

// An installed game saves in the player's own folder, made on the first save; a folder that cannot
// be made is a failed save like any other.
TEST_F(FilesTest, SaveFolderIsMadeOnTheFirstSave) {
  fixture.WriteDataFile("STAGE.STG", StageFileOf({kPlainStage}));
  EndGameIn(1);
  Timer1_Timer();
  ASSERT_EQ(game.phase, "CLICK");
  const std::filesystem::path saves = fixture.dir / "home" / ".local" / "share" / "sofnar";
  fixture.fake.saveDir = saves.string();
  SaveGame();
  EXPECT_TRUE(fixture.fake.messages.empty());
  EXPECT_EQ(std::filesystem::status(saves).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  std::ifstream in(saves / "STAGE.SAV", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            SaveText(game.board, game.snapshot, game.curX, game.curY, game.stage, game.turnType));
  EXPECT_FALSE(std::filesystem::exists(fixture.dir / "STAGE.SAV"));
  // Loading reads it back from there.
  EndGameIn(10);
  EXPECT_EQ(game.screen, "GAME");
  EXPECT_EQ(game.stage, 1);

  // A file stands where the folder should be.
  fixture.WriteDataFile("blocked", "");
  fixture.fake.saveDir = (fixture.dir / "blocked" / "sofnar").string();
  EndGameIn(1);
  Timer1_Timer();
  SaveGame();
  ASSERT_EQ(fixture.fake.messages.size(), 1u);
  EXPECT_EQ(fixture.fake.messages[0],
            fixture.fake.saveDir +
                "/STAGE.SAV: the game could not be saved (cannot make the folder " +
                fixture.fake.saveDir + ": Not a directory).");
  EXPECT_EQ(game.screen, "GAME");
}

}  // namespace
}  // namespace sofnar
