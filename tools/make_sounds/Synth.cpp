/*
 * Adds notes to a wave one sample at a time. For each sample Render takes the raw shape from
 * Oscillator, moves the phase on by FrequencyAt, optionally smooths the value and scales it by the
 * gain and Envelope. Notes are summed into what the wave holds, so overlapping ones mix and can
 * pass -1..1 here.
 */
#include "tools/make_sounds/Synth.h"

#include <algorithm>
#include <cmath>

namespace sg {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kFade = 0.01;  // seconds of fade at a note's end

double Oscillator(Shape shape, double phase, uint32_t& noise) {
  const double p = phase - std::floor(phase);
  switch (shape) {
    case Shape::Sine:
      return std::sin(kTwoPi * p);
    case Shape::Triangle:
      return 1.0 - 4.0 * std::abs(p - 0.5);
    case Shape::Square:
      return p < 0.5 ? 1.0 : -1.0;
    case Shape::Saw:
      return 2.0 * p - 1.0;
    case Shape::Noise:
      // Xorshift: a zero state would stay zero for good, which is why Render replaces a seed of 0
      // by 1.
      noise ^= noise << 13;
      noise ^= noise >> 17;
      noise ^= noise << 5;
      return static_cast<double>(noise) / 2147483648.0 - 1.0;
  }
  return 0.0;
}

double Envelope(const Note& n, double t) {
  const double rise = n.attack > 0.0 ? std::min(1.0, t / n.attack) : 1.0;
  const double fall = n.decay > 0.0 ? std::exp(-n.decay * t) : 1.0;
  const double fade = std::clamp((n.length - t) / kFade, 0.0, 1.0);
  return rise * fall * fade;
}

double FrequencyAt(const Note& n, double t) {
  // The slide is even in pitch: from 400 Hz to 100 Hz, the halfway point is 200 Hz.
  double f = n.endFreq > 0.0 ? n.freq * std::pow(n.endFreq / n.freq, t / n.length) : n.freq;
  if (n.vibrato > 0.0) f *= 1.0 + 0.03 * std::sin(kTwoPi * n.vibrato * t);
  return f;
}

}  // namespace

void Render(Wave& wave, const Note& n) {
  std::vector<float>& out = wave.Samples();
  const size_t first = static_cast<size_t>(std::lround(n.start * Wave::kRate));
  const size_t count = static_cast<size_t>(std::lround(n.length * Wave::kRate));
  uint32_t noise = n.seed ? n.seed : 1;
  double phase = 0.0, smooth = 0.0;
  for (size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / Wave::kRate;
    double x = Oscillator(n.shape, phase, noise);
    // Summing small phase steps keeps the waveform unbroken while the frequency changes.
    phase += FrequencyAt(n, t) / Wave::kRate;
    if (n.lowpass > 0.0f) x = smooth += n.lowpass * (x - smooth);
    out[first + i] += static_cast<float>(x * n.gain * Envelope(n, t));
  }
}

double Pitch(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

}  // namespace sg
