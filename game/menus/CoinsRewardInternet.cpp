/*
 * Asks a web service for the date and raises a saved reward count when the day differs from the
 * saved one. Until a first full reply has been stored, a start runs SaveTime, which records the
 * starting day; later starts run CalculTime, which compares days and then starts SaveTime. Both
 * wait for a reply, split it and parse its halves, ending at the first failure. The halves pass
 * through member fields, so ReadReply must come before ReadDay and ReadTime.
 */
#include "game/menus/CoinsRewardInternet.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/SaveStore.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/SceneLookup.h"
#include "game/menus/DateReply.h"
#include "game/menus/UIManager.h"

namespace sg {
namespace {

constexpr const char* kNoInternet = "Error. Check internet connection!";

}  // namespace

void CoinsRewardInternet::OnCreate() { _url = GetEngine().settings.dateServiceUrl; }

void CoinsRewardInternet::OnStart() {
  Engine& engine = GetEngine();
  // This branch makes no reachability check; a failed request shows up as an error in the reply,
  // which Received logs.
  if (engine.Save().GetInt(save_keys::kFirstTime) != 1) {
    StartSequence(SaveTime());
  } else if (engine.Web().IsReachable(_url)) {
    StartSequence(CalculTime());
  } else {
    NoNetwork();
  }
}

void CoinsRewardInternet::NoNetwork() const {
  Log::Warning(kNoInternet);
  Log::Warning("date service " + _url + " cannot be reached (no network): the daily calendar waits until it can");
}

// Transition::LoadScene reads this key: once it is 0, a lost attempt loads the scene instead of
// retrying in place.
void CoinsRewardInternet::OnPause() { GetEngine().Save().SetInt(save_keys::kRetry, 0); }

void CoinsRewardInternet::OnResume() {
  if (!GetEngine().Web().IsReachable(_url)) NoNetwork();
}

void CoinsRewardInternet::SaveAfterReward() { StartSequence(SaveTime()); }

// The returned optional stays empty until the request completes. The callback and the calling
// sequence share ownership, so it lives until both have let go.
std::shared_ptr<std::optional<WebReply>> CoinsRewardInternet::Fetch() {
  Log::Info("connecting to php");
  auto reply = std::make_shared<std::optional<WebReply>>();
  // NOTE: the completion may come after this component is gone; it only writes the shared reply.
  GetEngine().Web().Get(_url, [reply](const WebReply& r) { *reply = r; });
  return reply;
}

WaitUntil CoinsRewardInternet::Arrival(const std::optional<WebReply>& reply) {
  // NOTE: with g++ 12, a lambda owning a shared_ptr made inside a co_await expression freed the reply
  // early (a use after free, seen in the tests). This one holds a plain pointer into the sequence's own
  // reply, which the sequence keeps alive for as long as the scheduler may ask.
  const std::optional<WebReply>* slot = &reply;
  return WaitUntil{[slot] { return slot->has_value(); }};
}

// Call it only after Arrival has finished waiting, since it dereferences the optional unchecked.
bool CoinsRewardInternet::Received(const std::optional<WebReply>& reply) const {
  if (!reply->error) return true;
  Log::Warning("Error");
  Log::Warning("date service " + _url + " gave no date (" + reply->errorText +
               "): the daily calendar waits until it answers");
  return false;
}

Sequence CoinsRewardInternet::SaveTime() {
  std::shared_ptr<std::optional<WebReply>> reply = Fetch();
  co_await Arrival(*reply);
  if (!Received(*reply)) co_return;
  Log::Info("SaveTime");
  if (!ReadReply((*reply)->body)) co_return;
  std::optional<int> day = ReadDay();
  if (!day) co_return;
  SaveStore& save = GetEngine().Save();
  startDaily = save.GetInt(save_keys::kStartDaily);
  currentDay = endDay = *day;
  // The day is saved here only on the first run. Later runs, such as the one from SaveAfterReward,
  // leave it alone, so that CalculTime can still see a new day and count it.
  if (startDaily == 0) {
    save.SetInt(save_keys::kCurrentDay, *day);
    save.SetInt(save_keys::kStartDaily, 1);
  }
  if (!ReadTime(currentTimeHours, currentTimeMinuts, currentTimeSecond, currentTimeTotal)) co_return;
  // Reached only when both date and time were read. After any earlier exit the flag keeps its old
  // value, so a first run that failed is repeated at the next start.
  save.SetInt(save_keys::kFirstTime, 1);
}

Sequence CoinsRewardInternet::CalculTime() {
  std::shared_ptr<std::optional<WebReply>> reply = Fetch();
  co_await Arrival(*reply);
  if (!Received(*reply) || !ReadReply((*reply)->body)) co_return;
  std::optional<int> day = ReadDay();
  if (!day) co_return;
  endDay = *day;
  Engine& engine = GetEngine();
  SaveStore& save = engine.Save();
  // Tests for a different day, not a later one, and adds one however large the gap: with 5 saved
  // and 9 in the reply, the count rises by 1.
  if (endDay != save.GetInt(save_keys::kCurrentDay)) {
    save.SetInt(save_keys::kCurrentDay, endDay);
    save.SetInt(save_keys::kDailyReward, save.GetInt(save_keys::kDailyReward) + 1);
    save.SetInt(save_keys::kDailyAlert, 1);
    if (UIManager* ui = OnMainCamera<UIManager>(engine)) ui->Refresh();
    Log::Info("sup");
  }
  // The new day is already saved at this point, so an unreadable time ends the sequence without
  // the same day being counted again at the next start.
  if (!ReadTime(endTimeHours, endTimeMinuts, endTimeSecond, endTimeTotal)) co_return;
  StartSequence(SaveTime());
}

// The raw body is kept before splitting because ReportBadReply quotes it when the split fails.
bool CoinsRewardInternet::ReadReply(const std::string& body) {
  Log::Info("got the php information");
  Log::Info("TimeData" + body);
  _timeData = body;
  std::string error;
  std::optional<DateReply::Halves> halves = DateReply::Split(body, error);
  if (!halves) {
    ReportBadReply(error);
    return false;
  }
  _currentDate = halves->date;
  _currentTime = halves->time;
  Log::Info("The date is : " + _currentDate);
  Log::Info("The time is : " + _currentTime);
  return true;
}

std::optional<int> CoinsRewardInternet::ReadDay() const {
  std::string error;
  std::optional<int> day = DateReply::DayNumber(_currentDate, error);
  if (!day) ReportBadReply(error);
  return day;
}

// The outputs are written only on success, so a bad time leaves the caller's fields as they were.
// The total is in seconds since midnight: 1:02:03 gives 3600 + 120 + 3 = 3723.
bool CoinsRewardInternet::ReadTime(float& hours, float& minutes, float& seconds, float& total) const {
  std::string error;
  std::optional<DateReply::TimeOfDay> time = DateReply::Time(_currentTime, error);
  if (!time) {
    ReportBadReply(error);
    return false;
  }
  hours = time->hours;
  minutes = time->minutes;
  seconds = time->seconds;
  total = hours * 3600.0f + minutes * 60.0f + seconds;
  return true;
}

void CoinsRewardInternet::ReportBadReply(const std::string& what) const {
  Log::Warning("date check stopped: the reply " + DateReply::Quote(_timeData) + " from " + _url + ": " + what);
}

SG_REGISTER_COMPONENT(CoinsRewardInternet, t) {
  t.Method("SaveTime", &CoinsRewardInternet::SaveTime);
  t.Method("CalculTime", &CoinsRewardInternet::CalculTime);
  t.Method("SaveAfterReward", &CoinsRewardInternet::SaveAfterReward);
}

}  // namespace sg
