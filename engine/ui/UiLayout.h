// Where the user interface is on the screen right now, as the engine itself places and draws it: every
// active button and text of every active canvas (UiSystem::CollectPlacements, CanvasMapping), for a test
// to press or check what the player sees rather than work it out again from the prefabs.
//
// Rectangles are screen pixels (the engine's screenSize, the drawable) with the origin at the top-left and
// y down, as a page or a screenshot counts; a turned element gives the box around its corners. The page
// maps them onto CSS pixels (web/page.js, window.seagull.layout()).
#pragma once

#include <string>
#include <vector>

#include "engine/math/MathTypes.h"

namespace sg {

class Engine;
class SceneObject;

struct UiLayoutItem {
  std::string path;           // object names from the scene's root down, '/' between them
  std::string kind;           // "button" or "text"
  std::string text;           // a text's words; empty for a button
  bool interactable = false;  // a button that takes presses now
  float left = 0.0f, top = 0.0f, width = 0.0f, height = 0.0f;
};

struct UiLayout {
  Vec2 screen{0.0f};                // the pixels the rectangles count in
  std::vector<UiLayoutItem> items;  // in drawing order, bottom first

  static UiLayout Of(Engine& engine);
  // {"screen":[w,h],"items":[{"path":..,"kind":..,"text":..,"interactable":..,"rect":[l,t,w,h]},..]}
  std::string ToJson() const;
};

// The names from the root down to `object`, joined by '/'.
std::string ObjectPath(const SceneObject& object);

}  // namespace sg
