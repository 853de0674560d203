/*
 * Turns a mission key into a newly made strategy object. Each table row pairs a key with one
 * instance of the Make template; MakeStrategy scans the rows and calls the match, while Strategies
 * shows callers the same table.
 */
#include "app/autoplay/MissionStrategy.h"

#include "app/autoplay/BananaStrategy.h"
#include "app/autoplay/BoatStrategy.h"
#include "app/autoplay/CanonStrategy.h"
#include "app/autoplay/ChaseCrowStrategy.h"
#include "app/autoplay/DrinkStrategy.h"
#include "app/autoplay/EscapeStrategy.h"
#include "app/autoplay/FightStrategy.h"
#include "app/autoplay/FlyStrategy.h"
#include "app/autoplay/GiveFoodStrategy.h"
#include "app/autoplay/LoveStrategy.h"
#include "app/autoplay/MoveObjectsStrategy.h"
#include "app/autoplay/PoopStrategy.h"
#include "app/autoplay/SavePeopleStrategy.h"
#include "app/autoplay/SortItemsStrategy.h"
#include "app/autoplay/StealStrategy.h"
#include "app/autoplay/ThrowPoopStrategy.h"

namespace sg {
namespace {

// Returning the base type gives every instance the same signature, which lets its address fit the
// plain function pointer in StrategyRow.
template <class S>
std::unique_ptr<MissionStrategy> Make() {
  return std::make_unique<S>();
}

// One row per mission the autoplayer can play.
constexpr StrategyRow kStrategies[] = {
    {"PoopGame", &Make<PoopStrategy>},
    {"LoveGame", &Make<LoveStrategy>},
    {"BananaGame", &Make<BananaStrategy>},
    {"FightGame", &Make<FightStrategy>},
    {"ThrowPoopGame", &Make<ThrowPoopStrategy>},
    {"SavePeopleGame", &Make<SavePeopleStrategy>},
    {"CanonGame", &Make<CanonStrategy>},
    {"GiveFoodGame", &Make<GiveFoodStrategy>},
    {"MoveObjectsGame", &Make<MoveObjectsStrategy>},
    {"SortItemsGame", &Make<SortItemsStrategy>},
    {"StealGame", &Make<StealStrategy>},
    {"EscapeGame", &Make<EscapeStrategy>},
    {"DrinkGame", &Make<DrinkStrategy>},
    {"ChaseCrowGame", &Make<ChaseCrowStrategy>},
    {"FlyGame", &Make<FlyStrategy>},
    {"BoatGame", &Make<BoatStrategy>},
};

}  // namespace

// The span views a table of static storage, so it stays valid for the whole run.
std::span<const StrategyRow> Strategies() { return kStrategies; }

// Keys must match exactly, case included. Each successful call makes a separate object owned by
// the caller.
std::unique_ptr<MissionStrategy> MakeStrategy(std::string_view key) {
  for (const StrategyRow& row : kStrategies)
    if (row.key == key) return row.make();
  return nullptr;
}

}  // namespace sg
