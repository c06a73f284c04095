// The shipped stages and the stage tool's search.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "app/events.h"
#include "fake_platform.h"
#include "files/pair_codec.h"
#include "files/stage_file.h"
#include "generator.h"
#include "layout.h"
#include "solver.h"

namespace sofnar {
namespace {

using test::FieldOf;
using test::GameFixture;

// Reads the whole shipped stage file, named by a build-time macro, in binary mode and returns it
// as one string, which each test then parses with ReadStageItem.
std::string ShippedStageText() {
  std::ifstream in(SOFNAR_SHIPPED_STAGES, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Lets a test write a stage as ten rows of text and get the encoded item the solver and checker
// take.
std::string ItemOf(const std::vector<std::string>& rows) {
  return EncodeCellPairs(FieldOf(rows));
}

// Every way to clear the field, counted by trying every move with no memo and no pruning, so it
// shares nothing with the search but the game's rules.
std::int64_t PlainCount(const Position& p, std::int64_t& budget) {
  // The budget is shared by reference across the whole recursion and counts every move tried; once
  // it goes negative the returned count is partial, which callers detect by checking that the
  // budget is still above zero.
  std::int64_t count = 0;
  for (const Direction d : stage::kSearchOrder) {
    if (--budget < 0) return count;
    // Each direction is tried on its own copy, so every branch starts from the same position.
    Position next = p;
    const MoveOutcome outcome = PlayMove(next, d);
    if (outcome == MoveOutcome::Cleared) ++count;
    // Only NextPiece recurses; any other outcome ends the branch without adding to the count.
    if (outcome == MoveOutcome::NextPiece) count += PlainCount(next, budget);
  }
  return count;
}

// Replays the letters through the rules; true when the last one clears the stage.
bool ClearsStage(const std::string& item, const std::string& moves) {
  // The position comes from OpenStage, so the replay starts exactly where the search starts.
  Position p = stage::OpenStage(item)->position;
  for (std::size_t k = 0; k < moves.size(); ++k) {
    // Every letter must be one that DirectionOfLetter recognises.
    const MoveOutcome outcome = PlayMove(p, *stage::DirectionOfLetter(moves[k]));
    // A clear counts only on the final letter, so a string with letters left over after the clear
    // fails.
    if (outcome == MoveOutcome::Cleared) return k + 1 == moves.size();
    if (outcome != MoveOutcome::NextPiece) return false;
  }
  // Running out of letters without a clear fails, and so does an empty string.
  return false;
}

// Stages 1 to 9 are checked.
TEST(ShippedStages, EachReadsCleanlyAndHasASolution) {
  const std::string text = ShippedStageText();
  ASSERT_FALSE(text.empty());
  for (int n = 1; n <= 9; ++n) {
    const StageItem stage = ReadStageItem(text, n);
    ASSERT_TRUE(stage.item) << stage.fault;
    // Every finding fails the test here, whether or not it is marked as a note.
    for (const stage::Finding& f : stage::CheckLayout(*stage.item))
      ADD_FAILURE() << "stage " << n << ": " << f.text;
    const std::optional<std::string> moves = stage::SolveStage(*stage.item);
    ASSERT_TRUE(moves) << "stage " << n;
    // The solver's answer is replayed through the rules alone, independently of the search that
    // found it.
    EXPECT_TRUE(ClearsStage(*stage.item, *moves)) << "stage " << n << ": " << *moves;
  }
}

// Drives the game as a player does: title, select, step up to the stage, start it, then the
// arrow keys, each followed by ticks until the piece has landed.
class PlayedThroughTheGame : public ::testing::TestWithParam<int> {
 protected:
  GameFixture f;
  // The condition is checked before each tick and once more after the last, so it succeeds with no
  // tick run if it already holds, and fails only after limit ticks.
  bool TicksUntil(const std::function<bool()>& done, int limit = 200) {
    for (int n = 0; n < limit; ++n) {
      if (done()) return true;
      Timer1_Timer();
    }
    return done();
  }
  bool OnScreen(const std::string& screen) {
    // The screen is read from the global game state that the ticks advance.
    return TicksUntil([&] { return game.screen == screen; });
  }
};

TEST_P(PlayedThroughTheGame, TheSolutionClearsTheStage) {
  const int n = GetParam();
  const std::string text = ShippedStageText();
  const std::optional<std::string> moves = stage::SolveStage(*ReadStageItem(text, n).item);
  ASSERT_TRUE(moves);
  // The stage file is written into the fixture's data directory before any tick is run.
  f.WriteDataFile("STAGE.STG", text);
  ASSERT_TRUE(OnScreen("TITLE"));
  Form_KeyDown(vbKeySpace, 0);
  ASSERT_TRUE(OnScreen("SEL"));
  // Each Right press steps the selection up by one stage, so stage n takes n - 1 presses, with a
  // tick after each.
  for (int s = 1; s < n; ++s) {
    Form_KeyDown(vbKeyRight, 0);
    Timer1_Timer();
    ASSERT_TRUE(OnScreen("SEL"));
  }
  Form_KeyDown(vbKeySpace, 0);
  ASSERT_TRUE(OnScreen("GAME"));
  // CLICK is the phase in which the game waits for the next key.
  ASSERT_TRUE(TicksUntil([] { return game.phase == "CLICK"; }));
  ASSERT_EQ(game.stage, n);
  for (std::size_t k = 0; k < moves->size(); ++k) {
    ASSERT_EQ(game.screen, "GAME") << "cleared before move " << k + 1;
    // Any letter other than U, R or D is sent as Left.
    const int key = (*moves)[k] == 'U'   ? vbKeyUp
                    : (*moves)[k] == 'R' ? vbKeyRight
                    : (*moves)[k] == 'D' ? vbKeyDown
                                         : vbKeyLeft;
    Form_KeyDown(key, 0);
    // If the phase is still CLICK right after the key press, the game did not start the move.
    ASSERT_NE(game.phase, "CLICK") << "move " << k + 1 << " was refused";
    // Waits for the piece to land, or for the screen to leave GAME, which happens after the
    // clearing move.
    ASSERT_TRUE(TicksUntil([] { return game.phase == "CLICK" || game.screen != "GAME"; }));
  }
  // After the last move the board must be full, and the game must return to the select screen with
  // the stage number unchanged.
  EXPECT_TRUE(FieldCovered(game.board));
  EXPECT_TRUE(OnScreen("SEL"));
  EXPECT_EQ(game.stage, n);
}

// Range is half-open, so this runs stages 1 through 9.
INSTANTIATE_TEST_SUITE_P(Stages, PlayedThroughTheGame, ::testing::Range(1, 10));

TEST(StageSearch, CountsAgreeWithTryingEveryMove) {
  // Shipped stages small enough to enumerate, and walk layouts with their neighbours: the same
  // field with one covered cell opened, which is often no longer solvable.
  std::vector<std::string> items;
  const std::string text = ShippedStageText();
  // Only the first six shipped stages are used, as the comment above says of stages small enough
  // to enumerate.
  for (int n = 1; n <= 6; ++n)
    items.push_back(*ReadStageItem(text, n).item);
  // A fixed seed gives the same walk layouts on every run.
  std::mt19937_64 rng(7);
  const int kinds[][4] = {{2, 0, 0, 0}, {1, 1, 0, 0}, {1, 0, 1, 0}, {0, 1, 1, 0},
                          {1, 0, 0, 1}, {0, 0, 0, 2}, {1, 1, 1, 0}, {0, 1, 0, 1}};
  for (const auto& kind : kinds) {
    stage::WalkOptions options;
    // Each row of kinds supplies the four piece counts for one group of layouts.
    std::copy(std::begin(kind), std::end(kind), options.pieces);
    options.minOpen = 8;
    options.maxOpen = 16;
    for (int i = 0; i < 6; ++i) {
      const stage::WalkLayout layout = stage::MakeWalkLayout(options, rng);
      // An empty item means no layout was made for these options, so it is skipped.
      if (layout.item.empty()) continue;
      items.push_back(layout.item);
      Grid g{}, s{};
      StartStageFields(layout.item, g, s);
      // The scan starts at a random cell from 0 to 99 and runs to 199, so it wraps once around all
      // 100 cells; cell 137, for example, maps to row 4, column 8, and the first covered cell
      // found is opened.
      for (int cell = std::uniform_int_distribution<int>(0, 99)(rng); cell < 200; ++cell) {
        int& here = g[cell % 100 / 10 + 1][cell % 10 + 1];
        if (here != kCovered) continue;
        here = kOpen;
        items.push_back(EncodeCellPairs(g));
        break;
      }
    }
  }
  int unsolvable = 0;
  for (const std::string& item : items) {
    const std::optional<stage::Opening> opening = stage::OpenStage(item);
    ASSERT_TRUE(opening) << item;
    // Five million moves bounds the plain enumeration; the assertion below fails the item if it
    // ran out.
    std::int64_t budget = 5'000'000;
    const std::int64_t plain = PlainCount(opening->position, budget);
    ASSERT_GT(budget, 0) << item;
    const std::optional<stage::Figures> f = stage::MeasureStage(item, 1'000'000);
    ASSERT_TRUE(f);
    // The search's solution count, its solvable flag and SolveStage must all agree with the plain
    // count.
    EXPECT_EQ(f->solutions, plain) << item;
    EXPECT_EQ(f->solvable, plain > 0) << item;
    const std::optional<std::string> moves = stage::SolveStage(item);
    EXPECT_EQ(moves.has_value(), plain > 0) << item;
    if (moves) {
      EXPECT_TRUE(ClearsStage(item, *moves)) << item << " " << *moves;
    }
    if (plain == 0) ++unsolvable;
  }
  // More than five dead items proves the agreement was also checked where the answer is zero.
  EXPECT_GT(unsolvable, 5);  // the comparison covered dead stages too
}

TEST(StageSearch, KeyTellsApartPiecesStillToMoveButNotStaleSnapshotCells) {
  // The mouse at (3, 1) has either still to move in this pass (the snapshot has it there) or has
  // moved there already from (2, 1): the same board, but different games from here on.
  Position waiting;
  waiting.board = FieldOf({"##########", "####M..###", "M.########", "##########", "##########",
                           "##########", "##########", "##########", "##########", "##########"});
  // A snapshot equal to the board means every piece still has its move to make in this pass.
  waiting.snapshot = waiting.board;
  // The piece to move is the mouse at row 2, column 5.
  waiting.curY = 2;
  waiting.curX = 5;
  Position moved = waiting;
  // The snapshot now places that mouse at (2, 1), which the scan has already passed, while the
  // board still shows it at (3, 1).
  moved.snapshot[3][1] = kOpen;
  moved.snapshot[2][1] = kMouse;
  EXPECT_NE(stage::KeyOf(waiting), stage::KeyOf(moved));
  Position a = waiting, b = moved;
  // After the same move, the next piece in a is the mouse still waiting at (3, 1), while in b it
  // is at (2, 6).
  ASSERT_EQ(PlayMove(a, Direction::Right), MoveOutcome::NextPiece);
  ASSERT_EQ(PlayMove(b, Direction::Right), MoveOutcome::NextPiece);
  EXPECT_EQ(std::make_pair(a.curY, a.curX), std::make_pair(3, 1));
  EXPECT_EQ(std::make_pair(b.curY, b.curX), std::make_pair(2, 6));

  // Cells the scan has passed are never read again: they do not change the key.
  Position stale = waiting;
  // Both (1, 3) and (2, 2) come before the current piece at (2, 5) in scan order.
  stale.snapshot[1][3] = kOpen;
  stale.snapshot[2][2] = kMouse;
  EXPECT_EQ(stage::KeyOf(waiting), stage::KeyOf(stale));
}

TEST(StageSearch, HopelessOnlyWhereNoPieceCanCoverARegion) {
  struct Case {
    const char* why;
    std::vector<std::string> rows;
    bool hopeless;
  } cases[] = {
      {"a region no piece borders",
       {"M.########", "##########", "#####.####", "##########", "##########", "##########",
        "##########", "##########", "##########", "##########"},
       true},
      {"a region touching the mouse",
       {"M...######", "##########", "##########", "##########", "##########", "##########",
        "##########", "##########", "##########", "##########"},
       false},
      {"two regions only the mouse borders: it can enter one",
       {"M.########", ".#########", "##########", "##########", "##########", "##########",
        "##########", "##########", "##########", "##########"},
       true},
      {"a square the mouse enters at the middle of a side: one colour too many",
       {"...#######", "...M######", "...#######", "##########", "##########", "##########",
        "##########", "##########", "##########", "##########"},
       true},
      {"the same square entered at a corner",
       {"...M######", "...#######", "...#######", "##########", "##########", "##########",
        "##########", "##########", "##########", "##########"},
       false},
      {"a fork: the mouse can end in only one of its two dead ends",
       {"M...######", "##.#######", "##.#######", "##########", "##########", "##########",
        "##########", "##########", "##########", "##########"},
       true},
      {"three dead ends and only two mice",
       {"M........M", "##.##.#.##", "##########", "##########", "##########", "##########",
        "##########", "##########", "##########", "##########"},
       true},
      {"two dead ends for two mice",
       {"M........M", "##.##.####", "##########", "##########", "##########", "##########",
        "##########", "##########", "##########", "##########"},
       false},
      {"three cells only a crocodile borders",
       {"Cc...#####", "##########", "##########", "##########", "##########", "##########",
        "##########", "##########", "##########", "##########"},
       true},
      {"four cells a crocodile borders",
       {"Cc....####", "##########", "##########", "##########", "##########", "##########",
        "##########", "##########", "##########", "##########"},
       false},
      {"two cells only an elephant borders",
       {"Ee..######", "##########", "##########", "##########", "##########", "##########",
        "##########", "##########", "##########", "##########"},
       true},
      {"six cells an elephant and a bird border",
       {"Ee...B####", "ee...b####", "##########", "##########", "##########", "##########",
        "##########", "##########", "##########", "##########"},
       false},
  };
  // Each case is a fresh position whose snapshot equals the board, so every piece counts as still
  // to move.
  for (const Case& c : cases) {
    Position p;
    p.board = FieldOf(c.rows);
    p.snapshot = p.board;
    EXPECT_EQ(stage::Hopeless(p), c.hopeless) << c.why;
  }
}

TEST(StageSearch, StagesWithoutASolution) {
  const std::vector<std::string> cases[] = {
      // The mouse must pass through a dead end it cannot leave.
      {"#.########", "M..#######", "#.########", "##########", "##########", "##########",
       "##########", "##########", "##########", "##########"},
      // The crocodile steps two cells sideways and the gap is one.
      {"Cc.#######", "##########", "##########", "##########", "##########", "##########",
       "##########", "##########", "##########", "##########"},
      // The second mouse cannot move at all, and its turn comes before the field is full.
      {"M..#######", "#M########", "##########", "##########", "##########", "##########",
       "##########", "##########", "##########", "##########"},
  };
  for (const auto& rows : cases)
    EXPECT_EQ(stage::SolveStage(ItemOf(rows)), std::nullopt) << rows[0] << " " << rows[1];
}

TEST(StageSearch, TrivialAndUnreadableStages) {
  EXPECT_EQ(stage::SolveStage("211919191919191919191919"), "");           // nothing to cover
  EXPECT_EQ(stage::SolveStage("21090909090909090909090"), std::nullopt);  // odd length
  const std::optional<stage::Figures> f = stage::MeasureStage(
      ItemOf({"M.########", "##########", "##########", "##########", "##########", "##########",
              "##########", "##########", "##########", "##########"}));
  ASSERT_TRUE(f);
  // A single open cell next to the mouse gives one move, one solution and one first move, and that
  // move is not a dead end.
  EXPECT_EQ(f->openCells, 1);
  EXPECT_EQ(f->shortest, 1);
  EXPECT_EQ(f->solutions, 1);
  EXPECT_EQ(f->firstMoves, 1);
  EXPECT_EQ(f->firstMovesDead, 0);
}

TEST(StageSearch, FiguresOfAStageWithATrap) {
  // Right first strands the mouse with the bottom row still open; only D R U R clears.
  const std::string item =
      ItemOf({"M..#######", "..########", "##########", "##########", "##########", "##########",
              "##########", "##########", "##########", "##########"});
  const std::optional<stage::Figures> f = stage::MeasureStage(item);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->openCells, 4);
  // The field's only piece is its one mouse.
  EXPECT_EQ(f->pieces[0], 1);
  EXPECT_TRUE(f->solvable);
  EXPECT_EQ(f->solutions, 1);
  EXPECT_EQ(f->shortest, 4);
  // Down and Right are the two legal first moves, and Right is the dead one.
  EXPECT_EQ(f->firstMoves, 2);
  EXPECT_EQ(f->firstMovesDead, 1);
  // Five legal moves from the four positions on the way, one of them the trap.
  EXPECT_DOUBLE_EQ(f->trapShare, 0.2);
  // The solver must return the one clearing order, spelled as letters.
  EXPECT_EQ(stage::SolveStage(item), "DRUR");
}

// A field of covered ground with the given cells (row, column, code) written into it.
std::string ItemWith(std::initializer_list<std::array<int, 3>> cells) {
  // Every cell starts as covered ground, and the cells are written at the indices given, the same
  // rows and columns the findings report.
  Grid g{};
  for (auto& row : g)
    row.fill(kCovered);
  for (const auto& [r, c, code] : cells)
    g[r][c] = code;
  return EncodeCellPairs(g);
}

TEST(StageLayout, FindingsNameTheCellAndTheFault) {
  struct Case {
    std::string item;
    stage::Finding expected;
    // The number of findings not marked as notes.
    int problems;
  } cases[] = {
      {ItemWith({{1, 10, kCrocodile}}),
       {1, 10, "crocodile at (1, 10) reaches past column 10", false},
       1},
      {ItemWith({{10, 1, kBird}}), {10, 1, "bird at (10, 1) reaches below row 10", false}, 1},
      {ItemWith({{10, 10, kElephant}}),
       {10, 10, "elephant at (10, 10) reaches below row 10", false},
       1},
      {ItemWith({{1, 1, kCrocodile}, {1, 2, kOpen}}),
       {1, 1, "crocodile at (1, 1) needs cell (1, 2) covered (1), it holds 0", false},
       1},
      {ItemWith({{1, 2, kBird}, {2, 1, kCrocodile}}),
       {2, 1, "crocodile at (2, 1) overlaps the bird at (1, 2) in cell (2, 2)", false},
       1},
      {ItemWith({}), {0, 0, "no piece on the field", false}, 1},
      {ItemWith({{1, 1, kMouse}, {1, 3, kOpen}, {1, 2, 7}}),
       {1, 2, "code 7 is no piece: it stands as covered ground", true},
       0},
      {"21x1" + ItemWith({}).substr(2),
       {0, 0, "pair 2 has the code 'x', read as open cells", true},
       0},
  };
  for (const Case& c : cases) {
    const std::vector<stage::Finding> findings = stage::CheckLayout(c.item);
    bool found = false;
    int problems = 0;
    for (const stage::Finding& f : findings) {
      // The expected finding must match in row, column, text and note flag; other findings may
      // appear alongside it.
      found = found || (f.row == c.expected.row && f.column == c.expected.column &&
                        f.text == c.expected.text && f.note == c.expected.note);
      // Only findings that are not notes count toward the problem total.
      if (!f.note) ++problems;
    }
    EXPECT_TRUE(found) << c.expected.text;
    EXPECT_EQ(problems, c.problems) << c.expected.text;
  }
  // A sound layout: pieces of every kind side by side, nothing to report.
  EXPECT_TRUE(stage::CheckLayout(
                  ItemOf({"MCcBEe....", "###bee....", "##########", "##########", "##########",
                          "##########", "##########", "##########", "##########", "##########"}))
                  .empty());
}

}  // namespace
}  // namespace sofnar
