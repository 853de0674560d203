// Small builders for the physics tests: objects with colliders and bodies, and a probe that notes every
// contact moment its object hears.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace sg::physics_test {

// Notes "<object>: <Moment> <other object>" for every contact moment, and keeps the last collision.
class ContactProbe : public Component {
 public:
  std::vector<std::string>* log = nullptr;
  Collision lastCollision;
  uint64_t lastStep = 0;  // physicsStepCount when the last moment arrived

  void OnTriggerEnter(Collider& o) override { Note("TriggerEnter", o); }
  void OnTriggerStay(Collider& o) override { Note("TriggerStay", o); }
  void OnTriggerExit(Collider& o) override { Note("TriggerExit", o); }
  void OnCollisionEnter(const Collision& c) override { NoteCollision("CollisionEnter", c); }
  void OnCollisionStay(const Collision& c) override { NoteCollision("CollisionStay", c); }
  void OnCollisionExit(const Collision& c) override { NoteCollision("CollisionExit", c); }

 private:
  void Note(const char* moment, Collider& other) {
    lastStep = GetEngine().time.physicsStepCount;
    if (log) log->push_back(Object().name + ": " + moment + " " + other.Object().name);
  }
  void NoteCollision(const char* moment, const Collision& c) {
    lastCollision = c;
    Note(moment, *c.collider);
  }
};

inline SceneObject& MakeBox(Scene& scene, const std::string& name, Vec3 position, Vec3 size, bool trigger = false,
                            SceneObject* parent = nullptr) {
  SceneObject& o = scene.CreateObject(name, parent);
  o.transform.localPosition = position;
  auto& box = o.AddComponent<BoxCollider>();
  box.size = size;
  box.isTrigger = trigger;
  return o;
}

inline SceneObject& MakeBall(Scene& scene, const std::string& name, Vec3 position, float radius, bool trigger = false) {
  SceneObject& o = scene.CreateObject(name);
  o.transform.localPosition = position;
  auto& sphere = o.AddComponent<SphereCollider>();
  sphere.radius = radius;
  sphere.isTrigger = trigger;
  return o;
}

inline RigidBody& AddBody(SceneObject& o, bool gravity = true, bool kinematic = false) {
  auto& rb = o.AddComponent<RigidBody>();
  rb.useGravity = gravity;
  rb.isKinematic = kinematic;
  return rb;
}

inline ContactProbe& AddProbe(SceneObject& o, std::vector<std::string>& log) {
  auto& p = o.AddComponent<ContactProbe>();
  p.log = &log;
  return p;
}

// Merges runs of the same line: {"a", "a", "b"} -> {"a x2", "b"}.
inline std::vector<std::string> Runs(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (size_t i = 0; i < lines.size();) {
    size_t j = i;
    while (j < lines.size() && lines[j] == lines[i]) ++j;
    out.push_back(j - i == 1 ? lines[i] : lines[i] + " x" + std::to_string(j - i));
    i = j;
  }
  return out;
}

}  // namespace sg::physics_test
