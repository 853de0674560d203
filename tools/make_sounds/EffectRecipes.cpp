// The effects, drawn as a few notes each. Gains keep the loudest moment near 0.8 so that two effects at
// once do not clip much in the mixer.
#include <initializer_list>

#include "tools/make_sounds/SoundRecipe.h"
#include "tools/make_sounds/Synth.h"

namespace sg {
namespace {

// A short sine that falls from 1250 to 900 and fills the whole wave.
Wave Tap() {
  Wave w(0.07);
  // Designated initialisers must follow the order in which the fields are declared; fields left
  // out keep their defaults.
  Render(w, {.shape = Shape::Sine, .length = 0.07, .freq = 1250, .endFreq = 900, .gain = 0.6f, .decay = 45});
  return w;
}

// A rush of noise under a triangle tone that rises from 260 to 720, the climb being what suggests
// lifting off. The tone ends at 0.45 s and the noise carries the rest.
Wave TakeOff() {
  Wave w(0.6);
  Render(
      w,
      {.shape = Shape::Noise, .length = 0.6, .gain = 0.5f, .attack = 0.15, .decay = 3, .lowpass = 0.08f, .seed = 11});
  Render(w, {.shape = Shape::Triangle,
             .length = 0.45,
             .freq = 260,
             .endFreq = 720,
             .gain = 0.3f,
             .attack = 0.05,
             .decay = 4});
  return w;
}

Wave Flap() {
  Wave w(0.16);
  Render(w, {.shape = Shape::Noise,
             .length = 0.16,
             .gain = 0.55f,
             .attack = 0.02,
             .decay = 22,
             .lowpass = 0.12f,
             .seed = 23});
  return w;
}

Wave PoopRelease() {
  Wave w(0.2);
  Render(w, {.shape = Shape::Sine, .length = 0.2, .freq = 620, .endFreq = 180, .gain = 0.7f, .decay = 8});
  return w;
}

// Noise makes the spray, while a sine falling from 240 to 70 gives the first quarter second its
// weight.
Wave Splash() {
  Wave w(0.5);
  Render(
      w,
      {.shape = Shape::Noise, .length = 0.5, .gain = 0.6f, .attack = 0.005, .decay = 9, .lowpass = 0.35f, .seed = 37});
  Render(w, {.shape = Shape::Sine, .length = 0.25, .freq = 240, .endFreq = 70, .gain = 0.45f, .decay = 10});
  return w;
}

// The noise lasts only 0.08 s to mark the contact; the falling square tone continues to 0.18 s.
Wave Hit() {
  Wave w(0.22);
  Render(w, {.shape = Shape::Square, .length = 0.18, .freq = 170, .endFreq = 55, .gain = 0.35f, .decay = 14});
  Render(w, {.shape = Shape::Noise, .length = 0.08, .gain = 0.5f, .decay = 40, .lowpass = 0.5f, .seed = 41});
  return w;
}

// A cannon's boom: a dark burst over a falling thump.
Wave Shell() {
  Wave w(0.55);
  Render(
      w,
      {.shape = Shape::Noise, .length = 0.55, .gain = 0.6f, .attack = 0.002, .decay = 9, .lowpass = 0.07f, .seed = 71});
  Render(w, {.shape = Shape::Sine, .length = 0.35, .freq = 130, .endFreq = 38, .gain = 0.6f, .decay = 9});
  return w;
}

// A ring thrown: a swish, then a small bell as it flies.
Wave Ring() {
  Wave w(0.6);
  Render(
      w,
      {.shape = Shape::Noise, .length = 0.3, .gain = 0.35f, .attack = 0.08, .decay = 6, .lowpass = 0.15f, .seed = 83});
  // The two bell notes are seven semitones apart, a fifth. They start during the swish and end
  // with the wave: 0.12 + 0.48 = 0.6 s. Their gains of 0.2 each plus the swish's 0.35 add up to
  // 0.75 at most.
  for (double f : {Pitch(88), Pitch(95)})
    Render(w, {.shape = Shape::Sine, .start = 0.12, .length = 0.48, .freq = f, .gain = 0.2f, .decay = 7});
  return w;
}

// Two identical falling cries. The first ends at 0.28 s and the second starts at 0.32 s, leaving a
// short breath between them.
Wave Caw() {
  Wave w(0.62);
  for (double at : {0.0, 0.32})
    Render(w, {.shape = Shape::Saw,
               .start = at,
               .length = 0.28,
               .freq = 760,
               .endFreq = 520,
               .gain = 0.45f,
               .attack = 0.02,
               .decay = 3,
               .lowpass = 0.25f,
               .vibrato = 28});
  return w;
}

// Two notes back to back, the second five semitones higher and longer: 0.08 + 0.34 s fills the
// wave exactly.
Wave Coins() {
  Wave w(0.42);
  Render(w, {.shape = Shape::Square, .length = 0.08, .freq = Pitch(83), .gain = 0.3f});
  Render(w, {.shape = Shape::Square, .start = 0.08, .length = 0.34, .freq = Pitch(88), .gain = 0.3f, .decay = 6});
  return w;
}

// A rising arpeggio of `notes`, `step` seconds apart, the last held `hold` seconds.
Wave Arpeggio(std::initializer_list<int> notes, double step, double hold, Shape shape, float gain) {
  // `notes` must not be empty, because size() - 1 is unsigned and would wrap round. LevelUp's five
  // notes give 0.07 x 4 + 0.45 = 0.73 s.
  Wave w(step * static_cast<double>(notes.size() - 1) + hold);
  double at = 0.0;
  for (int midi : notes) {
    // The last note starts exactly `hold` before the end, and the half step of margin keeps
    // rounding in `at` from missing it. In LevelUp the limit is 0.28: the fourth note gives 0.21 +
    // 0.035 = 0.245 and the fifth 0.315.
    const bool last = at + step * 0.5 > w.Seconds() - hold;
    Render(w, {.shape = shape,
               .start = at,
               .length = last ? hold : step * 1.5,
               .freq = Pitch(midi),
               .gain = gain,
               .decay = last ? 4.0 : 10.0});
    at += step;
  }
  return w;
}

Wave LevelUp() { return Arpeggio({72, 76, 79, 84, 88}, 0.07, 0.45, Shape::Triangle, 0.6f); }

Wave Win() { return Arpeggio({60, 64, 67, 72, 76, 79, 84}, 0.09, 0.7, Shape::Square, 0.28f); }

// Three notes step down by semitones, 67, 66 and 65, and the last one starts at 64 and slides to
// 58. That 64 is written out, so it must follow if the starting note changes.
Wave Fail() {
  Wave w(1.1);
  int midi = 67;
  for (double at : {0.0, 0.22, 0.44})
    Render(w, {.shape = Shape::Triangle, .start = at, .length = 0.2, .freq = Pitch(midi--), .gain = 0.55f, .decay = 3});
  Render(w, {.shape = Shape::Triangle,
             .start = 0.66,
             .length = 0.44,
             .freq = Pitch(64),
             .endFreq = Pitch(58),
             .gain = 0.55f,
             .decay = 2,
             .vibrato = 6});
  return w;
}

Wave Lever() {
  Wave w(0.34);
  for (double at : {0.0, 0.07, 0.14})
    Render(
        w,
        {.shape = Shape::Noise, .start = at, .length = 0.04, .gain = 0.6f, .decay = 60, .lowpass = 0.6f, .seed = 53});
  Render(
      w,
      {.shape = Shape::Square, .start = 0.2, .length = 0.14, .freq = 110, .endFreq = 80, .gain = 0.35f, .decay = 20});
  return w;
}

// A low saw and dark noise grind together, both with slow attacks. The sine at 1.0 s is the
// closing thud, which overlaps the end of the noise and finishes with the wave at 1.4 s.
Wave Sarcophagus() {
  Wave w(1.4);
  Render(w, {.shape = Shape::Saw,
             .length = 1.4,
             .freq = 52,
             .endFreq = 44,
             .gain = 0.5f,
             .attack = 0.2,
             .decay = 1.2,
             .lowpass = 0.05f});
  Render(
      w,
      {.shape = Shape::Noise, .length = 1.2, .gain = 0.35f, .attack = 0.3, .decay = 1.5, .lowpass = 0.04f, .seed = 61});
  Render(w, {.shape = Shape::Sine, .start = 1.0, .length = 0.4, .freq = 65, .gain = 0.5f, .decay = 8});
  return w;
}

}  // namespace

// Entries hold the functions themselves, so building the list renders no sound. The recipes are
// local to this file, and an effect can be reached from outside only through its entry here.
std::vector<SoundRecipe> EffectRecipes() {
  return {{"Tap", Tap},
          {"TakeOff", TakeOff},
          {"Flap", Flap},
          {"PoopRelease", PoopRelease},
          {"Splash", Splash},
          {"Hit", Hit},
          {"Shell", Shell},
          {"Ring", Ring},
          {"Caw", Caw},
          {"Coins", Coins},
          {"LevelUp", LevelUp},
          {"Win", Win},
          {"Fail", Fail},
          {"Lever", Lever},
          {"Sarcophagus", Sarcophagus}};
}

}  // namespace sg
