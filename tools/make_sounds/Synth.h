// The sound maker's one instrument: a note of a basic wave shape, its pitch sliding from `freq` to
// `endFreq`, shaped by a short attack, an exponential decay and a fade at its end (no clicks), mixed into a
// Wave. Noise is a fixed-seed generator, so every run makes the same samples.
//
//   Wave w(0.3);
//   Render(w, Note{.shape = Shape::Noise, .length = 0.3, .gain = 0.4f, .decay = 12, .lowpass = 0.1f});
#pragma once

#include <cstdint>

#include "tools/make_sounds/Wave.h"

namespace sg {

enum class Shape { Sine, Triangle, Square, Saw, Noise };

struct Note {
  Shape shape = Shape::Sine;
  double start = 0.0;     // seconds into the wave
  double length = 0.2;    // seconds; the note is cut at the wave's end
  double freq = 440.0;    // Hz (noise: ignored)
  double endFreq = 0.0;   // Hz reached at the end, sliding exponentially; 0: no slide
  float gain = 0.5f;      // peak amplitude
  double attack = 0.004;  // seconds of linear rise
  double decay = 0.0;     // per second, exponential; 0: held until the fade
  float lowpass = 0.0f;   // one-pole smoothing 0..1 (smaller = darker); 0: none
  double vibrato = 0.0;   // Hz of a pitch wobble of 3 %; 0: none
  uint32_t seed = 1;      // the noise's
};

void Render(Wave& wave, const Note& note);

// The frequency of MIDI note `midi` (69 = A4 = 440 Hz).
double Pitch(int midi);

}  // namespace sg
