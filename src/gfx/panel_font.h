#pragma once
// The lettering of the message panel: a small pixel font, drawn with 2-pixel strokes like the
// key bar's labels.

namespace sofnar {

constexpr int kGlyphColumns = 5;
constexpr int kGlyphRows = 7;

// Whether the pixel (column, row) of the character's glyph is lit. A character the font lacks
// shows as a hollow box.
bool GlyphLit(char ch, int column, int row);

}  // namespace sofnar
