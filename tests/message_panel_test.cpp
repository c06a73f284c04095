/*
 * Tests the message panel: how WrapPanelText breaks lines, how HoldMessagePanel's event loop
 * behaves, and where DrawMessagePanel may draw on the canvas. A fixture fills the shared canvas
 * Pic with a pattern, feeds HoldMessagePanel a scripted queue of events and records a copy of Pic
 * at every present. Tests compare those copies with a saved copy of the canvas to see what was
 * drawn and restored.
 */
#include "gfx/message_panel.h"

#include <gtest/gtest.h>

#include <deque>

#include "gfx/canvas.h"

namespace sofnar {
namespace {

// The cases show these rules. Runs of blanks collapse to one and a trailing blank is dropped. A
// newline forces a break. Empty text gives one empty line rather than none. A word longer than a
// line is cut every columns characters: "abcdefghijkl" at 5 becomes "abcde", "fghij", and the
// leftover "kl" then shares a line with "x".
TEST(WrapPanelText, BreaksAtBlanksAndCutsWordsLongerThanALine) {
  struct Case {
    std::string text;
    int columns;
    std::vector<std::string> lines;
  } cases[] = {
      {"", 10, {""}},
      {"short", 10, {"short"}},
      {"one two three", 9, {"one two", "three"}},
      {"abcdefghijkl x", 5, {"abcde", "fghij", "kl x"}},
      {"a\nb  c", 10, {"a", "b c"}},
      {"STAGE.SAV: line 1:  bad ", 12, {"STAGE.SAV:", "line 1: bad"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WrapPanelText(c.text, c.columns), c.lines) << c.text;
    // Independently of the expected lists, every produced line must fit within the column count.
    for (const std::string& line : WrapPanelText(c.text, c.columns))
      EXPECT_LE(line.size(), static_cast<std::size_t>(c.columns)) << c.text;
  }
}

class MessagePanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCanvas();
    // Each pixel gets a value derived from its index and masked to 24 bits, so comparing with a
    // saved copy shows pixels the panel overwrote or failed to put back.
    for (std::size_t i = 0; i < Pic.pixels.size(); ++i)
      Pic.pixels[i] = static_cast<Pixel>(i * 2654435761u) & 0xFFFFFF;
  }
  // Runs the panel over the scripted events; what the window showed at each present is kept.
  bool Hold(std::deque<PanelEvent> events, const std::string& text = "STAGE.SAV: refused") {
    // The event lambda pops from the captured queue. If the queue runs out, it records a failure
    // and returns kLost, which ends the loop. The present lambda copies the whole canvas into
    // shown.
    return HoldMessagePanel(
        text,
        [&] {
          EXPECT_FALSE(events.empty()) << "the panel asked for more events than there were";
          if (events.empty()) return PanelEvent{PanelEvent::kLost};
          const PanelEvent e = events.front();
          events.pop_front();
          return e;
        },
        [&] { shown.push_back(Pic); });
  }
  // One canvas copy per present, in call order.
  std::vector<Picture> shown;
};

TEST_F(MessagePanelTest, OnlyReturnSpaceEscapeOrAPressPutItAway) {
  const Picture before = Pic;
  // Return (13), Space (32), Escape (27) and a press each end the panel, going by the test name.
  const PanelEvent dismissals[] = {
      {PanelEvent::kKey, 13}, {PanelEvent::kKey, 32}, {PanelEvent::kKey, 27}, {PanelEvent::kPress}};
  for (const PanelEvent& dismissal : dismissals) {
    shown.clear();
    // Game keys and a repaint go by without closing it.
    EXPECT_FALSE(Hold({{PanelEvent::kKey, 39},
                       {PanelEvent::kKey, 120},
                       {PanelEvent::kKey, 112},
                       {PanelEvent::kRedraw},
                       dismissal}));
    // The keys cause no present. Only the first drawing, the kRedraw repaint and the restore after
    // dismissal do.
    ASSERT_EQ(shown.size(), 3u) << "panel, panel again on the repaint, canvas restored";
    EXPECT_NE(shown[0].pixels, before.pixels);
    EXPECT_EQ(shown[1].pixels, shown[0].pixels);
    EXPECT_EQ(shown[2].pixels, before.pixels);
    // The live canvas is also back to its state before the panel.
    EXPECT_EQ(Pic.pixels, before.pixels);
  }
}

TEST_F(MessagePanelTest, AskingToCloseWaitsUntilTheMessageIsPutAway) {
  // kClose does not end the loop, and neither does key 65. Space then dismisses, and the close
  // request is reported as true.
  EXPECT_TRUE(Hold({{PanelEvent::kClose}, {PanelEvent::kKey, 65}, {PanelEvent::kKey, 32}}));
  // A lost event source ends the panel with false.
  EXPECT_FALSE(Hold({{PanelEvent::kLost}}));
}

TEST_F(MessagePanelTest, AMessageOfAnyLengthStaysInsideTheCanvas) {
  const Picture before = Pic;
  // Lengths up to 20000 characters, with a blank every seventh character so the text wraps as
  // six-letter words.
  for (const std::size_t length : {1u, 200u, 3000u, 20000u}) {
    Pic = before;
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
      text += (i % 7 == 6) ? ' ' : static_cast<char>('a' + i % 26);
    DrawMessagePanel(text);
    // The top row and the bottom rows of the canvas are never touched.
    for (int x = 0; x < kCanvasWidth; ++x) {
      EXPECT_EQ(Pic.at(x, 0), before.at(x, 0)) << length;
      EXPECT_EQ(Pic.at(x, kCanvasHeight - 1), before.at(x, kCanvasHeight - 1)) << length;
    }
    // Something is drawn even for the longest text.
    EXPECT_NE(Pic.pixels, before.pixels);
  }
}

}  // namespace
}  // namespace sofnar
