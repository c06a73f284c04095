/*
 * Draws a modal message panel straight onto the canvas pixels and holds it there until the player
 * dismisses it. WrapPanelText breaks the text into lines. DrawMessagePanel then picks a letter
 * size, cuts lines that do not fit, darkens a centred box, frames it, and letters the message and
 * a fixed hint. HoldMessagePanel saves the canvas, draws the panel and feeds events through the
 * caller's nextEvent and present callbacks until one dismisses it, then restores the saved canvas.
 * Because the pixels are written through Pic.at, every change is followed by
 * CanvasWrittenDirectly.
 */
#include "gfx/message_panel.h"

#include <algorithm>
#include <utility>

#include "gfx/canvas.h"
#include "gfx/panel_font.h"

namespace sofnar {

namespace {

constexpr int kVirtualKeyReturn = 13;
constexpr int kVirtualKeyEscape = 27;
constexpr int kVirtualKeySpace = 32;

constexpr int kPanelLeft = 20;
// The panel is 500 - 2 * 20 = 460 pixels wide, which leaves 432 for text inside the padding.
constexpr int kPanelWidth = kCanvasWidth - 2 * kPanelLeft;
constexpr int kBorder = 2;
constexpr int kPadding = 14;
constexpr int kTextWidth = kPanelWidth - 2 * kPadding;
// The panel may use at most 360 of the canvas's 380 rows.
constexpr int kMaxPanelHeight = kCanvasHeight - 20;
constexpr Pixel kLetterColour = kWhite;
constexpr Pixel kHintColour = 0xC0C0C0;
const char* const kHint = "RETURN, SPACE, ESC: OK";

// The lettering at one of two sizes: bold 2-pixel strokes, or single pixels for a message too
// long for those.
struct Lettering {
  int scale;
  // Each glyph is followed by one blank column; lineHeight leaves three blank rows between lines,
  // all scaled.
  int advance() const { return (kGlyphColumns + 1) * scale; }
  int lineHeight() const { return (kGlyphRows + 3) * scale; }
  int columns() const { return kTextWidth / advance(); }
};

// The hint line is always measured at scale 2, whatever the message scale, because it is always
// drawn at that size.
int PanelHeight(const Lettering& l, int lines) {
  // the message, a blank line, the hint
  return 2 * kPadding + (lines + 1) * l.lineHeight() + Lettering{2}.lineHeight();
}

void FillRect(int left, int top, int width, int height, Pixel colour) {
  // Clipped to the canvas, so a rectangle partly off the canvas draws only its visible part.
  for (int y = std::max(top, 0); y < std::min(top + height, kCanvasHeight); ++y) {
    for (int x = std::max(left, 0); x < std::min(left + width, kCanvasWidth); ++x)
      Pic.at(x, y) = colour;
  }
}

// The picture behind stays faintly in sight, darkened through the key bar's checkerboard.
void DarkenRect(int left, int top, int width, int height) {
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) {
      Pixel& p = Pic.at(x, y);
      // Half the pixels, in a checkerboard, go black. The rest keep a quarter of each channel, and
      // the mask drops bits shifted in from the neighbouring channel: 0xFF8040 becomes 0x3F2010.
      p = (x + y) % 2 == 0 ? kBlack : (p >> 2) & 0x3F3F3F;
    }
  }
}

void DrawText(const std::string& line, int left, int top, int scale, Pixel colour) {
  int x = left;
  for (char ch : line) {
    for (int row = 0; row < kGlyphRows; ++row) {
      for (int column = 0; column < kGlyphColumns; ++column) {
        if (GlyphLit(ch, column, row))
          FillRect(x + column * scale, top + row * scale, scale, scale, colour);
      }
    }
    // Characters are placed one after another with no limit at the panel edge, so wrapping must
    // keep each line within its columns.
    x += (kGlyphColumns + 1) * scale;
  }
}

}  // namespace

// A newline always ends a line, so "\n\n" yields an empty line. Runs of spaces, tabs and carriage
// returns collapse to one space and are trimmed at line ends. For example, "ab cd" at 4 columns
// gives "ab" and "cd", because "ab " plus "cd" would need 5 columns.
std::vector<std::string> WrapPanelText(const std::string& text, int columns) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t i = 0;
  const auto flush = [&] {
    while (!line.empty() && line.back() == ' ')
      line.pop_back();
    lines.push_back(std::move(line));
    line.clear();
  };
  while (i < text.size()) {
    if (text[i] == '\n') {
      flush();
      ++i;
      continue;
    }
    if (text[i] == ' ' || text[i] == '\t' || text[i] == '\r') {
      // Blanks at the start of a line are dropped, and a run of blanks adds only one separating
      // space.
      if (!line.empty() && line.back() != ' ') line += ' ';
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && text[end] != ' ' && text[end] != '\n' && text[end] != '\t' &&
           text[end] != '\r')
      ++end;
    std::string word = text.substr(i, end - i);
    i = end;
    // The pending separating space counts toward the width.
    if (!line.empty() && line.size() + word.size() > static_cast<std::size_t>(columns)) flush();
    // A word longer than a line is cut where the line ends.
    while (word.size() > static_cast<std::size_t>(columns)) {
      if (!line.empty()) flush();
      // "abcdefghij" at 4 columns becomes "abcd", then "efgh", and then "ij", which stays open for
      // the words that follow.
      line = word.substr(0, static_cast<std::size_t>(columns));
      word.erase(0, static_cast<std::size_t>(columns));
      flush();
    }
    line += word;
  }
  // Empty text still yields one empty line, and a trailing newline adds no extra line.
  if (!line.empty() || lines.empty()) flush();
  return lines;
}

void DrawMessagePanel(const std::string& text) {
  Lettering lettering{2};
  std::vector<std::string> lines = WrapPanelText(text, lettering.columns());
  // Smaller letters give more columns, so the text is wrapped again at scale 1.
  if (PanelHeight(lettering, static_cast<int>(lines.size())) > kMaxPanelHeight) {
    lettering = Lettering{1};
    lines = WrapPanelText(text, lettering.columns());
  }
  // What still does not fit is cut, and the cut is shown.
  while (lines.size() > 1 &&
         PanelHeight(lettering, static_cast<int>(lines.size())) > kMaxPanelHeight) {
    lines.pop_back();
    std::string& last = lines.back();
    // Makes room for the three dots within the line's columns. Each pop re-marks the new last
    // line, so only the final line shows the cut.
    last.resize(std::min<std::size_t>(last.size(), lettering.columns() - 3));
    last += "...";
  }
  const int height = PanelHeight(lettering, static_cast<int>(lines.size()));
  const int top = (kCanvasHeight - height) / 2;
  DarkenRect(kPanelLeft, top, kPanelWidth, height);
  // The frame is drawn after the darkening, as four 2-pixel white strips along the edges.
  FillRect(kPanelLeft, top, kPanelWidth, kBorder, kLetterColour);
  FillRect(kPanelLeft, top + height - kBorder, kPanelWidth, kBorder, kLetterColour);
  FillRect(kPanelLeft, top, kBorder, height, kLetterColour);
  FillRect(kPanelLeft + kPanelWidth - kBorder, top, kBorder, height, kLetterColour);
  int y = top + kPadding;
  for (const std::string& line : lines) {
    DrawText(line, kPanelLeft + kPadding, y, lettering.scale, kLetterColour);
    y += lettering.lineHeight();
  }
  const Lettering hint{2};
  const int hintWidth = static_cast<int>(std::string(kHint).size()) * hint.advance();
  DrawText(kHint, kPanelLeft + kPanelWidth - kPadding - hintWidth,
           top + height - kPadding - hint.lineHeight() + hint.scale * 3, hint.scale, kHintColour);
}

bool DismissesPanel(const PanelEvent& event) {
  // The Return, Space and Escape keys, any press and kLost close the panel. Every other event,
  // including kClose, leaves it open.
  switch (event.kind) {
    case PanelEvent::kKey:
      return event.key == kVirtualKeyReturn || event.key == kVirtualKeySpace ||
             event.key == kVirtualKeyEscape;
    case PanelEvent::kPress:
    case PanelEvent::kLost:
      return true;
    default:
      return false;
  }
}

bool HoldMessagePanel(const std::string& text, const std::function<PanelEvent()>& nextEvent,
                      const std::function<void()>& present) {
  // This copy, taken before drawing, is what removes the panel afterwards.
  Picture behind = Pic;
  DrawMessagePanel(text);
  // The panel bypasses the canvas drawing functions, so without this the window would not show the
  // rows the panel changed.
  CanvasWrittenDirectly();
  present();
  bool closeAsked = false;
  // Blocks until nextEvent yields an event that dismisses the panel.
  for (;;) {
    const PanelEvent event = nextEvent();
    if (DismissesPanel(event)) break;
    // As behind a message box, a close waits until the message has been read.
    if (event.kind == PanelEvent::kClose) closeAsked = true;
    if (event.kind == PanelEvent::kRedraw) present();
  }
  // Moving the saved canvas back undoes the panel. closeAsked lets the caller act on a close
  // requested while the panel was showing.
  Pic = std::move(behind);
  CanvasWrittenDirectly();
  present();
  return closeAsked;
}

}  // namespace sofnar
