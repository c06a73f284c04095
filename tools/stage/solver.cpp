#include "solver.h"

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

#include "files/pair_codec.h"
#include "files/stage_file.h"

namespace sofnar::stage {

namespace {

using Key = PositionKey;

std::uint64_t SplitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

struct ZobristTables {
  Key board[144][10];
  Key waiting[144];  // an anchor still to move in the running pass
  Key turn[144][4];  // the current cell and the running type
  ZobristTables() {
    std::uint64_t state = 0x5F0A2C11D3E4B697ull;
    for (auto& cell : board) {
      for (Key& k : cell)
        k = {SplitMix(state), SplitMix(state)};
    }
    for (Key& k : waiting)
      k = {SplitMix(state), SplitMix(state)};
    for (auto& cell : turn) {
      for (Key& k : cell)
        k = {SplitMix(state), SplitMix(state)};
    }
  }
};

const ZobristTables& Tables() {
  static const ZobristTables tables;
  return tables;
}

}  // namespace

PositionKey KeyOf(const Position& p) {
  const ZobristTables& t = Tables();
  Key k{};
  auto mix = [&k](const Key& z) {
    k.a ^= z.a;
    k.b ^= z.b;
  };
  for (int r = 1; r <= 10; ++r) {
    for (int c = 1; c <= 10; ++c) {
      const int v = p.board[r][c];
      mix(t.board[r * 12 + c][v >= 0 && v <= 9 ? v : 1]);
    }
  }
  const int here = p.curY * 12 + p.curX;
  for (int i = here + 1; i < 11 * 12; ++i) {
    if (p.snapshot[i / 12][i % 12] == p.turnType) mix(t.waiting[i]);
  }
  mix(t.turn[here][(p.turnType - kMouse) & 3]);
  if (k.a == 0) k.a = 1;  // 0 marks an empty slot of the table
  return k;
}

namespace {

// An open-addressing table from position keys to what is known about them.
template <typename Value>
class PositionTable {
 public:
  PositionTable() { slots_.resize(kInitial); }
  const Value* Find(const Key& key) const {
    for (std::size_t i = Home(key);; i = (i + 1) & (slots_.size() - 1)) {
      const Slot& s = slots_[i];
      if (s.key.a == 0) return nullptr;
      if (s.key == key) return &s.value;
    }
  }
  void Insert(const Key& key, const Value& value) {
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    Place(key, value);
  }
  std::int64_t size() const { return static_cast<std::int64_t>(count_); }

 private:
  static constexpr std::size_t kInitial = 1 << 12;
  struct Slot {
    Key key;
    Value value{};
  };
  std::size_t Home(const Key& key) const { return key.a & (slots_.size() - 1); }
  void Place(const Key& key, const Value& value) {
    for (std::size_t i = Home(key);; i = (i + 1) & (slots_.size() - 1)) {
      Slot& s = slots_[i];
      if (s.key.a == 0) {
        s = {key, value};
        ++count_;
        return;
      }
      if (s.key == key) {
        s.value = value;
        return;
      }
    }
  }
  void Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    count_ = 0;
    for (const Slot& s : old) {
      if (s.key.a != 0) Place(s.key, s.value);
    }
  }
  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

// PlayMove on a copy, without copying the position for a move the rules refuse.
MoveOutcome TryMove(const Position& p, Direction d, Position& next) {
  if (!PlanMove(p.board, p.snapshot, p.curY, p.curX, d)) return MoveOutcome::Refused;
  next = p;
  return PlayMove(next, d);
}

class Searcher {
 public:
  explicit Searcher(std::int64_t limit) : limit_(limit) {}
  bool Run(const Position& p, std::string& path) {
    const Key key = KeyOf(p);
    if (dead_.Find(key)) return false;
    if (++nodes_ > limit_) {
      gaveUp_ = true;
      return false;
    }
    if (!Hopeless(p)) {
      for (const Direction d : kSearchOrder) {
        Position next;
        const MoveOutcome outcome = TryMove(p, d, next);
        if (outcome == MoveOutcome::Refused || outcome == MoveOutcome::NoPiece) continue;
        path += LetterOf(d);
        if (outcome == MoveOutcome::Cleared || Run(next, path)) return true;
        path.pop_back();
        if (gaveUp_) return false;
      }
    }
    dead_.Insert(key, 1);
    return false;
  }
  std::int64_t nodes() const { return nodes_; }
  std::int64_t dead() const { return dead_.size(); }
  bool gaveUp() const { return gaveUp_; }

 private:
  PositionTable<char> dead_;
  std::int64_t nodes_ = 0, limit_;
  bool gaveUp_ = false;
};

// Solutions from a position: how many (up to the cap) and the fewest moves.
struct Outlook {
  std::int32_t solutions = 0;
  std::int32_t shortest = -1;
};

// Every position a player can reach, without the search's shortcuts, so that the figures belong
// to the stage and not to the search.
class Counter {
 public:
  Counter(std::int64_t cap, std::int64_t limit)
      : cap_(std::clamp<std::int64_t>(cap, 1, INT32_MAX)), limit_(limit) {}

  Outlook Run(const Position& p) {
    const Key key = KeyOf(p);
    if (const Outlook* known = table_.Find(key)) return *known;
    Outlook here;
    if (gaveUp_) return here;
    int legal = 0, dead = 0;
    for (const Direction d : kSearchOrder) {
      Position next;
      const MoveOutcome outcome = TryMove(p, d, next);
      if (outcome == MoveOutcome::Refused || outcome == MoveOutcome::NoPiece) continue;
      ++legal;
      const Outlook after = outcome == MoveOutcome::Cleared ? Outlook{1, 0} : Run(next);
      if (after.solutions == 0) {
        ++dead;
        continue;
      }
      here.solutions =
          static_cast<std::int32_t>(std::min(cap_, std::int64_t{here.solutions} + after.solutions));
      here.shortest =
          here.shortest < 0 ? after.shortest + 1 : std::min(here.shortest, after.shortest + 1);
    }
    if (here.solutions > 0) {
      legalMoves_ += legal;
      deadMoves_ += dead;
    }
    if (gaveUp_) return here;
    if (here.solutions == 0) ++deadEnds_;
    table_.Insert(key, here);
    if (table_.size() >= limit_) gaveUp_ = true;
    return here;
  }

  std::int64_t positions() const { return table_.size(); }
  std::int64_t deadEnds() const { return deadEnds_; }
  double trapShare() const {
    return legalMoves_ == 0 ? 0.0 : static_cast<double>(deadMoves_) / legalMoves_;
  }
  bool gaveUp() const { return gaveUp_; }

 private:
  PositionTable<Outlook> table_;
  std::int64_t cap_, limit_;
  std::int64_t deadEnds_ = 0, legalMoves_ = 0, deadMoves_ = 0;
  bool gaveUp_ = false;
};

}  // namespace

std::optional<Opening> OpenStage(const std::string& item) {
  if (CheckCellPairs(item)) return std::nullopt;
  Opening opening;
  Position& p = opening.position;
  StartStageFields(item, p.board, p.snapshot);
  p.curX = 0;
  p.curY = 1;
  p.turnType = kMouse;
  switch (AdvanceTurn(p)) {
    case TurnOutcome::Cleared:
      opening.cleared = true;
      return opening;
    case TurnOutcome::NoPiece:
      return std::nullopt;
    default:
      return opening;
  }
}

char LetterOf(Direction direction) {
  switch (direction) {
    case Direction::Up:
      return 'U';
    case Direction::Down:
      return 'D';
    case Direction::Left:
      return 'L';
    default:
      return 'R';
  }
}

std::optional<Direction> DirectionOfLetter(char letter) {
  switch (letter) {
    case 'U':
    case 'u':
      return Direction::Up;
    case 'D':
    case 'd':
      return Direction::Down;
    case 'L':
    case 'l':
      return Direction::Left;
    case 'R':
    case 'r':
      return Direction::Right;
    default:
      return std::nullopt;
  }
}

namespace {

// Whether the piece of the type anchored at (r, c) on the board could still make any move. Open
// cells never come back, so a piece that cannot move now never moves again.
bool CanMove(const Grid& board, int type, int r, int c) {
  const PieceSize s = SizeOf(type);
  const int steps[4][2] = {{-s.height, 0}, {s.height, 0}, {0, -s.width}, {0, s.width}};
  for (const auto& step : steps) {
    const int tr = r + step[0], tc = c + step[1];
    if (tr < 1 || tc < 1 || tr + s.height - 1 > 10 || tc + s.width - 1 > 10) continue;
    bool open = true;
    for (int dr = 0; dr < s.height && open; ++dr) {
      for (int dc = 0; dc < s.width && open; ++dc)
        open = board[tr + dr][tc + dc] == kOpen;
    }
    if (open) return true;
  }
  return false;
}

int NextType(int type) {
  return type == kElephant ? kMouse : type + 1;
}

int AreaOf(int type) {
  const PieceSize s = SizeOf(type);
  return s.width * s.height;
}

// A piece that can no longer move stops the game when its turn comes, so the field must be full
// before then. At most the pieces moving ahead of it can cover cells until then.
bool StrandedPieceComesTooSoon(const Position& p, int open) {
  int count[6] = {};
  for (int r = 1; r <= 10; ++r) {
    for (int c = 1; c <= 10; ++c) {
      if (IsPiece(p.board[r][c])) ++count[p.board[r][c]];
    }
  }
  const int here = p.curY * 12 + p.curX;
  // Cells the running pass can still cover, with the pieces still to move in it, in order.
  int passCells = AreaOf(p.turnType);
  for (int i = 0; i < 11 * 12; ++i) {
    const int r = i / 12, c = i % 12;
    const int type = p.board[r][c];
    if (!IsPiece(type)) continue;
    const bool waiting = i > here && p.snapshot[r][c] == p.turnType;
    if (waiting) {
      if (!CanMove(p.board, type, r, c) && open > passCells) return true;
      passCells += AreaOf(type);
    }
  }
  for (int i = 0; i < 11 * 12; ++i) {
    const int r = i / 12, c = i % 12;
    const int type = p.board[r][c];
    if (!IsPiece(type) || (i > here && p.snapshot[r][c] == p.turnType)) continue;
    if (CanMove(p.board, type, r, c)) continue;
    if (i == here) return true;
    // The passes of the types between, and the others of its own type ahead of it.
    int cells = passCells;
    for (int t = NextType(p.turnType); t != type; t = NextType(t))
      cells += count[t] * AreaOf(t);
    cells += (count[type] - 1) * AreaOf(type);
    if (open > cells) return true;
  }
  return false;
}

}  // namespace

bool Hopeless(const Position& p) {
  // Which piece stands on each cell, by its anchor's index + 1, 0 where none stands.
  std::array<std::uint8_t, 144> owner{};
  int mice = 0;
  for (int r = 1; r <= 10; ++r) {
    for (int c = 1; c <= 10; ++c) {
      const int t = p.board[r][c];
      if (!IsPiece(t)) continue;
      if (t == kMouse) ++mice;
      const PieceSize s = SizeOf(t);
      for (int dr = 0; dr < s.height; ++dr) {
        for (int dc = 0; dc < s.width; ++dc)
          owner[(r + dr) * 12 + c + dc] = static_cast<std::uint8_t>(r * 12 + c + 1);
      }
    }
  }
  auto typeAt = [&](int cell) { return p.board[(owner[cell] - 1) / 12][(owner[cell] - 1) % 12]; };
  std::array<bool, 144> seen{};
  std::array<int, 100> stack{};
  std::array<std::uint8_t, 144> privateRegions{};
  int open = 0, mouseLeaves = 0;
  for (int start = 13; start < 11 * 12; ++start) {
    if (seen[start] || p.board[start / 12][start % 12] != kOpen) continue;
    int top = 0, size = 0, leaves = 0, colour[2] = {};
    // The pieces bordering the region; more than a few count as "several".
    constexpr int kFew = 8;
    int borders[kFew], borderCount = 0;
    bool mouse = false, twoCell = false, elephant = false;
    stack[top++] = start;
    seen[start] = true;
    while (top > 0) {
      const int cell = stack[--top];
      ++size;
      ++colour[(cell / 12 + cell % 12) % 2];
      int ways = 0;  // open cells and mice next to this cell
      for (const int step : {-12, 12, -1, 1}) {
        const int n = cell + step;
        if (p.board[n / 12][n % 12] == kOpen) {
          ++ways;
          if (!seen[n]) {
            seen[n] = true;
            stack[top++] = n;
          }
          continue;
        }
        if (owner[n] == 0) continue;
        const int type = typeAt(n);
        if (type == kMouse) ++ways;
        mouse = mouse || type == kMouse;
        twoCell = twoCell || type == kCrocodile || type == kBird;
        elephant = elephant || type == kElephant;
        if (std::find(borders, borders + std::min(borderCount, kFew), owner[n]) ==
            borders + std::min(borderCount, kFew)) {
          if (borderCount < kFew) borders[borderCount] = owner[n];
          ++borderCount;
        }
      }
      if (ways <= 1) ++leaves;
    }
    open += size;
    if (borderCount == 0) return true;
    if (!mouse) {
      if (twoCell ? size % 2 != 0 : size % 4 != 0) return true;
    }
    // Only mice border it: every cell with a single way in ends the path of a mouse.
    if (mouse && !twoCell && !elephant) mouseLeaves += leaves;
    if (borderCount > 1) continue;
    // A piece enters one region and can never reach another, so a piece that alone borders two
    // regions leaves one of them open.
    if (++privateRegions[borders[0]] > 1) return true;
    if (!mouse) continue;
    // One mouse must walk through every cell of it, stepping from one colour of the checkerboard
    // to the other, starting next to the cell it stands on; and only its last cell may be a dead
    // end.
    const int anchor = borders[0] - 1;
    const int same = colour[(anchor / 12 + anchor % 12) % 2], other = size - same;
    if (other != same && other != same + 1) return true;
    if (leaves > 1) return true;
  }
  if (mouseLeaves > mice) return true;
  return open > 0 && StrandedPieceComesTooSoon(p, open);
}

SearchReport SearchSolution(const Position& opening, std::int64_t nodeLimit) {
  SearchReport report;
  Searcher searcher(nodeLimit);
  std::string path;
  if (searcher.Run(opening, path)) report.moves = path;
  report.nodes = std::min(searcher.nodes(), nodeLimit);
  report.deadPositions = searcher.dead();
  report.gaveUp = searcher.gaveUp();
  return report;
}

std::optional<std::string> SolveStage(const std::string& item) {
  const std::optional<Opening> opening = OpenStage(item);
  if (!opening) return std::nullopt;
  if (opening->cleared) return std::string();
  return SearchSolution(opening->position).moves;
}

std::optional<Figures> MeasureStage(const std::string& item, std::int64_t solutionCap,
                                    std::int64_t positionLimit) {
  const std::optional<Opening> opening = OpenStage(item);
  if (!opening) return std::nullopt;
  Figures f;
  Grid board{}, snapshot{};
  StartStageFields(item, board, snapshot);
  for (int r = 1; r <= 10; ++r) {
    for (int c = 1; c <= 10; ++c) {
      if (board[r][c] == kOpen) ++f.openCells;
      if (IsPiece(board[r][c])) ++f.pieces[board[r][c] - kMouse];
    }
  }
  if (opening->cleared) {
    f.solvable = true;
    f.shortest = 0;
    f.solutions = 1;
    return f;
  }
  const Position& start = opening->position;
  const SearchReport search = SearchSolution(start, positionLimit);
  f.searchNodes = search.nodes;
  f.solvable = search.moves.has_value();
  if (search.gaveUp) {
    f.complete = false;
    return f;
  }

  Counter counter(solutionCap, positionLimit);
  const Outlook outlook = counter.Run(start);
  f.complete = !counter.gaveUp();
  f.solutions = outlook.solutions;
  f.solutionsCapped = outlook.solutions >= solutionCap;
  f.shortest = outlook.shortest;
  f.positions = counter.positions();
  f.deadEnds = counter.deadEnds();
  f.trapShare = counter.trapShare();
  for (const Direction d : kSearchOrder) {
    Position next = start;
    const MoveOutcome outcome = PlayMove(next, d);
    if (outcome == MoveOutcome::Refused || outcome == MoveOutcome::NoPiece) continue;
    ++f.firstMoves;
    if (outcome != MoveOutcome::Cleared && counter.Run(next).solutions == 0) ++f.firstMovesDead;
  }
  return f;
}

}  // namespace sofnar::stage
