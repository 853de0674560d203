// Parsed animation graphs shared between controllers whose scene fields are the same: the people of a
// crowd carry one prefab's clips, and each of them would otherwise parse the same JSON at its creation.
//
//   std::vector<std::string> errors;
//   std::shared_ptr<const AnimationGraph> graph = AnimationGraphCache::Get(parameters, states, anyState,
//                                                                          defaultState, errors);
//
// A graph is read-only once parsed (AnimationGraph.h) and holds no scene object, so sharing one changes
// nothing a controller does: each keeps its own parameters, clock, bindings and poses. Fields are the same
// when they are the same JSON value by value and by kind (2 and 2.0 are not the same: an event's argument
// keeps its kind). The parse's problems are kept with the graph and handed to every controller that gets
// it, which logs them under its own name, as it would after parsing them itself.
// NOTE: a graph stays cached after its last controller goes (a scene reload makes its controllers only
// once the old ones are gone) until more than kMaxUnused unheld graphs pile up. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/animation/AnimationGraph.h"

namespace sg {

class AnimationGraphCache {
 public:
  static constexpr size_t kMaxUnused = 256;

  // The graph AnimationGraph::Parse makes of these fields, parsed at the first call with them; its
  // problems are appended to `errors` at every call.
  static std::shared_ptr<const AnimationGraph> Get(const nlohmann::json& parameters, const nlohmann::json& states,
                                                   const nlohmann::json& anyState, std::string_view defaultState,
                                                   std::vector<std::string>& errors);
  // Graphs kept now, held or not (for tests).
  static size_t Size();
};

}  // namespace sg
