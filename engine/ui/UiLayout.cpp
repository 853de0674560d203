/*
 * Takes a snapshot of the buttons and texts on the screen and writes it out as JSON. Of() places
 * the elements with the same walk the pointer pass uses, then turns each one's canvas box into
 * pixels counted from the top-left. ToJson() reads only the stored items, so a layout does not
 * follow later changes in the scene.
 */
#include "engine/ui/UiLayout.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasMapping.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace sg {

std::string ObjectPath(const SceneObject& object) {
  std::string path = object.name;
  for (const SceneObject* p = object.Parent(); p; p = p->Parent()) path = p->name + "/" + path;
  return path;
}

UiLayout UiLayout::Of(Engine& engine) {
  UiLayout layout;
  layout.screen = engine.screenSize;
  std::vector<UiPlacement> placements;
  UiSystem::CollectPlacements(engine, placements);
  const CanvasMapping mapping = CanvasMapping::ForScreen(engine.screenSize);
  for (const UiPlacement& p : placements) {
    const Button* button = p.object->GetComponent<Button>();
    const Text* text = button ? nullptr : p.object->GetComponent<Text>();
    // An object with both a Button and a Text counts as a button only. A disabled button is still
    // listed, with interactable false, while a disabled text is left out.
    if (!button && !(text && text->Enabled())) continue;
    const UiBox box = p.Bounds();
    const Vec2 low = mapping.ToScreen(box.min);
    const Vec2 high = mapping.ToScreen(box.max);
    UiLayoutItem item{ObjectPath(*p.object), button ? "button" : "text", text ? text->text : "",
                      button && button->Enabled() && button->interactable};
    item.left = low.x;
    // ToScreen counts y upwards, so the top edge is the distance from the screen's height down to
    // the box's upper edge: on a screen 1920 pixels high, high.y = 1800 gives top = 120.
    item.top = engine.screenSize.y - high.y;
    item.width = high.x - low.x;
    item.height = high.y - low.y;
    layout.items.push_back(std::move(item));
  }
  return layout;
}

std::string UiLayout::ToJson() const {
  nlohmann::json items = nlohmann::json::array();
  for (const UiLayoutItem& i : this->items)
    items.push_back({{"path", i.path},
                     {"kind", i.kind},
                     {"text", i.text},
                     {"interactable", i.interactable},
                     {"rect", {i.left, i.top, i.width, i.height}}});
  // NOTE: a text may hold any bytes a scene gave it; replacing bad UTF-8 keeps the report from throwing.
  return nlohmann::json{{"screen", {screen.x, screen.y}}, {"items", std::move(items)}}.dump(
      -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace sg
