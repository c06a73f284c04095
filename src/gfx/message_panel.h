#pragma once
// A message shown in the game's own window, for when the desktop cannot show a message box: a
// panel over the canvas that holds the game until the player dismisses it.
#include <functional>
#include <string>
#include <vector>

namespace sofnar {

// What reaches the panel while it is up.
struct PanelEvent {
  enum Kind {
    kKey,     // a key press, with its virtual-key code
    kPress,   // a press of any mouse button
    kClose,   // the window was asked to close
    kRedraw,  // the window needs its picture again
    kLost,    // no more events can come: the panel gives way
  };
  Kind kind;
  int key = 0;
};

// The text broken into lines of at most `columns` characters, at blanks where it can be.
std::vector<std::string> WrapPanelText(const std::string& text, int columns);

// Draws the panel with the message over the middle of the canvas.
void DrawMessagePanel(const std::string& text);

// Return, Space, Escape and a mouse press put the panel away.
bool DismissesPanel(const PanelEvent& event);

// Shows the message over the canvas and waits, taking events from nextEvent, until the player
// dismisses it; present shows the canvas in the window. Nothing of the game runs meanwhile, as
// behind a message box. The canvas is as before when it returns. Returns whether the window was
// asked to close meanwhile: that close is the caller's to carry out once the panel is gone.
bool HoldMessagePanel(const std::string& text, const std::function<PanelEvent()>& nextEvent,
                      const std::function<void()>& present);

}  // namespace sofnar
