// The music: two bars of eighth notes each, a melody over a bass line with soft hi-hats, played in a loop.
// Every note ends inside the loop, so its end joins its start without a click. Quiet: the effects ride on
// top.
#include <array>

#include "tools/make_sounds/SoundRecipe.h"
#include "tools/make_sounds/Synth.h"

namespace sg {
namespace {

constexpr int kSteps = 16;  // eighth notes in two bars
constexpr int kRest = -1;

struct Loop {
  double bpm = 120.0;
  std::array<int, kSteps> melody{};    // MIDI notes, kRest for none
  std::array<int, kSteps / 2> bass{};  // one a beat
  Shape lead = Shape::Triangle;
  float leadLowpass = 0.0f;
  bool hats = true;
};

Wave Play(const Loop& loop) {
  const double step = 30.0 / loop.bpm;
  Wave w(step * kSteps);
  for (int i = 0; i < kSteps; ++i) {
    const double at = step * i;
    if (loop.melody[i] != kRest)
      Render(w, {.shape = loop.lead,
                 .start = at,
                 .length = step * 0.95,
                 .freq = Pitch(loop.melody[i]),
                 .gain = 0.2f,
                 .attack = 0.01,
                 .decay = 3,
                 .lowpass = loop.leadLowpass});
    if (loop.hats)
      Render(w, {.shape = Shape::Noise,
                 .start = at,
                 .length = 0.04,
                 .gain = i % 2 ? 0.05f : 0.08f,
                 .decay = 80,
                 .seed = static_cast<uint32_t>(101 + i)});
    if (i % 2 == 0)
      Render(w, {.shape = Shape::Sine,
                 .start = at,
                 .length = step * 1.9,
                 .freq = Pitch(loop.bass[i / 2]),
                 .gain = 0.3f,
                 .attack = 0.01,
                 .decay = 2});
  }
  return w;
}

Wave Beach() {
  return Play({.bpm = 132,
               .melody = {72, kRest, 76, 79, 76, kRest, 74, 72, 69, kRest, 72, 74, 76, 74, 72, kRest},
               .bass = {48, 48, 53, 53, 45, 45, 55, 55}});
}

Wave Egypt() {
  return Play({.bpm = 112,
               .melody = {64, 65, 68, 69, 71, 69, 68, 65, 64, kRest, 65, 64, 62, 64, kRest, kRest},
               .bass = {40, 40, 41, 41, 40, 40, 38, 40},
               .lead = Shape::Saw,
               .leadLowpass = 0.2f});
}

Wave Night() {
  return Play({.bpm = 96,
               .melody = {69, kRest, 72, kRest, 76, kRest, 74, 72, 71, kRest, 67, kRest, 69, kRest, kRest, kRest},
               .bass = {45, 45, 41, 41, 43, 43, 40, 40},
               .lead = Shape::Sine});
}

Wave Interlude() {
  return Play({.bpm = 84,
               .melody = {60, 64, 67, 71, 72, 71, 67, 64, 57, 60, 64, 67, 69, 67, 64, 60},
               .bass = {36, 36, 36, 36, 33, 33, 33, 33},
               .lead = Shape::Sine,
               .hats = false});
}

}  // namespace

std::vector<SoundRecipe> MusicRecipes() {
  return {{"MusicBeach", Beach}, {"MusicEgypt", Egypt}, {"MusicNight", Night}, {"MusicInterlude", Interlude}};
}

}  // namespace sg
