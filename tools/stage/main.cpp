// sofnar-stage: checks, solves, replays, measures and designs the stages of STAGE.STG.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "files/items.h"
#include "files/pair_codec.h"
#include "files/save_file.h"
#include "files/stage_file.h"
#include "generator.h"
#include "layout.h"
#include "solver.h"

namespace {

using namespace sofnar;
using namespace sofnar::stage;

// Exit status for a malformed command line, kept apart from status 1, which the commands use for a
// problem found in the file or the stage.
constexpr int kUsage = 2;

int Usage() {
  std::fputs(
      "usage:\n"
      "  sofnar-stage check FILE             check the nine stages; status 1 on any problem\n"
      "  sofnar-stage solve FILE [N]         a solution of every stage, or of stage N\n"
      "  sofnar-stage play FILE N MOVES      replay letters U D L R; print the save text\n"
      "  sofnar-stage stats FILE [--markdown] [--cap K]\n"
      "                                      difficulty figures of every stage\n"
      "  sofnar-stage trace FILE N MOVES     replay the letters, drawing the field after each\n"
      "  sofnar-stage show FILE N            draw stage N ('.' open, '#' covered, MCBE pieces)\n"
      "  sofnar-stage encode                 read a drawing of ten rows on stdin, print the item\n"
      "  sofnar-stage generate [--seed S] [--tries T] [--count K] [--mice N] [--crocodiles N]\n"
      "                        [--birds N] [--elephants N] [--open MIN-MAX] [--max-solutions K]\n"
      "                        [--min-trap SHARE] [--min-first-dead K] [--min-shortest K]\n"
      "                        [--min-nodes K] [--limit POSITIONS]\n"
      "                                      layouts made by random walks, kept by their figures\n",
      stderr);
  return kUsage;
}

// On failure the reason goes to stdout and text is left unchanged.
bool ReadText(const std::string& path, std::string& text) {
  std::string reason;
  const std::optional<std::string> content = ReadWholeFile(path, reason);
  if (!content) {
    std::printf("%s: cannot be read (%s)\n", path.c_str(), reason.c_str());
    return false;
  }
  text = *content;
  return true;
}

// The item of stage n as the game reads it, or nothing after saying why not.
std::optional<std::string> ReadOneStage(const std::string& path, int n) {
  std::string text;
  if (!ReadText(path, text)) return std::nullopt;
  const StageItem stage = ReadStageItem(text, n);
  if (!stage.item) std::printf("%s\n", stage.fault.c_str());
  return stage.item;
}

// Accepts exactly one character from 1 to 9, so "10" and "01" are refused.
bool ParseStageNumber(const std::string& arg, int& n) {
  if (arg.size() != 1 || arg[0] < '1' || arg[0] > '9') {
    std::fprintf(stderr, "stage number '%s' is not 1 to 9\n", arg.c_str());
    return false;
  }
  n = arg[0] - '0';
  return true;
}

// Goes through all nine stages, prints each reader fault and each finding from CheckLayout, and
// then notes items past the ninth. Returns 1 when any reader fault or any finding that is not a
// note was counted.
int Check(const std::string& path) {
  std::string text;
  if (!ReadText(path, text)) return 1;
  int problems = 0;
  for (int n = 1; n <= 9; ++n) {
    const StageItem stage = ReadStageItem(text, n);
    const std::string prefix = "stage " + std::to_string(n);
    std::optional<std::string> item = stage.item;
    if (!item) {
      std::printf("%s\n", stage.fault.c_str());
      ++problems;
      // The game refuses a field without a piece; the layout is still worth looking at.
      ItemReader reader(text);
      // Reads items one after another up to the stage's own; for n = 3 the third item is kept.
      for (int i = 1; i <= n; ++i)
        item = reader.NextItem();
      // A truthy result from CheckCellPairs means the pairs cannot be decoded, so this stage's
      // layout is not checked.
      if (!item || CheckCellPairs(*item)) continue;
    }
    for (const Finding& f : CheckLayout(*item)) {
      // A stage the reader refused already had its fault printed and counted, so whole-stage
      // problems are not repeated for it, while its notes and cell findings still are.
      if (!stage.item && !f.note && f.row == 0) continue;  // the reader said it already
      const std::string where = f.row == 0 ? prefix
                                           : prefix + ", cell (" + std::to_string(f.row) + ", " +
                                                 std::to_string(f.column) + ")";
      std::printf("%s: %s%s\n", where.c_str(), f.note ? "note: " : "", f.text.c_str());
      if (!f.note) ++problems;
    }
  }
  ItemReader reader(text);
  int items = 0;
  // Counts every item in the file, including those after the ninth.
  while (reader.NextItem())
    ++items;
  if (items > 9) {
    std::printf("note: the file holds %d items; the game never reads those after the ninth\n",
                items);
  }
  if (problems == 0) std::printf("%s: nine stages, no problem\n", path.c_str());
  return problems == 0 ? 0 : 1;
}

// An only of 0 means every stage. Returns 0 only when each stage it looked at was read and solved;
// a stage cleared at its opening prints an empty move list.
int Solve(const std::string& path, int only) {
  std::string text;
  if (!ReadText(path, text)) return 1;
  bool all = true;
  for (int n = 1; n <= 9; ++n) {
    if (only != 0 && n != only) continue;
    const StageItem stage = ReadStageItem(text, n);
    if (!stage.item) {
      std::printf("%d: unreadable (%s)\n", n, stage.fault.c_str());
      all = false;
      continue;
    }
    const std::optional<std::string> moves = SolveStage(*stage.item);
    std::printf("%d: %s\n", n, moves ? moves->c_str() : "unsolvable");
    all = all && moves.has_value();
  }
  return all ? 0 : 1;
}

// Spaces and commas are skipped, so "U, D" and "UD" give the same moves. Letters are accepted in
// either case, and moves are appended to whatever the vector already holds.
bool ParseMoves(const std::string& letters, std::vector<Direction>& moves) {
  for (const char ch : letters) {
    if (ch == ' ' || ch == ',') continue;
    const std::optional<Direction> d = DirectionOfLetter(ch);
    if (!d) {
      std::fprintf(stderr, "'%c' is not a move: use U, D, L, R\n", ch);
      return false;
    }
    moves.push_back(*d);
  }
  return true;
}

void PrintDrawing(const Grid& board) {
  for (const std::string& row : DrawField(board))
    std::printf("  %s\n", row.c_str());
}

// Replays the letters on stage n. With `trace`, draws the field after every move; otherwise
// prints what a save would hold after the last one.
int Play(const std::string& path, int n, const std::string& letters, bool trace) {
  const std::optional<std::string> item = ReadOneStage(path, n);
  if (!item) return 1;
  std::vector<Direction> moves;
  if (!ParseMoves(letters, moves)) return kUsage;
  const std::optional<Opening> opening = OpenStage(*item);
  bool cleared = opening->cleared;
  Position p = opening->position;
  auto draw = [&](const std::string& title) {
    if (!trace) return;
    std::printf("%s\n", title.c_str());
    PrintDrawing(p.board);
  };
  draw(cleared ? "opening: cleared"
               : "opening: the piece at (" + std::to_string(p.curY) + ", " +
                     std::to_string(p.curX) + ") moves");
  // Any letter left once the stage is cleared is an error: with "UDR" clearing after D, the loop
  // stops before move 3 and returns 1.
  for (std::size_t k = 0; k < moves.size(); ++k) {
    if (cleared) {
      std::printf("cleared\n");
      std::fprintf(stderr, "the stage was cleared before move %zu\n", k + 1);
      return 1;
    }
    const MoveOutcome outcome = PlayMove(p, moves[k]);
    if (outcome == MoveOutcome::Refused) {
      std::printf("refused at %zu\n", k + 1);
      return 1;
    }
    // Each outcome other than Refused or Cleared lets the next piece's turn continue.
    cleared = outcome == MoveOutcome::Cleared;
    draw(std::to_string(k + 1) + " " + LetterOf(moves[k]) +
         (cleared ? ": cleared"
                  : ": next the piece at (" + std::to_string(p.curY) + ", " +
                        std::to_string(p.curX) + ")"));
  }
  if (cleared) {
    if (!trace) std::printf("cleared\n");
    return 0;
  }
  if (trace) return 0;
  // Only an uncleared, untraced replay reaches this point; the save's carriage returns are removed
  // so the output has plain line ends.
  std::string save = SaveText(p.board, p.snapshot, p.curX, p.curY, n, p.turnType);
  std::string out;
  for (const char ch : save) {
    if (ch != '\r') out += ch;
  }
  std::fputs(out.c_str(), stdout);
  return 0;
}

// Counts are by type index: mouse, crocodile, bird, elephant. Zero counts are left out and a count
// of 1 takes the singular, so {2, 0, 1, 0} gives "2 mice, 1 bird".
std::string PiecesText(const Figures& f) {
  static const char* one[] = {"mouse", "crocodile", "bird", "elephant"};
  static const char* many[] = {"mice", "crocodiles", "birds", "elephants"};
  std::string text;
  for (int t = 0; t < 4; ++t) {
    if (f.pieces[t] == 0) continue;
    if (!text.empty()) text += ", ";
    text += std::to_string(f.pieces[t]) + " " + (f.pieces[t] == 1 ? one[t] : many[t]);
  }
  return text;
}

// ">=" is shown when the count reached the cap, because counting stops there.
std::string SolutionsText(const Figures& f) {
  return (f.solutionsCapped ? ">= " : "") + std::to_string(f.solutions);
}

void PrintFigures(const std::string& label, const Figures& f, bool markdown) {
  char trap[16], first[32];
  // The share is printed as a whole percent, so a trap share of 0.25 prints as "25%".
  std::snprintf(trap, sizeof trap, "%.0f%%", 100 * f.trapShare);
  std::snprintf(first, sizeof first, "%d of %d", f.firstMovesDead, f.firstMoves);
  // A trailing "+" marks a count cut short by the position limit, which makes it a lower bound.
  const std::string positions = std::to_string(f.positions) + (f.complete ? "" : "+");
  // The markdown row follows the ten columns of PrintMarkdownHeader in order and leaves out
  // solvability.
  if (markdown) {
    std::printf("| %s | %s | %d | %d | %s | %s | %lld | %s | %s | %lld |\n", label.c_str(),
                PiecesText(f).c_str(), f.openCells, f.shortest, SolutionsText(f).c_str(),
                positions.c_str(), static_cast<long long>(f.deadEnds), first, trap,
                static_cast<long long>(f.searchNodes));
    return;
  }
  std::printf(
      "%s: %s; open %d; %s; shortest %d; solutions %s; positions %s, dead %lld; "
      "first moves dead %s; traps %s; search nodes %lld\n",
      label.c_str(), PiecesText(f).c_str(), f.openCells, f.solvable ? "solvable" : "UNSOLVABLE",
      f.shortest, SolutionsText(f).c_str(), positions.c_str(), static_cast<long long>(f.deadEnds),
      first, trap, static_cast<long long>(f.searchNodes));
}

void PrintMarkdownHeader() {
  std::printf(
      "| Stage | Pieces | Open cells | Shortest solution | Solutions | Positions | Dead ends | "
      "Opening moves that lose | Traps | Search nodes |\n"
      "|---|---|---|---|---|---|---|---|---|---|\n");
}

// Returns 1 when any stage is unreadable or measured as unsolvable; cap bounds how far solutions
// are counted.
int Stats(const std::string& path, bool markdown, std::int64_t cap) {
  std::string text;
  if (!ReadText(path, text)) return 1;
  if (markdown) PrintMarkdownHeader();
  bool all = true;
  for (int n = 1; n <= 9; ++n) {
    const StageItem stage = ReadStageItem(text, n);
    const std::optional<Figures> f = stage.item ? MeasureStage(*stage.item, cap) : std::nullopt;
    if (!f) {
      std::printf("%d: unreadable (%s)\n", n, stage.fault.c_str());
      all = false;
      continue;
    }
    PrintFigures(std::to_string(n), *f, markdown);
    all = all && f->solvable;
  }
  return all ? 0 : 1;
}

// Draws the starting fields exactly as StartStageFields builds them from the item.
int Show(const std::string& path, int n) {
  const std::optional<std::string> item = ReadOneStage(path, n);
  if (!item) return 1;
  Grid board{}, snapshot{};
  StartStageFields(*item, board, snapshot);
  PrintDrawing(board);
  return 0;
}

// Trailing carriage returns and spaces and leading spaces are trimmed, and blank lines are
// dropped. This lets the indented output of show be fed straight back in.
int Encode() {
  std::vector<std::string> rows;
  std::string line;
  while (std::getline(std::cin, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
      line.pop_back();
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos) continue;
    rows.push_back(line.substr(start));
  }
  std::string fault;
  const std::optional<Grid> field = ReadField(rows, fault);
  if (!field) {
    std::printf("%s\n", fault.c_str());
    return 1;
  }
  std::printf("%s\n", EncodeCellPairs(*field).c_str());
  return 0;
}

// maxSolutions of -1 means no bound on solutions; limit caps the positions MeasureStage may visit
// for each layout.
struct GenerateArgs {
  std::uint64_t seed = 0;
  bool seeded = false;
  int tries = 1000, count = 5;
  WalkOptions walk;
  std::int64_t maxSolutions = -1;
  double minTrap = 0;
  int minFirstDead = 0, minShortest = 0;
  std::int64_t minNodes = 0;
  std::int64_t limit = 2'000'000;
};

bool ParseGenerate(const std::vector<std::string>& args, GenerateArgs& g) {
  // Only the pieces asked for; one mouse when none is.
  std::fill(std::begin(g.walk.pieces), std::end(g.walk.pieces), 0);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Every flag takes a value, so a flag at the end with no value makes the whole command line
    // fail.
    if (i + 1 >= args.size()) return false;
    const std::string& v = args[++i];
    char* end = nullptr;
    const long long number = std::strtoll(v.c_str(), &end, 10);
    // A value is whole when strtoll used all of it, so "5x" is refused. "--open" instead needs a
    // number followed by '-': for "10-30", strtoll reads 10, end points at "-30", and atoi of the
    // rest gives 30.
    const bool whole = *end == '\0';
    if (a == "--seed" && whole) {
      g.seed = static_cast<std::uint64_t>(number);
      g.seeded = true;
    } else if (a == "--tries" && whole) {
      g.tries = static_cast<int>(number);
    } else if (a == "--count" && whole) {
      g.count = static_cast<int>(number);
    } else if (a == "--mice" && whole) {
      g.walk.pieces[0] = static_cast<int>(number);
    } else if (a == "--crocodiles" && whole) {
      g.walk.pieces[1] = static_cast<int>(number);
    } else if (a == "--birds" && whole) {
      g.walk.pieces[2] = static_cast<int>(number);
    } else if (a == "--elephants" && whole) {
      g.walk.pieces[3] = static_cast<int>(number);
    } else if (a == "--open" && *end == '-') {
      g.walk.minOpen = static_cast<int>(number);
      g.walk.maxOpen = std::atoi(end + 1);
    } else if (a == "--max-solutions" && whole) {
      g.maxSolutions = number;
    } else if (a == "--min-trap") {
      g.minTrap = std::atof(v.c_str());
    } else if (a == "--min-first-dead" && whole) {
      g.minFirstDead = static_cast<int>(number);
    } else if (a == "--min-nodes" && whole) {
      g.minNodes = number;
    } else if (a == "--min-shortest" && whole) {
      g.minShortest = static_cast<int>(number);
    } else if (a == "--limit" && whole) {
      g.limit = number;
    } else {
      return false;
    }
  }
  const int* n = g.walk.pieces;
  if (n[0] + n[1] + n[2] + n[3] == 0) g.walk.pieces[0] = 1;
  // Also refuses an open range below 1 or a range whose maximum is less than its minimum.
  return g.walk.minOpen >= 1 && g.walk.maxOpen >= g.walk.minOpen;
}

int Generate(const std::vector<std::string>& args) {
  GenerateArgs g;
  if (!ParseGenerate(args, g)) return Usage();
  // Without --seed, a random seed is drawn and printed, so the run can be repeated by passing that
  // seed.
  if (!g.seeded) g.seed = std::random_device{}();
  std::printf("seed %llu\n", static_cast<unsigned long long>(g.seed));
  std::mt19937_64 rng(g.seed);
  int found = 0;
  // The cap is one above the bound so that going over the bound is visible: with a bound of 3 the
  // cap is 4, and a layout reaching 4 solutions is dropped. With no bound the cap is 1000.
  const std::int64_t cap = g.maxSolutions >= 0 ? g.maxSolutions + 1 : 1000;
  // Stops after the given number of tries, or as soon as count layouts have been kept.
  for (int t = 1; t <= g.tries && found < g.count; ++t) {
    const WalkLayout layout = MakeWalkLayout(g.walk, rng);
    if (layout.item.empty()) continue;
    const std::optional<Figures> f = MeasureStage(layout.item, cap, g.limit);
    // Layouts whose measurement was cut short are dropped, because their figures would only be
    // lower bounds.
    if (!f || !f->complete) continue;
    if (g.maxSolutions >= 0 && f->solutions > g.maxSolutions) continue;
    if (f->trapShare < g.minTrap || f->firstMovesDead < g.minFirstDead ||
        f->shortest < g.minShortest || f->searchNodes < g.minNodes) {
      continue;
    }
    ++found;
    std::printf("\ntry %d: %s\n", t, layout.item.c_str());
    PrintFigures("figures", *f, false);
    Grid board{}, snapshot{};
    StartStageFields(layout.item, board, snapshot);
    PrintDrawing(board);
    std::printf("  the walk: %s\n", layout.moves.c_str());
  }
  std::printf("\n%d layouts kept\n", found);
  return found > 0 ? 0 : 1;
}

}  // namespace

// Dispatches on the command and its exact argument count; anything else prints the usage and
// returns 2. With play or trace and no MOVES, nothing is replayed, so play prints the save text of
// the opening. A --cap that is zero, negative or not a number falls back to 1000, and generate
// receives every argument after its name.
int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  const std::string& command = args[0];
  int n = 0;
  if (command == "check" && args.size() == 2) return Check(args[1]);
  if (command == "solve" && args.size() == 2) return Solve(args[1], 0);
  if (command == "solve" && args.size() == 3) {
    return ParseStageNumber(args[2], n) ? Solve(args[1], n) : kUsage;
  }
  if (command == "play" && (args.size() == 3 || args.size() == 4)) {
    if (!ParseStageNumber(args[2], n)) return kUsage;
    return Play(args[1], n, args.size() == 4 ? args[3] : "", false);
  }
  if (command == "trace" && (args.size() == 3 || args.size() == 4)) {
    if (!ParseStageNumber(args[2], n)) return kUsage;
    return Play(args[1], n, args.size() == 4 ? args[3] : "", true);
  }
  if (command == "stats" && args.size() >= 2) {
    bool markdown = false;
    std::int64_t cap = 1000;
    for (std::size_t i = 2; i < args.size(); ++i) {
      if (args[i] == "--markdown") {
        markdown = true;
      } else if (args[i] == "--cap" && i + 1 < args.size()) {
        cap = std::atoll(args[++i].c_str());
      } else {
        return Usage();
      }
    }
    return Stats(args[1], markdown, cap > 0 ? cap : 1000);
  }
  if (command == "show" && args.size() == 3) {
    return ParseStageNumber(args[2], n) ? Show(args[1], n) : kUsage;
  }
  if (command == "encode" && args.size() == 1) return Encode();
  if (command == "generate") return Generate({args.begin() + 1, args.end()});
  return Usage();
}
