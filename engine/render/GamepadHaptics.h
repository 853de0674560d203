// Haptic pulses: every connected gamepad rumbles, with a strength and length by pulse kind (PulseRumble);
// in the browser the phone also vibrates (navigator.vibrate, VibrationPattern), where the browser can.
// Without either a pulse does nothing. The on/off switch (the menu's vibration toggle) stays the base class's.
//
// The gamepads are opened and closed as SDL reports them (HandleEvent), and all closed by CloseAll, which
// must run before SDL shuts down; a closed GamepadHaptics stays usable and silent.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/services/Haptics.h"

union SDL_Event;
struct _SDL_GameController;

namespace sg {

struct Rumble {
  float low = 0.0f;   // low-frequency (heavy) motor, 0..1
  float high = 0.0f;  // high-frequency (light) motor, 0..1
  uint32_t milliseconds = 0;
};

class GamepadHaptics : public Haptics {
 public:
  GamepadHaptics() = default;
  ~GamepadHaptics() override;
  GamepadHaptics(const GamepadHaptics&) = delete;
  GamepadHaptics& operator=(const GamepadHaptics&) = delete;

  static Rumble PulseRumble(HapticPulse pulse);
  // navigator.vibrate's pattern for a pulse: milliseconds on, off, on, ...
  static std::vector<int> VibrationPattern(HapticPulse pulse);

  // Opens added gamepads and closes removed ones; other events are ignored.
  void HandleEvent(const SDL_Event& event);
  void CloseAll();
  int GamepadCount() const { return static_cast<int>(pads_.size()); }

 protected:
  void Emit(HapticPulse pulse) override;

 private:
  std::vector<_SDL_GameController*> pads_;
};

}  // namespace sg
