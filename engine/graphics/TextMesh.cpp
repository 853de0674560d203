/*
 * Registers the component's scene fields and turns its anchor name into a pivot. One parser serves
 * both the check at creation and the later lookup, so the two agree on which names are unknown.
 */
#include "engine/graphics/TextMesh.h"

#include <optional>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"

namespace sg {

SG_REGISTER_COMPONENT(TextMesh, t) {
  t.Field("text", &TextMesh::text);
  t.Field("color", &TextMesh::color);
  t.Field("characterSize", &TextMesh::characterSize);
  t.Field("anchor", &TextMesh::anchor);
}

namespace {

// Splits at the first dash, row before column: "upper-left" gives (0, 1). Both halves must match
// exactly, case included, so "left-upper" gives nullopt.
std::optional<Vec2> ParseAnchor(std::string_view anchor) {
  const size_t dash = anchor.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const std::string_view row = anchor.substr(0, dash), column = anchor.substr(dash + 1);
  Vec2 pivot;
  if (column == "left")
    pivot.x = 0.0f;
  else if (column == "center")
    pivot.x = 0.5f;
  else if (column == "right")
    pivot.x = 1.0f;
  else
    return std::nullopt;
  if (row == "lower")
    pivot.y = 0.0f;
  else if (row == "middle")
    pivot.y = 0.5f;
  else if (row == "upper")
    pivot.y = 1.0f;
  else
    return std::nullopt;
  return pivot;
}

}  // namespace

// Parses anew on each call, so a changed anchor counts from the next call, though a bad one is
// then replaced silently.
Vec2 TextMesh::AnchorPivot() const { return ParseAnchor(anchor).value_or(Vec2(0.5f, 0.5f)); }

void TextMesh::OnCreate() {
  if (!ParseAnchor(anchor)) {
    Log::Warning("TextMesh on \"" + Object().name + "\": unknown anchor \"" + anchor + "\"; using middle-center");
  }
}

}  // namespace sg
