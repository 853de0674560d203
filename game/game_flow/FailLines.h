// What the fail screen says under its title, by mission key: the way that mission is lost, in a few
// words, so the line fits the banner the mission itself left on the screen ("SPOTTED!", "CAUGHT!", ...).
#pragma once

#include <string_view>

namespace sg::career {

// The fail screen's subtitle for a mission; a key without a line of its own gets a neutral one.
std::string_view FailLine(std::string_view missionKey);

}  // namespace sg::career
