#include "solver.h"

#include <algorithm>
#include <array>
#include <vector>

#include "files/pair_codec.h"
#include "files/stage_file.h"

namespace sofnar::stage {

namespace {

// A position's identity for the memo: 128 bits of hash. With a few hundred million positions the
// chance that two of them share a key stays far below one in a billion billion.
struct Key {
  std::uint64_t a = 0, b = 0;
  bool operator==(const Key&) const = default;
};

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

// What decides the rest of the game: the board, the piece to move, and the anchors of the running
// type that the scan has still to reach in this pass. The rest of the snapshot is never read again:
// the pass end replaces it with the board.
Key KeyOf(const Position& p) {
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
  return k;
}

// An open-addressing table from position keys to what is known about them.
template <typename Value>
class PositionTable {
 public:
  PositionTable() { slots_.resize(kInitial); }
  const Value* Find(const Key& key) const {
    for (std::size_t i = Home(key);; i = (i + 1) & (slots_.size() - 1)) {
      const Slot& s = slots_[i];
      if (!s.used) return nullptr;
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
    bool used = false;
  };
  std::size_t Home(const Key& key) const { return key.a & (slots_.size() - 1); }
  void Place(const Key& key, const Value& value) {
    for (std::size_t i = Home(key);; i = (i + 1) & (slots_.size() - 1)) {
      Slot& s = slots_[i];
      if (!s.used) {
        s = {key, value, true};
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
      if (s.used) Place(s.key, s.value);
    }
  }
  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

class Searcher {
 public:
  bool Run(const Position& p, std::string& path) {
    if (dead_.Find(KeyOf(p))) return false;
    ++nodes_;
    if (!Hopeless(p)) {
      for (const Direction d : kSearchOrder) {
        Position next = p;
        const MoveOutcome outcome = PlayMove(next, d);
        if (outcome == MoveOutcome::Refused || outcome == MoveOutcome::NoPiece) continue;
        path += LetterOf(d);
        if (outcome == MoveOutcome::Cleared || Run(next, path)) return true;
        path.pop_back();
      }
    }
    dead_.Insert(KeyOf(p), 1);
    return false;
  }
  std::int64_t nodes() const { return nodes_; }
  std::int64_t dead() const { return dead_.size(); }

 private:
  PositionTable<char> dead_;
  std::int64_t nodes_ = 0;
};

// Solutions from a position: how many (up to the cap) and the fewest moves.
struct Outlook {
  std::int64_t solutions = 0;
  int shortest = -1;
};

class Counter {
 public:
  Counter(std::int64_t cap, std::int64_t limit) : cap_(cap), limit_(limit) {}

  Outlook Run(const Position& p) {
    const Key key = KeyOf(p);
    if (const Outlook* known = table_.Find(key)) return *known;
    Outlook here;
    if (gaveUp_) return here;
    if (!Hopeless(p)) {
      int legal = 0, dead = 0;
      for (const Direction d : kSearchOrder) {
        Position next = p;
        const MoveOutcome outcome = PlayMove(next, d);
        if (outcome == MoveOutcome::Refused || outcome == MoveOutcome::NoPiece) continue;
        ++legal;
        const Outlook after = outcome == MoveOutcome::Cleared ? Outlook{1, 0} : Run(next);
        if (after.solutions == 0) {
          ++dead;
          continue;
        }
        here.solutions = std::min(cap_, here.solutions + after.solutions);
        here.shortest =
            here.shortest < 0 ? after.shortest + 1 : std::min(here.shortest, after.shortest + 1);
      }
      if (here.solutions > 0) {
        legalMoves_ += legal;
        deadMoves_ += dead;
      }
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

bool Hopeless(const Position& p) {
  // The type of the piece standing on each cell, 0 where none stands.
  std::array<std::uint8_t, 144> owner{};
  for (int r = 1; r <= 10; ++r) {
    for (int c = 1; c <= 10; ++c) {
      const int t = p.board[r][c];
      if (!IsPiece(t)) continue;
      const PieceSize s = SizeOf(t);
      for (int dr = 0; dr < s.height; ++dr) {
        for (int dc = 0; dc < s.width; ++dc)
          owner[(r + dr) * 12 + c + dc] = static_cast<std::uint8_t>(t);
      }
    }
  }
  std::array<bool, 144> seen{};
  std::array<int, 100> stack{};
  for (int start = 13; start < 11 * 12; ++start) {
    if (seen[start] || p.board[start / 12][start % 12] != kOpen) continue;
    int top = 0, size = 0;
    bool mouse = false, twoCell = false, elephant = false;
    stack[top++] = start;
    seen[start] = true;
    while (top > 0) {
      const int cell = stack[--top];
      ++size;
      for (const int step : {-12, 12, -1, 1}) {
        const int n = cell + step;
        if (p.board[n / 12][n % 12] == kOpen) {
          if (!seen[n]) {
            seen[n] = true;
            stack[top++] = n;
          }
          continue;
        }
        mouse = mouse || owner[n] == kMouse;
        twoCell = twoCell || owner[n] == kCrocodile || owner[n] == kBird;
        elephant = elephant || owner[n] == kElephant;
      }
    }
    if (mouse) continue;
    if (twoCell) {
      if (size % 2 != 0) return true;
    } else if (!elephant || size % 4 != 0) {
      return true;
    }
  }
  return false;
}

SearchReport SearchSolution(const Position& opening) {
  SearchReport report;
  Searcher searcher;
  std::string path;
  if (searcher.Run(opening, path)) report.moves = path;
  report.nodes = searcher.nodes();
  report.deadPositions = searcher.dead();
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
  const SearchReport search = SearchSolution(start);
  f.searchNodes = search.nodes;
  f.solvable = search.moves.has_value();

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
