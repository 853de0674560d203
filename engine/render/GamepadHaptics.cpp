/*
 * Turns a haptic pulse into rumble on each open gamepad and, in the browser, into a vibration
 * pattern handed to JavaScript. Both tables are pure lookups by pulse kind, and Emit reads them
 * when a pulse fires. HandleEvent keeps the list of open pads that Emit walks, so a pad rumbles
 * only after its added event has been passed in.
 */
#include "engine/render/GamepadHaptics.h"

#include <algorithm>

#include <SDL.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

#include "engine/base/Log.h"

namespace sg {

GamepadHaptics::~GamepadHaptics() { CloseAll(); }

Rumble GamepadHaptics::PulseRumble(HapticPulse pulse) {
  switch (pulse) {
    case HapticPulse::Light:
      return {0.0f, 0.35f, 40};
    case HapticPulse::Medium:
      return {0.3f, 0.6f, 70};
    case HapticPulse::Heavy:
      return {0.8f, 0.8f, 110};
    case HapticPulse::Success:
      return {0.25f, 0.7f, 160};
    case HapticPulse::Warning:
      return {0.5f, 0.5f, 120};
    case HapticPulse::Failure:
      return {1.0f, 0.6f, 260};
  }
  // A pulse with no case above gets the default Rumble: both motors at zero for zero milliseconds.
  return {};
}

std::vector<int> GamepadHaptics::VibrationPattern(HapticPulse pulse) {
  switch (pulse) {
    case HapticPulse::Light:
      return {12};
    case HapticPulse::Medium:
      return {25};
    case HapticPulse::Heavy:
      return {50};
    case HapticPulse::Success:
      return {20, 60, 40};
    case HapticPulse::Warning:
      return {40, 80, 40};
    case HapticPulse::Failure:
      return {60, 60, 60, 60, 120};
  }
  return {};
}

#if defined(__EMSCRIPTEN__)
namespace {

// NOTE: browsers without vibration (desktops, iOS Safari) have no navigator.vibrate: nothing happens.
// clang-format off
EM_JS(void, Vibrate, (const int* pattern, int count), {
  if (typeof navigator === 'undefined' || !navigator.vibrate) return;
  const steps = [];
  for (let i = 0; i < count; ++i) steps.push(HEAP32[(pattern >> 2) + i]);
  navigator.vibrate(steps);
});
// clang-format on

}  // namespace
#endif

void GamepadHaptics::HandleEvent(const SDL_Event& e) {
  if (e.type == SDL_CONTROLLERDEVICEADDED) {
    if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
      pads_.push_back(pad);
      Log::Info(std::string("gamepad connected: ") + (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?"));
    }
  } else if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
    // In a removed event `which` is an instance id, while in an added event it is a device index,
    // hence the different lookups. A pad that was not opened here is left alone.
    SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which);
    auto it = std::find(pads_.begin(), pads_.end(), pad);
    if (pad && it != pads_.end()) {
      SDL_GameControllerClose(pad);
      pads_.erase(it);
    }
  }
}

// Clearing the list makes a second call do nothing, so the destructor makes no SDL calls after an
// earlier CloseAll.
void GamepadHaptics::CloseAll() {
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
  pads_.clear();
}

void GamepadHaptics::Emit(HapticPulse pulse) {
#if defined(__EMSCRIPTEN__)
  const std::vector<int> pattern = VibrationPattern(pulse);
  // The script copies the numbers out of the heap before it returns, so the local vector need not
  // outlive the call.
  Vibrate(pattern.data(), static_cast<int>(pattern.size()));
#endif
  const Rumble r = PulseRumble(pulse);
  for (SDL_GameController* pad : pads_) {
    // SDL takes motor strengths as 0..65535: Medium's high of 0.6 becomes 39321.
    SDL_GameControllerRumble(pad, static_cast<Uint16>(r.low * 65535.0f), static_cast<Uint16>(r.high * 65535.0f),
                             r.milliseconds);
  }
}

}  // namespace sg
