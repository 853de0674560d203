// A behaviour attached to a SceneObject; the game's code is written as components.
//
// The engine calls the virtual moments below at fixed points of the frame (Engine.h gives the order):
//   OnCreate       once, when the object is first active (even for a disabled component), before any other
//   OnEnable       each time the component becomes enabled on an active object
//   OnStart        once, before the component's first frame, the first time it is enabled
//   OnPhysicsStep  every physics step            (enabled and started components)
//   OnFrame        every frame                   (enabled and started components)
//   OnAfterFrame   after every frame             (enabled and started components)
//   OnTrigger*/OnCollision*  physics contacts: reach every component of an active object, enabled or not
//   OnPointerDown/Drag/Up    the primary pointer over this object's collider (enabled components)
//   OnPause/OnResume         the app losing and regaining the foreground
//   OnGui          while drawing the immediate-mode GUI (only when a window exists)
//   OnDisable      when disabled or its object deactivated (paired with OnEnable)
//   OnDestroy      when destroyed or its scene discarded (only if OnCreate ran)
//   OnSceneChanged engine-internal: the object moved to another scene (physics moves bodies between worlds)
// Components are made by SceneObject::AddComponent or by the scene loader and live as long as their object.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

namespace sg {

class SceneObject;
class Scene;
class Transform;
class Engine;
struct FrameTime;
struct TypeInfo;
class Collider;    // engine/physics
struct Collision;  // engine/physics

class Component : public Tracked {
 public:
  virtual ~Component();
  Component& operator=(const Component&) = delete;

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnPhysicsStep() {}
  virtual void OnFrame() {}
  virtual void OnAfterFrame() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  virtual void OnPointerDown() {}
  virtual void OnPointerDrag() {}
  virtual void OnPointerUp() {}
  virtual void OnPause() {}
  virtual void OnResume() {}
  virtual void OnGui() {}
  virtual void OnSceneChanged(Scene& /*from*/) {}

  SceneObject& Object() const { return *object_; }
  Transform& GetTransform() const;
  Engine& GetEngine() const;
  const FrameTime& Time() const;
  const TypeInfo& Type() const { return *type_; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object active in the hierarchy: the moments that need it are being delivered.
  bool IsActiveAndEnabled() const { return live_; }

  template <class T>
  T* GetComponent() const;

  // Sequences of this component (see Sequence.h): one started here also ends when the component whose code
  // it runs is destroyed. Starting one on an inactive object logs a warning and drops it, returning a handle
  // that reads as not running. StopAllSequences stops the ones started here.
  SequenceHandle StartSequence(Sequence sequence);
  void StopSequence(SequenceHandle sequence);
  void StopAllSequences();
  bool IsRunning(SequenceHandle sequence) const;

  // Timers, in scaled seconds, checked once a frame after the sequences. A method is named as registered
  // with TypeRegistry and must take no argument. A repeating timer fires at most once a frame; a period of
  // 0 or less fires every frame. Timers end when the object is deactivated or destroyed, not on disable.
  void Invoke(std::string_view method, float delay);
  void Invoke(std::function<void()> callback, float delay);
  void InvokeRepeating(std::string_view method, float delay, float period);
  void InvokeRepeating(std::function<void()> callback, float delay, float period);
  // Cancels every timer of this component, or those calling one method.
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking(std::string_view method = {}) const;

 protected:
  Component() = default;
  // Copies keep the enabled flag only; the engine's bookkeeping starts fresh. Subclasses copy their fields.
  Component(const Component& other) : Tracked(other), enabled_(other.enabled_) {}

 private:
  friend class SceneObject;
  friend class Engine;
  friend class MomentList;

  void AddNamedTimer(std::string_view method, float delay, float period);  // period < 0: once

  SceneObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;        // OnCreate has run
  bool live_ = false;           // OnEnable has run without a matching OnDisable
  bool started_ = false;        // OnStart has run
  bool startQueued_ = false;    // waiting in the engine's start queue
  bool destroyed_ = false;      // OnDestroy has run
  size_t passIndex_ = 0;        // place in the engine's pass list
  uint64_t order_ = 0;          // making order, the order of every pass
  unsigned listedMoments_ = 0;  // MomentBits of the engine's moment lists that hold it (MomentList.h)
};

}  // namespace sg

#include "engine/core/SceneObject.h"
