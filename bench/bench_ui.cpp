// User-interface costs per frame: the pointer pass over a menu-sized canvas while a finger drags (a hit
// test every frame), and the contact pass of a strip of sliding marks over a ring.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCircleCollider.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

SceneObject& AddElement(Scene& scene, SceneObject& parent, const std::string& name, Vec2 size, Vec2 position) {
  SceneObject& o = scene.CreateObject(name, &parent);
  o.AddComponent<UiRect>().size = size;
  o.transform.localPosition = Vec3(position, 0.0f);
  return o;
}

// 8 panels of 12 buttons, each button with an image and a text label: 201 elements.
void BuildMenu(Scene& scene) {
  SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  for (int p = 0; p < 8; ++p) {
    SceneObject& panel = AddElement(scene, canvas, "Panel", {1000, 1800}, {0, 0});
    panel.AddComponent<Image>();
    for (int b = 0; b < 12; ++b) {
      SceneObject& button = AddElement(scene, panel, "Button", {200, 100}, {-300 + 60.0f * b, -800 + 140.0f * b});
      button.AddComponent<Image>();
      button.AddComponent<Button>();
      AddElement(scene, button, "Label", {180, 80}, {0, 0}).AddComponent<Text>();
    }
  }
}

void BM_UiPointerPassWhileDragging(benchmark::State& state) {
  TestGame game;
  BuildMenu(game.ActiveScene());
  game.RunFrames(1);
  UiSystem ui(game.engine);
  PointerState& pointer = game.engine.input.pointer;
  pointer = {true, true, false, {540, 960}};
  ui.Run();
  pointer.down = false;
  float x = 0.0f;
  for (auto _ : state) {
    x = x > 1000.0f ? 0.0f : x + 7.0f;
    pointer.position = {x, 960};
    ui.Run();
  }
}
BENCHMARK(BM_UiPointerPassWhileDragging)->Unit(benchmark::kMicrosecond);

// 30 marks of radius 30 spread along a strip, sliding over a ring of radius 50.
void BM_UiContactPassOf30Marks(benchmark::State& state) {
  TestGame game;
  Scene& scene = game.ActiveScene();
  SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  SceneObject& strip = AddElement(scene, canvas, "Strip", {1080, 200}, {0, 0});
  AddElement(scene, strip, "Rond", {100, 100}, {0, 0}).AddComponent<UiCircleCollider>().radius = 50;
  for (int i = 0; i < 30; ++i)
    AddElement(scene, strip, "Mark", {60, 60}, {-600 + 40.0f * i, 0}).AddComponent<UiCircleCollider>().radius = 30;
  game.RunFrames(1);
  UiSystem ui(game.engine);
  for (auto _ : state) {
    for (int i = 0; i < strip.ChildCount(); ++i) {
      Vec3& p = strip.Child(i)->transform.localPosition;
      if (i > 0) p.x = p.x < -600.0f ? 600.0f : p.x - 3.0f;
    }
    ui.Run();
  }
}
BENCHMARK(BM_UiContactPassOf30Marks)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sg

BENCHMARK_MAIN();
