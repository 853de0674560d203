/*
 * Implements the widget steps, passing null along instead of failing. Because ChildAt accepts and
 * returns null, calls can be nested, as in ChildAt(ChildAt(x, 2), 0), and the outer step simply
 * does nothing when a link is missing.
 */
#include "game/menus/MenuWidgets.h"

#include <charconv>

#include "engine/animation/AnimationController.h"
#include "engine/core/Log.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace sg::menu {

SceneObject* ChildAt(SceneObject* object, int index) {
  return object && index >= 0 && index < object->ChildCount() ? object->Child(index) : nullptr;
}

void Show(SceneObject* object, bool show) {
  if (object) object->SetActive(show);
}

void SetText(SceneObject* object, const std::string& text) {
  // Hands a null Text on to the overload below, which ignores it.
  SetText(object ? object->GetComponent<Text>() : nullptr, text);
}

void SetText(Text* text, const std::string& value) {
  if (text) text->text = value;
}

void SetInteractable(SceneObject* object, bool interactable) {
  if (Button* button = object ? object->GetComponent<Button>() : nullptr) button->interactable = interactable;
}

void PlayState(SceneObject* object, std::string_view state) {
  // A null object is passed over silently; an object without a controller gets a warning.
  if (!object) return;
  if (AnimationController* anim = object->GetComponent<AnimationController>()) {
    anim->Play(state);
  } else {
    Log::Warning(object->name + " has no AnimationController to play " + std::string(state));
  }
}

void PlayEffect(SceneObject* object) {
  if (ParticleSystem* effect = object ? object->GetComponentInChildren<ParticleSystem>() : nullptr) effect->Play();
}

std::optional<int> NumberFromName(const SceneObject& object, std::string_view what) {
  const std::string& name = object.name;
  int number = 0;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
  // The whole name must be the number: "3" gives 3, while "3 (1)" stops short of the end, "+3"
  // does not parse, and "-1" parses but is refused as negative.
  if (name.empty() || ec != std::errc() || end != name.data() + name.size() || number < 0) {
    Log::Warning(std::string(what) + " on \"" + name + "\": the object's name must be its number (0, 1, 2, ...); "
                 "the button stays locked");
    return std::nullopt;
  }
  return number;
}

}  // namespace sg::menu
