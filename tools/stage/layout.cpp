/*
 * Checks a stage item for layout problems and converts a board to and from a ten-by-ten character
 * drawing. CheckLayout decodes the item onto a board that starts as covered ground, then visits
 * anchors row by row, recording which anchor claims each cell a piece spans so that a later piece
 * can name the earlier one it overlaps. DrawField writes lower-case letters on the covered cells
 * under a piece, and ReadField reads those letters back as covered, so a drawing read back keeps
 * open cells, piece anchors and codes 6 to 9.
 */
#include "layout.h"

#include <cstdio>

#include "files/pair_codec.h"
#include "puzzle/pieces.h"

namespace sofnar::stage {

namespace {

// Any code other than mouse, crocodile or bird is named elephant, so callers pass only codes that
// IsPiece accepts.
const char* NameOf(int type) {
  switch (type) {
    case kMouse:
      return "mouse";
    case kCrocodile:
      return "crocodile";
    case kBird:
      return "bird";
    default:
      return "elephant";
  }
}

std::string CellText(int row, int column) {
  char text[24];
  std::snprintf(text, sizeof text, "(%d, %d)", row, column);
  return text;
}

}  // namespace

std::vector<Finding> CheckLayout(const std::string& item) {
  std::vector<Finding> findings;
  // The item is read as two-character pairs, and only the first character of each pair is tested;
  // pair numbers count from 1, so the pair starting at p = 4 is reported as pair 3.
  for (std::size_t p = 0; p < item.size(); p += 2) {
    const char code = item[p];
    if (code < '0' || code > '9') {
      findings.push_back({0, 0,
                          "pair " + std::to_string(p / 2 + 1) + " has the code '" +
                              std::string(1, code) + "', read as open cells",
                          true});
    }
  }
  // Filled with covered ground first, so any cell the decoding leaves unset counts as covered
  // rather than as open.
  Grid board{}, snapshot{};
  for (auto& row : board)
    row.fill(kCovered);
  DecodeCellPairs(item, &board, &snapshot);

  // Which piece claims each cell, by its anchor, so that an overlap can name both pieces.
  struct Claim {
    int row = 0, column = 0;
  };
  // Indexed by row and column like the Grid; a row of 0 marks an unclaimed cell, because anchors
  // start at row 1.
  Claim claims[12][12] = {};
  int pieces = 0, open = 0;
  for (int r = 1; r <= 10; ++r) {
    for (int c = 1; c <= 10; ++c) {
      const int code = board[r][c];
      if (code == kOpen) ++open;
      // Reported only as a note, and the cell still goes on to the piece test below.
      if (code >= 6) {
        findings.push_back(
            {r, c, "code " + std::to_string(code) + " is no piece: it stands as covered ground",
             true});
      }
      if (!IsPiece(code)) continue;
      ++pieces;
      const PieceSize size = SizeOf(code);
      const std::string piece = std::string(NameOf(code)) + " at " + CellText(r, c);
      // Bounds are checked before any cell is claimed, so the claim loop never walks past row or
      // column 10; a piece two rows high anchored at row 10 would reach row 11. A piece that is
      // too low is not also tested against the columns.
      if (r + size.height - 1 > 10) {
        findings.push_back({r, c, piece + " reaches below row 10"});
        continue;
      }
      if (c + size.width - 1 > 10) {
        findings.push_back({r, c, piece + " reaches past column 10"});
        continue;
      }
      for (int pr = r; pr < r + size.height; ++pr) {
        for (int pc = c; pc < c + size.width; ++pc) {
          const Claim earlier = claims[pr][pc];
          // Reported once for each shared cell. The earlier claim is kept, so a third piece on the
          // same cell is named against the first, and the covered test is skipped for that cell.
          if (earlier.row != 0) {
            findings.push_back(
                {r, c,
                 piece + " overlaps the " + NameOf(board[earlier.row][earlier.column]) + " at " +
                     CellText(earlier.row, earlier.column) + " in cell " + CellText(pr, pc)});
            continue;
          }
          claims[pr][pc] = {r, c};
          // The anchor cell holds the piece code itself; every other cell the piece spans must
          // hold covered ground.
          if ((pr != r || pc != c) && board[pr][pc] != kCovered) {
            findings.push_back({r, c,
                                piece + " needs cell " + CellText(pr, pc) +
                                    " covered (1), it holds " + std::to_string(board[pr][pc])});
          }
        }
      }
    }
  }
  // Findings about the stage as a whole use cell 0, 0.
  if (pieces == 0) findings.push_back({0, 0, "no piece on the field"});
  if (open == 0) {
    findings.push_back({0, 0, "no open cell: the stage is cleared as soon as it starts", true});
  }
  return findings;
}

// Every cell starts as '#', so a code that is neither open, a piece nor 6 to 9 is drawn as covered
// ground.
std::vector<std::string> DrawField(const Grid& board) {
  std::vector<std::string> rows(10, std::string(10, '#'));
  for (int r = 1; r <= 10; ++r) {
    for (int c = 1; c <= 10; ++c) {
      const int code = board[r][c];
      char& here = rows[r - 1][c - 1];
      if (code == kOpen) {
        here = '.';
      } else if (code >= 6 && code <= 9) {
        here = static_cast<char>('0' + code);
      } else if (IsPiece(code)) {
        // The piece codes index "MCBE" from kMouse upward, and lower case is made by shifting the
        // letter from 'A' to 'a'.
        const char letter = "MCBE"[code - kMouse];
        here = letter;
        const PieceSize size = SizeOf(code);
        for (int pr = r; pr < r + size.height && pr <= 10; ++pr) {
          for (int pc = c; pc < c + size.width && pc <= 10; ++pc) {
            // Only covered cells under a piece are lowered, so an overlapping anchor or an open
            // cell stays visible. The pr and pc bounds keep a piece that reaches past the field
            // from writing outside the rows.
            if ((pr != r || pc != c) && board[pr][pc] == kCovered) {
              rows[pr - 1][pc - 1] = static_cast<char>(letter - 'A' + 'a');
            }
          }
        }
      }
    }
  }
  return rows;
}

// Stops at the first problem and sets fault only when it fails. '#' and the lower-case letters
// give the same code, so a covered cell does not record which piece it belongs to; only the
// anchors carry pieces.
std::optional<Grid> ReadField(const std::vector<std::string>& rows, std::string& fault) {
  if (rows.size() != 10) {
    fault = "the drawing has " + std::to_string(rows.size()) + " rows, not 10";
    return std::nullopt;
  }
  Grid g{};
  for (auto& row : g)
    row.fill(kCovered);
  for (int r = 1; r <= 10; ++r) {
    const std::string& line = rows[r - 1];
    if (line.size() != 10) {
      fault = "row " + std::to_string(r) + " has " + std::to_string(line.size()) +
              " characters, not 10";
      return std::nullopt;
    }
    for (int c = 1; c <= 10; ++c) {
      int code = -1;
      switch (const char ch = line[c - 1]) {
        case '.':
          code = kOpen;
          break;
        case '#':
        case 'm':
        case 'c':
        case 'b':
        case 'e':
          code = kCovered;
          break;
        case 'M':
          code = kMouse;
          break;
        case 'C':
          code = kCrocodile;
          break;
        case 'B':
          code = kBird;
          break;
        case 'E':
          code = kElephant;
          break;
        default:
          // Digits 6 to 9 keep their value as the cell code, matching the way DrawField draws
          // them.
          if (ch >= '6' && ch <= '9') code = ch - '0';
          break;
      }
      if (code < 0) {
        fault = "row " + std::to_string(r) + " column " + std::to_string(c) + ": unknown '" +
                std::string(1, line[c - 1]) + "'";
        return std::nullopt;
      }
      g[r][c] = code;
    }
  }
  return g;
}

}  // namespace sofnar::stage
