#pragma once

namespace sofnar {

// The scrolling background tiles; advances scrollPos by one step.
void DrawSelectBackground();
// One tick of the select screen's fade-in.
void SelectInStep();
// One tick of the select screen at rest or while the stage number slides.
void SelectStep();

}  // namespace sofnar
