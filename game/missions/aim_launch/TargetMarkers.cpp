/*
 * Goes through every object tagged "People", counts those whose PeopleScript is not flat and
 * parents a copy of the marker template to each.
 */
#include "game/missions/aim_launch/TargetMarkers.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/common/TemplateCopy.h"
#include "game/people/PeopleScript.h"

namespace sg {
namespace {

float ScaleFor(const SceneObject& person, const MarkerRule& rule) {
  if (!rule.byFirstChildHeight) return rule.factor;
  const SceneObject* first = person.Child(0);
  if (!first) {
    Log::Warning(person.name + ": no first child to size its target marker by; the marker keeps its size");
    return rule.factor;
  }
  return rule.factor * first->transform.localScale.y;
}

}  // namespace

int MarkTargets(Engine& engine, const SceneObject* arrow, const MarkerRule& rule) {
  int count = 0;
  for (SceneObject* person : engine.FindAllWithTag("People")) {
    const auto* script = person->GetComponent<PeopleScript>();
    if (!script || script->isFlat) continue;
    // Counted before the copy is made, so a failed copy still leaves its person in the total.
    ++count;
    SceneObject* marker = SpawnShown(engine, arrow, person->transform.Position(), kQuatIdentity, person);
    if (!marker) continue;
    marker->transform.localPosition = rule.localPosition;
    marker->transform.SetLocalEulerAngles(Vec3(0.0f));
    // Multiplies the scale the copy came with: factor 3 and a first child 0.5 high make the marker
    // 1.5 times its template size.
    marker->transform.localScale *= ScaleFor(*person, rule);
  }
  return count;
}

}  // namespace sg
