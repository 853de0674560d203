/*
 * Parses hex colour text two digits at a time into a local array, writing the result only once
 * every pair has parsed.
 */
#include "engine/math/HexColor.h"

#include <charconv>

namespace sg {

bool ParseHexColor(std::string_view s, Color& out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
    const char* first = s.data() + 1 + i * 2;
    unsigned byte = 0;
    const auto [end, ec] = std::from_chars(first, first + 2, byte, 16);
    // Checking the end rejects pairs like "1g", where from_chars succeeds after one digit.
    if (ec != std::errc() || end != first + 2) return false;
    channels[i] = static_cast<float>(byte) / 255.0f;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

}  // namespace sg
