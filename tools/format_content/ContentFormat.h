// The one layout of the content's JSON files (scenes and prefabs), so that files written by hand read alike
// and a rewrite shows only what changed: two-space indents; an array or object stays on one line when that
// line fits in kLineWidth columns, otherwise its members go one to a line (long arrays of numbers or strings
// are filled line by line instead); keys keep their written order;
// numbers keep their value (a float keeps its decimal point). The file ends with one newline.
#pragma once

#include <string>
#include <string_view>

namespace sg::content {

inline constexpr int kLineWidth = 120;

// The formatted text of `json`; `error` is set (and the result empty) when the text is not JSON.
std::string Format(std::string_view json, std::string& error);

}  // namespace sg::content
