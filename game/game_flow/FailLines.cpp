/*
 * Finds the sentence for a lost mission by scanning a fixed table, with a general line for a key
 * that has no row.
 */
#include "game/game_flow/FailLines.h"

#include <array>
#include <utility>

namespace sg::career {
namespace {

// The row count is part of the type: an extra row does not compile until it is raised, and a
// missing row would leave an empty pair that matches an empty key.
constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kLines{{
    {"PoopGame", "The poop missed the target."},
    {"StealGame", "Someone saw you take the food."},
    {"DrinkGame", "You were caught at the drink."},
    {"FlyGame", "You flew off the course."},
    {"BoatGame", "The boat did not make it."},
    {"LoveGame", "That was not the way to win a heart."},
    {"FightGame", "You were knocked out."},
    {"BananaGame", "Time ran out."},
    {"CanonGame", "The shells ran out before the targets did."},
    {"ChaseCrowGame", "The crow got away."},
    {"SavePeopleGame", "Not everyone was saved."},
    {"ThrowPoopGame", "Some targets were left clean."},
    {"MoveObjectsGame", "The way was not cleared."},
    {"SortItemsGame", "The fruit was not sorted."},
    {"GiveFoodGame", "The food went to the wrong place."},
    {"EscapeGame", "You were caught."},
}};

}  // namespace

std::string_view FailLine(std::string_view missionKey) {
  // The views point at string literals, so the result stays valid after the call.
  for (const auto& [key, line] : kLines)
    if (key == missionKey) return line;
  return "So close! Have another go.";
}

}  // namespace sg::career
