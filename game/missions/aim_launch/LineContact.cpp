#include "game/missions/aim_launch/LineContact.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/people/PeopleScript.h"

namespace sg {
namespace {

constexpr int kMostTriggersPassed = 8;  // per segment: a ray re-cast past each trigger it lets through
constexpr float kPast = 1e-3f;          // metres a re-cast starts beyond the trigger it passed

// The launcher's own colliders, and those of earlier shots.
bool PassedThrough(const SceneObject* object, const LineShot& from) {
  const std::string copy = from.shot ? from.shot->name + "(Clone)" : std::string();
  for (; object; object = object->Parent())
    if (object == from.launcher || (!copy.empty() && object->name == copy)) return true;
  return false;
}

struct Contact {
  Vec3 point{0.0f};
  const SceneObject* object = nullptr;
};

// A trigger that stops the line within `reach` of a point.
std::optional<Contact> TriggerAround(Engine& engine, Vec3 point, const LineShot& from, const StopsAt& stopsAt) {
  for (Collider* c : OverlapSphere(engine, point, from.reach)) {
    const SceneObject& object = c->Object();
    if (c->isTrigger && !PassedThrough(&object, from) && stopsAt(object, true)) return Contact{point, &object};
  }
  return std::nullopt;
}

// The first contact between a and b that stops the line.
std::optional<Contact> ContactOn(Engine& engine, Vec3 a, Vec3 b, const LineShot& shot, const StopsAt& stopsAt) {
  Vec3 from = a;
  for (int pass = 0; pass < kMostTriggersPassed; ++pass) {
    const Vec3 way = b - from;
    const float length = glm::length(way);
    if (length < 1e-6f) return std::nullopt;
    RaycastHit hit;
    if (!Raycast(engine, from, way / length, length, hit)) return std::nullopt;
    const bool trigger = hit.collider && hit.collider->isTrigger;
    const bool own = PassedThrough(hit.object, shot);
    if (!own && hit.object && stopsAt(*hit.object, trigger)) return Contact{hit.point, hit.object};
    // NOTE: a trigger passed may sit inside one that stops the line (a model's around its person's), which
    // the ray, going on from inside it, would not see.
    if (std::optional<Contact> inside = TriggerAround(engine, hit.point, shot, stopsAt)) return inside;
    from = hit.point + (way / length) * kPast;
  }
  return std::nullopt;
}

}  // namespace

// NOTE: the person's own collider, not its model's: a hit is the contact PeopleScript hears, and a model's
// collider can stand out past it.
bool OnAPerson(const SceneObject& object) {
  const auto* person = object.GetComponent<PeopleScript>();
  return object.tag == "People" && person && !person->isCatch;
}

const SceneObject* CutAtFirstContact(Engine& engine, LineRenderer& line, const LineShot& from, const StopsAt& stopsAt) {
  const std::vector<Vec3> world = line.WorldPositions();
  for (size_t i = 1; i < world.size(); ++i) {
    std::optional<Contact> contact = ContactOn(engine, world[i - 1], world[i], from, stopsAt);
    if (!contact) contact = TriggerAround(engine, world[i], from, stopsAt);
    if (!contact) continue;
    const Vec3 at = contact->point;
    line.positions.resize(i + 1);
    line.positions[i] = line.useWorldSpace ? at : line.Object().transform.InverseTransformPoint(at);
    return contact->object;
  }
  return nullptr;
}

}  // namespace sg
