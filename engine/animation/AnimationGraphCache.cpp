/*
 * Keeps parse results in one process-wide multimap, from a hash of the four inputs to a full copy
 * of them, the graph and its messages. A lookup hashes the inputs, then compares them in full with
 * the entries under that hash, so a collision costs a comparison and never yields a wrong graph. A
 * miss first clears out unheld graphs if too many have gathered, then parses and stores.
 */
#include "engine/animation/AnimationGraphCache.h"

#include <cstring>
#include <functional>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace sg {
namespace {

using json = nlohmann::json;

struct Entry {
  json parameters, states, anyState;
  std::string defaultState;
  std::shared_ptr<const AnimationGraph> graph;
  std::vector<std::string> errors;
};

// Equal values of the same kinds, numbers bit for bit (json's own == has 2 == 2.0 and 0.0 == -0.0).
bool Same(const json& a, const json& b) {
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case json::value_t::object: {
      if (a.size() != b.size()) return false;
      // The default json object iterates in sorted key order, so one parallel walk pairs equal
      // keys; the size check keeps j within b.
      for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (i.key() != j.key() || !Same(*i, *j)) return false;
      return true;
    }
    case json::value_t::array: {
      if (a.size() != b.size()) return false;
      for (size_t i = 0; i < a.size(); ++i)
        if (!Same(a[i], b[i])) return false;
      return true;
    }
    case json::value_t::number_float: {
      const double x = a.get<double>(), y = b.get<double>();
      // A NaN matches itself here; with == its fields would miss at every call and add another
      // entry each time.
      return std::memcmp(&x, &y, sizeof x) == 0;
    }
    default:
      return a == b;
  }
}

size_t Key(const json& parameters, const json& states, const json& anyState, std::string_view defaultState) {
  size_t h = std::hash<std::string_view>{}(defaultState);
  // The factor 31 makes the position of each field count. 0.0 and -0.0 may still share a key,
  // which Same then tells apart.
  for (const json* j : {&parameters, &states, &anyState}) h = h * 31 + std::hash<json>{}(*j);
  return h;
}

std::unordered_multimap<size_t, Entry>& Graphs() {
  static std::unordered_multimap<size_t, Entry> graphs;
  return graphs;
}

void DropUnused() {
  auto& graphs = Graphs();
  size_t unused = 0;
  // A count of 1 means that only the cache's own pointer is left.
  for (const auto& [key, e] : graphs) unused += e.graph.use_count() == 1;
  if (unused <= AnimationGraphCache::kMaxUnused) return;
  // All unheld graphs go at once: 256 of them stay, the 257th empties the lot.
  std::erase_if(graphs, [](const auto& item) { return item.second.graph.use_count() == 1; });
}

}  // namespace

std::shared_ptr<const AnimationGraph> AnimationGraphCache::Get(const json& parameters, const json& states,
                                                               const json& anyState, std::string_view defaultState,
                                                               std::vector<std::string>& errors) {
  const size_t key = Key(parameters, states, anyState, defaultState);
  auto [first, last] = Graphs().equal_range(key);
  for (auto it = first; it != last; ++it) {
    const Entry& e = it->second;
    if (e.defaultState == defaultState && Same(e.parameters, parameters) && Same(e.states, states) &&
        Same(e.anyState, anyState)) {
      errors.insert(errors.end(), e.errors.begin(), e.errors.end());
      return e.graph;
    }
  }
  // Must run before the new entry is in the map: until the return only the cache holds that graph,
  // so it would count as unused.
  DropUnused();
  Entry e{parameters, states, anyState, std::string(defaultState), nullptr, {}};
  e.graph = std::make_shared<const AnimationGraph>(
      AnimationGraph::Parse(parameters, states, anyState, defaultState, e.errors));
  errors.insert(errors.end(), e.errors.begin(), e.errors.end());
  return Graphs().emplace(key, std::move(e))->second.graph;
}

size_t AnimationGraphCache::Size() { return Graphs().size(); }

}  // namespace sg
