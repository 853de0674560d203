/*
 * Ties the analytics log to the save store at a commit, and implements the recorder that keeps
 * events in a vector instead of writing them. Each recorder method fills only the fields its event
 * type uses, leaving the others at their defaults.
 */
#include "engine/services/Analytics.h"

#include <climits>

#include "engine/services/SaveStore.h"

namespace sg {

void CommitTogether(Analytics& analytics, SaveStore& save) {
  // The flush must come first, so that Written() counts the lines of this frame; the commit comes
  // last, so that the length is stored with the values it belongs to.
  analytics.Flush();
  // NOTE: a length the store cannot hold is stored as unknown (-1), never left at an older, shorter one.
  if (const long long length = analytics.Written(); length >= 0)
    save.SetInt(kAnalyticsLengthKey, length <= INT_MAX ? static_cast<int>(length) : -1);
  save.Commit();
}

void AnalyticsRecorder::Progression(ProgressionStatus status, const std::vector<std::string>& names) {
  Event e;
  e.type = Type::Progression;
  e.status = status;
  e.names = names;
  events.push_back(std::move(e));
}

void AnalyticsRecorder::Design(const std::string& name, std::optional<float> value) {
  Event e;
  e.type = Type::Design;
  e.name = name;
  e.value = value;
  events.push_back(std::move(e));
}

void AnalyticsRecorder::Resource(ResourceFlow flow, const std::string& currency, float amount,
                                 const std::string& itemType, const std::string& itemId) {
  Event e;
  e.type = Type::Resource;
  e.flow = flow;
  e.currency = currency;
  e.amount = amount;
  e.itemType = itemType;
  e.itemId = itemId;
  events.push_back(std::move(e));
}

std::vector<AnalyticsRecorder::Event> AnalyticsRecorder::DesignEvents(const std::string& name) const {
  std::vector<Event> out;
  for (const Event& e : events)
    if (e.type == Type::Design && e.name == name) out.push_back(e);
  return out;
}

}  // namespace sg
