// Haptic feedback: six pulse kinds and the global on/off switch (off: every pulse is silent). The switch
// belongs to the engine's services, so it survives scene loads.
#pragma once

#include <vector>

namespace sg {

enum class HapticPulse { Light, Medium, Heavy, Success, Warning, Failure };

class Haptics {
 public:
  virtual ~Haptics() = default;
  void Pulse(HapticPulse pulse) {
    if (enabled) Emit(pulse);
  }
  bool enabled = true;

 protected:
  virtual void Emit(HapticPulse pulse) = 0;
};

// Records the pulses that were not silenced: for tests, and the engine's default.
class HapticsRecorder : public Haptics {
 public:
  std::vector<HapticPulse> pulses;

 protected:
  void Emit(HapticPulse pulse) override { pulses.push_back(pulse); }
};

}  // namespace sg
