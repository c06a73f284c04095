#pragma once
// The window's events, as the game handles them.

namespace sofnar {

void Form_Load();
void Form_Unload(int& Cancel);
void Timer1_Timer();
void Form_KeyDown(int KeyCode, int Shift);
void Pic_MouseDown(int Button, int Shift, int X, int Y);

// Virtual-key codes of the keys the game knows.
constexpr int vbKeySpace = 32;
constexpr int vbKeyLeft = 37;
constexpr int vbKeyUp = 38;
constexpr int vbKeyRight = 39;
constexpr int vbKeyDown = 40;
constexpr int vbKeyR = 82;
constexpr int vbKeyF1 = 112;
constexpr int vbKeyF2 = 113;
constexpr int vbKeyF4 = 115;
constexpr int vbKeyF5 = 116;
constexpr int vbKeyF9 = 120;

}  // namespace sofnar
