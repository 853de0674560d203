// Fuzzes the date service's reply parser with any bytes: every step must answer (a value, or nothing
// with a reason) without a crash, a sanitizer report or a hang, and what it answers must hold together.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/menus/DateReply.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void CheckQuote(std::string_view text) {
  const std::string q = sg::DateReply::Quote(text);
  Require(q.size() >= 2 && q.front() == '"');
  Require(q.size() <= 2 + 60 * 4 + 3);
  for (char c : q) Require(c >= 0x20 && c < 0x7f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view reply(reinterpret_cast<const char*>(data), size);
  CheckQuote(reply);
  std::string error;
  auto halves = sg::DateReply::Split(reply, error);
  if (!halves) {
    Require(!error.empty() && reply.find('/') == std::string_view::npos);
    return 0;
  }
  Require(reply.substr(0, halves->date.size()) == halves->date);
  Require(reply.find(halves->time) != std::string_view::npos);
  Require(halves->date.find('/') == std::string::npos && halves->time.find('/') == std::string::npos);

  error.clear();
  if (auto day = sg::DateReply::DayNumber(halves->date, error)) {
    Require(halves->date.find('-') != std::string::npos);
  } else {
    Require(!error.empty());
  }
  error.clear();
  if (auto time = sg::DateReply::Time(halves->time, error)) {
    Require(std::isfinite(time->hours) && std::isfinite(time->minutes) && std::isfinite(time->seconds));
  } else {
    Require(!error.empty());
  }
  return 0;
}
