// The analytics client: progression, design and resource events (the file sink is AnalyticsLog; tests use
// AnalyticsRecorder).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/services/SaveKey.h"

namespace sg {

class SaveStore;

enum class ProgressionStatus { Start, Complete, Fail };
enum class ResourceFlow { Source, Sink };

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void Initialize() = 0;
  // One or three progression names, e.g. {"Day 1", "Week 1", "Beach Location"}.
  virtual void Progression(ProgressionStatus status, const std::vector<std::string>& names) = 0;
  virtual void Design(const std::string& name, std::optional<float> value = std::nullopt) = 0;
  virtual void Resource(ResourceFlow flow, const std::string& currency, float amount, const std::string& itemType,
                        const std::string& itemId) = 0;
  // Writes out what was logged since the last flush (CommitTogether below is how the engine calls it).
  virtual void Flush() {}
  // The length in bytes of the log as written so far; -1 when it keeps no file or does not know it.
  virtual long long Written() const { return -1; }
};

// The save key holding the analytics log's length as of the store's last commit. NOTE: internal to the
// engine; the game never reads it.
inline const SaveKey kAnalyticsLengthKey{"analyticsLength"};

// The end of a frame's records: the analytics events logged in it are written, then the store commits its
// values together with the log's new length (kAnalyticsLengthKey). A game killed between the two writes
// leaves lines past the stored length: events of progress that was never stored, which the next start cuts
// off (AnalyticsLog::CutBackTo), so a win is logged once however the game ends.
void CommitTogether(Analytics& analytics, SaveStore& save);

// Keeps every event in memory, for tests and as the engine's default.
class AnalyticsRecorder : public Analytics {
 public:
  enum class Type { Init, Progression, Design, Resource };
  struct Event {
    Type type = Type::Init;
    ProgressionStatus status = ProgressionStatus::Start;
    std::vector<std::string> names;  // progression names
    std::string name;                // design event name
    std::optional<float> value;      // design event value
    ResourceFlow flow = ResourceFlow::Source;
    std::string currency, itemType, itemId;
    float amount = 0.0f;
  };

  void Initialize() override { events.push_back({}); }
  void Progression(ProgressionStatus status, const std::vector<std::string>& names) override;
  void Design(const std::string& name, std::optional<float> value = std::nullopt) override;
  void Resource(ResourceFlow flow, const std::string& currency, float amount, const std::string& itemType,
                const std::string& itemId) override;

  // Design events with that name, in order.
  std::vector<Event> DesignEvents(const std::string& name) const;

  std::vector<Event> events;
};

}  // namespace sg
