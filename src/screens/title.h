#pragma once

namespace sofnar {

// One tick of the title screen: the title picture and the parade of four mice.
void TitleStep();

}  // namespace sofnar
