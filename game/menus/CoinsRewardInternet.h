// The daily calendar's date check: at every scene start it asks the date service (the setting
// date_service_url) for today's date, and when the day number differs from the one seen last ("currentDay")
// the calendar ("DailyReward") moves on by exactly one day, however many days have passed, and the menu's
// daily badge lights up. The device clock is never read.
//
// The first start of a new player only records the service's day (SaveTime): "currentDay", "startDaily" = 1
// and, once the time has read too, "firstTime" = 1; later starts compare (CalculTime) and then record again.
// No internet at start: nothing is fetched, one log line. A transfer error logs "Error" and changes nothing.
// A reply that does not read (DateReply.h) stops its check at that step with one log line; the steps before
// it stay done. Going to the background stores "Retry" = 0, so the next start opens on the menu.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/services/WebFetch.h"

namespace sg {

class CoinsRewardInternet : public Component {
 public:
  // NOTE: not set by anything; the check is reached through its scene object only.
  static inline Handle<CoinsRewardInternet> sharedInstance;

  std::string _url;       // the date service; from the settings at creation
  std::string _timeData;  // the last reply
  std::string _currentTime;
  std::string _currentDate;
  int popup = 0;       // not used
  int startDaily = 0;  // copy of "startDaily"
  int currentDay = 0;  // the day number recorded by SaveTime
  int endDay = 0;      // the day number seen by CalculTime
  // Time of day of the last replies; nothing depends on them.
  float currentTimeHours = 0.0f, currentTimeMinuts = 0.0f, currentTimeSecond = 0.0f, currentTimeTotal = 0.0f;
  float endTimeHours = 0.0f, endTimeMinuts = 0.0f, endTimeSecond = 0.0f, endTimeTotal = 0.0f;
  float TotalTimeHours = 0.0f, TotalTimeMinuts = 0.0f, TotalTimeSecond = 0.0f, Total = 0.0f;
  float coinsReward = 0.0f;
  int stage = 0;

  // The two fetch sequences: record the service's day (a new player) / compare it with the last one seen.
  Sequence SaveTime();
  Sequence CalculTime();
  void SaveAfterReward();

  void OnCreate() override;
  void OnStart() override;
  void OnPause() override;
  void OnResume() override;

 private:
  // Asks _url; the reply fills in when the fetch completes (on the main thread, a frame or more later).
  std::shared_ptr<std::optional<WebReply>> Fetch();
  // The wait for that reply.
  static WaitUntil Arrival(const std::optional<WebReply>& reply);
  // True for a reply; a transfer error is logged.
  bool Received(const std::optional<WebReply>& reply) const;
  // The two lines of a missing network: the game's own, and one saying what it means for the player.
  void NoNetwork() const;
  // Keeps the reply and splits it into _currentDate and _currentTime, logged; false (logged) when it does
  // not split.
  bool ReadReply(const std::string& body);
  std::optional<int> ReadDay() const;
  bool ReadTime(float& hours, float& minutes, float& seconds, float& total) const;
  void ReportBadReply(const std::string& what) const;
};

}  // namespace sg
