/*
 * Checks the puzzle's move and turn rules on 10 by 10 fields held in a 12 by 12 grid, where rows
 * and columns 0 and 11 form a border. PlanMove is tested alone for edges, blocking and
 * destinations, and CoverMoveCells for the cells a starting move marks covered. The GameMoves
 * fixture instead drives the whole game through its move handlers and Timer1_Timer on the fake
 * platform, watching board, phase and blits tick by tick. The TurnOrder tests run a bare Position
 * through AdvanceTurn once and then PlayMove for each move, checking which anchor gets the turn
 * and how the snapshot follows the board.
 */
#include "puzzle/rules.h"

#include <gtest/gtest.h>

#include "fake_platform.h"
#include "gfx/canvas.h"
#include "puzzle/move_animation.h"
#include "puzzle/moves.h"

namespace sofnar {
namespace {

using test::FieldOf;

// The snapshot a stage load gives a field: the same cells, and a border that stays 0.
Grid SnapshotOf(const Grid& board) {
  // Value-initialised, so every border cell keeps 0; only rows and columns 1 to 10 are copied from
  // the board.
  Grid g{};
  for (int r = 1; r <= 10; ++r) {
    for (int c = 1; c <= 10; ++c)
      g[r][c] = board[r][c];
  }
  return g;
}

// A field that is open everywhere but for one piece anchored at (row, column).
Grid OpenFieldWith(int type, int row, int column) {
  // Every cell starts at 1, border included, so a move reaching row or column 0 or 11 meets
  // covered cells; the loop below then opens the field itself.
  Grid g{};
  for (auto& r : g)
    r.fill(1);
  for (int r = 1; r <= 10; ++r) {
    for (int c = 1; c <= 10; ++c)
      g[r][c] = 0;
  }
  // The piece's whole footprint is marked 1 and only its anchor, the top-left cell, holds the type
  // code.
  const PieceSize size = SizeOf(type);
  for (int r = row; r < row + size.height; ++r) {
    for (int c = column; c < column + size.width; ++c)
      g[r][c] = 1;
  }
  g[row][column] = type;
  return g;
}

// Each case puts one piece just inside or just past the reach of a move. A bird moves two rows at
// a time: from row 8 going down it would take rows 10 and 11, and row 11 is covered border, so it
// is refused; from row 7 it lands on rows 9 and 10.
TEST(MoveRules, EdgesForEveryTypeAndDirection) {
  struct Case {
    int type, row, column;
    Direction d;
    bool allowed;
  } cases[] = {
      {kMouse, 1, 5, Direction::Up, false},        {kMouse, 2, 5, Direction::Up, true},
      {kMouse, 10, 5, Direction::Down, false},     {kMouse, 9, 5, Direction::Down, true},
      {kMouse, 5, 1, Direction::Left, false},      {kMouse, 5, 10, Direction::Right, false},
      {kBird, 2, 5, Direction::Up, false},         {kBird, 3, 5, Direction::Up, true},
      {kBird, 8, 5, Direction::Down, false},       {kBird, 7, 5, Direction::Down, true},
      {kBird, 5, 1, Direction::Left, false},       {kBird, 5, 2, Direction::Left, true},
      {kBird, 5, 10, Direction::Right, false},     {kBird, 5, 9, Direction::Right, true},
      {kElephant, 2, 5, Direction::Up, false},     {kElephant, 3, 5, Direction::Up, true},
      {kElephant, 8, 5, Direction::Down, false},   {kElephant, 7, 5, Direction::Down, true},
      {kElephant, 5, 2, Direction::Left, false},   {kElephant, 5, 3, Direction::Left, true},
      {kElephant, 5, 8, Direction::Right, false},  {kElephant, 5, 7, Direction::Right, true},
      {kCrocodile, 5, 8, Direction::Right, false}, {kCrocodile, 5, 7, Direction::Right, true},
      {kCrocodile, 5, 2, Direction::Left, false},  {kCrocodile, 5, 3, Direction::Left, true},
      {kCrocodile, 1, 5, Direction::Up, false},    {kCrocodile, 2, 5, Direction::Up, true},
      {kCrocodile, 10, 5, Direction::Down, false}, {kCrocodile, 9, 5, Direction::Down, true},
  };
  for (const Case& c : cases) {
    const Grid g = OpenFieldWith(c.type, c.row, c.column);
    const auto plan = PlanMove(g, g, c.row, c.column, c.d);
    EXPECT_EQ(plan.has_value(), c.allowed)
        << "type " << c.type << " at " << c.row << "," << c.column << " dir " << int(c.d);
  }
}

TEST(MoveRules, DestinationAndCoveredCells) {
  struct Case {
    int type, row, column;
    Direction d;
    int toRow, toColumn;
    std::vector<std::pair<int, int>> covered;  // every cell set to 1 when the move starts
  } cases[] = {
      {kMouse, 5, 5, Direction::Up, 4, 5, {{4, 5}, {5, 5}}},
      {kCrocodile, 5, 5, Direction::Up, 4, 5, {{4, 5}, {4, 6}, {5, 5}}},
      {kCrocodile, 5, 5, Direction::Right, 5, 7, {{5, 7}, {5, 8}, {5, 5}}},
      {kBird, 5, 5, Direction::Down, 7, 5, {{7, 5}, {8, 5}, {5, 5}}},
      {kBird, 5, 5, Direction::Left, 5, 4, {{5, 4}, {6, 4}, {5, 5}}},
      {kElephant, 5, 5, Direction::Left, 5, 3, {{5, 3}, {5, 4}, {6, 3}, {6, 4}, {5, 5}}},
  };
  for (const Case& c : cases) {
    Grid g = OpenFieldWith(c.type, c.row, c.column);
    const Grid before = g;
    const auto plan = PlanMove(g, g, c.row, c.column, c.d);
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->toRow, c.toRow);
    EXPECT_EQ(plan->toColumn, c.toColumn);
    // Marks the destination footprint and the old anchor 1 before any animation. For the elephant
    // going left from (5,5) that is (5,3), (5,4), (6,3), (6,4) and (5,5); its other old cells
    // already held 1.
    CoverMoveCells(g, *plan);
    int changed = 0;
    // The scan takes in the border too, so a write outside the field would also be counted.
    for (int r = 0; r < 12; ++r) {
      for (int col = 0; col < 12; ++col)
        changed += g[r][col] != before[r][col];
    }
    for (const auto& [r, col] : c.covered)
      EXPECT_EQ(g[r][col], 1) << r << "," << col;
    // The anchor turns from its code to 1; every other covered cell was open.
    EXPECT_EQ(changed, static_cast<int>(c.covered.size())) << c.type;
  }
}

TEST(MoveRules, BlockedByCoveredCellOrAnotherPiece) {
  const Grid g = FieldOf({"..........", "..........", "....#.....", "....M.....", "..........",
                          "....M.....", "....B.....", "....#.....", "..........", ".........."});
  EXPECT_FALSE(PlanMove(g, g, 4, 5, Direction::Up));    // covered cell
  EXPECT_TRUE(PlanMove(g, g, 4, 5, Direction::Down));   // (5,5) open
  EXPECT_FALSE(PlanMove(g, g, 6, 5, Direction::Down));  // the bird
  // Going up, the bird would need rows 5 and 6 of column 5, and the mouse sits at (6,5).
  EXPECT_FALSE(PlanMove(g, g, 7, 5, Direction::Up));    // the mouse
  EXPECT_TRUE(PlanMove(g, g, 7, 5, Direction::Down));   // a step of two: (9,5) and (10,5)
}

// Each test gets a fresh fake platform through the fixture and works on game, the state the
// handlers and Timer1_Timer read and write.
class GameMoves : public ::testing::Test {
 protected:
  test::GameFixture fixture;
  // Puts a field into play as a loaded game whose turn scan already stopped at the first mouse.
  void Play(const Grid& field) {
    game.board = field;
    game.snapshot = SnapshotOf(field);
    game.screen = "GAME";
    // The same cursor and type values the TurnOrder cases give a Position before its first
    // AdvanceTurn.
    game.curX = 0;
    game.curY = 1;
    game.turnType = 2;
    game.tick = 0;
    game.animStep = 1;
    game.phase = "CHECK";
    // One tick in phase CHECK runs the turn scan; the tests expect phase CLICK after it, waiting
    // for a move.
    Timer1_Timer();
  }
};

TEST_F(GameMoves, RefusedMoveChangesNothing) {
  Play(FieldOf({"M#########", "..........", "##########", "##########", "##########", "##########",
                "##########", "##########", "##########", "##########"}));
  ASSERT_EQ(game.phase, "CLICK");
  // A whole copy, so each field checked below is compared with its value from before the refused
  // moves.
  const GameState before = game;
  // The mouse at (1,1) meets the top edge going up, the left edge going left and the covered (1,2)
  // going right; down, the only open way, is not tried.
  MoveUp();
  MoveLeft();
  MoveRight();
  EXPECT_EQ(game.board, before.board);
  EXPECT_EQ(game.phase, "CLICK");
  EXPECT_EQ(game.moveProgress, before.moveProgress);
  EXPECT_EQ(game.motionTag, before.motionTag);
}

TEST_F(GameMoves, PieceLandsOnTheNinthTickWithItsOffsets) {
  Play(FieldOf({"C#........", "..........", "..........", "..........", "..........", "..........",
                "..........", "..........", "..........", ".........."}));
  ASSERT_EQ(game.phase, "CLICK");
  MoveRight();
  ASSERT_EQ(game.phase, "RIGHT");
  // The old anchor is covered the moment the move starts, not when the piece lands.
  EXPECT_EQ(game.board[1][1], 1);
  std::vector<double> xs;
  // Records the x of every blit of the picture named WANI while the ticks run.
  blitObserver = [&xs](const BlitCall& call) {
    if (call.picture->name == "WANI") xs.push_back(call.x);
  };
  for (int t = 1; t <= 9; ++t) {
    // The destination anchor reads 1 on every tick up to the landing, and takes the piece's code
    // only after the ninth.
    EXPECT_EQ(game.board[1][3], 1) << t;
    Timer1_Timer();
    if (t < 9) {
      EXPECT_EQ(game.phase, "RIGHT") << t;
    }
  }
  blitObserver = nullptr;
  EXPECT_EQ(game.moveProgress, 36);
  EXPECT_EQ(game.offX, 32);
  EXPECT_EQ(game.board[1][3], kCrocodile);
  EXPECT_EQ(game.board[1][1], 1);
  // The moving crocodile is drawn nine times, 8 pixels further each tick; after the landing the
  // board draws it resting at its new anchor.
  ASSERT_GE(xs.size(), 9u);
  // The moving draws run x = 16, 24, ..., 80 for k = 0 to 8; the last equals 32 × 3 − 16, the
  // resting x of an anchor in column 3, so the final moving frame already stands where the piece
  // rests.
  for (int k = 0; k < 9; ++k)
    EXPECT_EQ(xs[k], 16 + 8 * k) << k;
  EXPECT_EQ(xs.back(), 32 * 3 - 16);
}

// Which anchors get the turn, one move after another.
TEST(TurnOrder, Passes) {
  struct Case {
    const char* what;
    std::vector<std::string> field;
    std::string moves;
    std::vector<std::pair<int, int>> turns;  // (row, column) of the piece to move after each move
  } cases[] = {
      {"two mice in a row, the left one moving right",
       {"M.M.......", "##########", "##########", "##########", "##########", "##########",
        "##########", "##########", "##########", "##########"},
       "RR",
       {{1, 3}, {1, 2}}},
      {"crocodiles only: the other passes cost a sweep each",
       {"C#........", "..........", "C#........", "##########", "##########", "##########",
        "##########", "##########", "##########", "##########"},
       "DR",
       {{3, 1}, {2, 1}}},
      {"the elephant pass is followed by the mouse pass from (1, 1)",
       {"E#M.......", "##########", "..........", "..........", "##########", "##########",
        "##########", "##########", "##########", "##########"},
       "RD",
       {{1, 1}, {1, 4}}},
  };
  for (const Case& c : cases) {
    Position p;
    p.board = FieldOf(c.field);
    p.snapshot = SnapshotOf(p.board);
    p.curX = 0;
    p.curY = 1;
    p.turnType = 2;
    // The opening scan has to stop on a piece before any move can be played; each later check
    // reads the anchor handed the turn after a move.
    ASSERT_EQ(AdvanceTurn(p), TurnOutcome::NextPiece) << c.what;
    for (std::size_t i = 0; i < c.moves.size(); ++i) {
      const char m = c.moves[i];
      // Any letter other than U, D or L means Right.
      const Direction d = m == 'U'   ? Direction::Up
                          : m == 'D' ? Direction::Down
                          : m == 'L' ? Direction::Left
                                     : Direction::Right;
      ASSERT_EQ(PlayMove(p, d), MoveOutcome::NextPiece) << c.what << " move " << i;
      EXPECT_EQ(std::make_pair(p.curY, p.curX), c.turns[i]) << c.what << " move " << i;
    }
  }
}

TEST(TurnOrder, PassEndRefreshesSnapshotAndClearTestComesFirst) {
  Position p;
  p.board = FieldOf({"M.########", "##########", "##########", "##########", "##########",
                     "##########", "##########", "##########", "##########", "##########"});
  p.snapshot = SnapshotOf(p.board);
  ASSERT_EQ(AdvanceTurn(p), TurnOutcome::NextPiece);
  // The mouse landing on (1,2) leaves no open cell, and PlayMove reports Cleared rather than
  // passing the turn on.
  EXPECT_EQ(PlayMove(p, Direction::Right), MoveOutcome::Cleared);
  // A field that is covered from the start is cleared before any scan.
  Position full;
  full.board = FieldOf(std::vector<std::string>(10, "##########"));
  EXPECT_EQ(AdvanceTurn(full), TurnOutcome::Cleared);
  // A field with open cells but no piece cannot stop the scan: it gives up instead of looping.
  Position empty;
  empty.board = FieldOf(std::vector<std::string>(10, ".........."));
  // The scan finds open cells but no anchor to stop on, and reports NoPiece.
  EXPECT_EQ(AdvanceTurn(empty), TurnOutcome::NoPiece);
}

TEST(TurnOrder, SnapshotEqualsBoardAfterAPassEnd) {
  Position p;
  p.board = FieldOf({"M.M.......", "..........", "##########", "##########", "##########",
                     "##########", "##########", "##########", "##########", "##########"});
  p.snapshot = SnapshotOf(p.board);
  ASSERT_EQ(AdvanceTurn(p), TurnOutcome::NextPiece);
  // The first mouse steps from (1,1) down to (2,1); the pass is not over, so the snapshot is left
  // as it was.
  ASSERT_EQ(PlayMove(p, Direction::Down), MoveOutcome::NextPiece);
  // The mouse left (1,1): board says 1 there while snapshot still holds the mouse.
  EXPECT_EQ(p.board[1][1], 1);
  EXPECT_EQ(p.snapshot[1][1], kMouse);
  // The second mouse's move ends the pass; from then the snapshot matches the board on rows and
  // columns 1 to 10, and its border stays 0.
  ASSERT_EQ(PlayMove(p, Direction::Down), MoveOutcome::NextPiece);
  for (int r = 1; r <= 10; ++r) {
    for (int c = 1; c <= 10; ++c)
      EXPECT_EQ(p.snapshot[r][c], p.board[r][c]) << r << "," << c;
  }
  EXPECT_EQ(p.snapshot[0][0], 0);
}

}  // namespace
}  // namespace sofnar
