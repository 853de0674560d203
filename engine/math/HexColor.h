// Colours written as text, "#rrggbb" or "#rrggbbaa" (bytes / 255, no gamma conversion), as scene files and
// settings write them.
#pragma once

#include <string_view>

#include "engine/math/MathTypes.h"

namespace sg {

// False, with `out` untouched, when the text is not one of the two forms.
bool ParseHexColor(std::string_view text, Color& out);

}  // namespace sg
