/*
 * Drives the game loop and decides when a component hears each of its moments. RefreshMoments
 * compares the enabled and active flags with live_, sends creation, enable and disable, and queues
 * a first start. RunStarts empties that queue and lists the component for the per-frame passes,
 * which call only what is live and started. Teardown marks a component destroyed, after which
 * RefreshMoments ignores it. Loading and copying build under a MomentHold and refresh the finished
 * result once the hold has ended. Destroys and requested loads wait for EndOfFrame, so objects
 * stay in place while the passes walk them.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

#include "engine/base/Log.h"

namespace sg {

Engine::Engine(uint64_t seed) : random(seed), sequences_(time), timers_(time) {
  // Both scenes exist from here on, so ActiveScene and ForEachScene dereference them without a
  // null test. No physics factory is installed yet, so they have no world until SetPhysicsFactory
  // gives them one.
  active_ = MakeScene("Untitled");
  persistent_ = MakeScene("Persistent");
}

Engine::~Engine() {
  // Members die in reverse order of declaration, which would take sequences_, timers_ and the
  // default services before the scenes. Discarding the scenes here lets OnDisable and OnDestroy
  // run while those still exist.
  for (auto& s : extraScenes_) DiscardScene(s);
  DiscardScene(active_);
  DiscardScene(persistent_);
}

// ---------------------------------------------------------------------------------------------- the frame

void Engine::RunFrame(double realSeconds) {
  assert(!inFrame_ && "RunFrame called from inside a frame");
  inFrame_ = true;
  // 1. time and input
  const double real = std::clamp(realSeconds, 0.0, FrameTime::kMaxFrameSeconds);
  // A negative time scale counts as 0, so scaled time can stand still but not run backwards. At
  // scale 0.5 a frame of 0.02 real seconds adds 0.01 to time and to the physics accumulator.
  const double scale = std::max(0.0f, time.timeScale);
  ++time.frameCount;
  time.unscaledDeltaTime = static_cast<float>(real);
  time.deltaTime = static_cast<float>(real * scale);
  time.unscaledTime += real;
  time.time += real * scale;
  if (inputBackend_) inputBackend_->Poll(input);
  web_->Poll();
  // 2.
  RunStarts();
  // 3.
  physicsAccumulator_ += real * scale;
  PhysicsPass();
  // 4.
  PointerPass();
  // 5.
  MomentPass(frameList_, &Component::OnFrame);
  // 6.
  sequences_.ResumeFramePass();
  timers_.RunDue();
  // 7.
  MomentPass(afterFrameList_, &Component::OnAfterFrame);
  // 8.
  if (renderer_) {
    ComponentPass(&Component::OnGui);
    renderer_(*this);
  }
  // 9.
  EndOfFrame();
  inFrame_ = false;
}

void Engine::RunStarts() {
  // NOTE: index walk, since OnStart may enable components that must start in this same step.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    // The queue holds handles, so a component destroyed while waiting resolves to null and is
    // skipped.
    Component* c = startQueue_[i].Get();
    if (!c) continue;
    // Cleared before the live_ test: a component disabled while waiting drops out here, and
    // RefreshMoments can queue it again when it is next enabled.
    c->startQueued_ = false;
    if (c->started_ || !c->live_) continue;
    // Set before OnStart, so a component that disables and re-enables itself there is listed again
    // rather than started twice.
    c->started_ = true;
    ListForMoments(*c);
    c->OnStart();
  }
  startQueue_.clear();
}

// Turns the accumulated scaled time into whole fixed steps and carries the rest over. With a step
// of 0.02 s, an accumulator at 0.05 runs two steps and keeps 0.01 for the next frame.
void Engine::PhysicsPass() {
  const double step = time.fixedDeltaTime;
  // A step of zero or less would never bring the accumulator below the loop's limit.
  if (step <= 0.0) return;
  const float frameDelta = time.deltaTime;
  // NOTE: the tolerance keeps steps from being lost to rounding (three 1/60 s frames hold 2.5 steps).
  while (physicsAccumulator_ + 1e-9 >= step) {
    physicsAccumulator_ -= step;
    ++time.physicsStepCount;
    time.inPhysicsStep = true;
    // Code that reads deltaTime during a step, in OnPhysicsStep or in a resumed sequence, sees the
    // fixed step; the frame's own value is put back after each step.
    time.deltaTime = time.fixedDeltaTime;
    MomentPass(physicsStepList_, &Component::OnPhysicsStep);
    if (autoPhysics && active_->Physics()) active_->Physics()->Step(time.fixedDeltaTime);
    ForEachScene([](Scene& s) {
      if (s.Physics()) s.Physics()->DispatchEvents();
    });
    sequences_.ResumePhysicsPass();
    time.inPhysicsStep = false;
    time.deltaTime = frameDelta;
  }
}

// The object hit on the down edge is kept in pressed_, and drag and up go to that object wherever
// the pointer is by then. A press over nothing empties pressed_, so no drag or up follows. The
// frame of the press sends no drag, but a down and an up in one frame are both delivered. If the
// object is destroyed in between, the handle gives null and the rest is dropped.
void Engine::PointerPass() {
  if (uiPointerHandler_) uiPointerHandler_(*this);
  const PointerState& p = input.pointer;
  if (p.down) {
    SceneObject* hit = pointerPicker_ ? pointerPicker_(*this, p.position) : nullptr;
    pressed_ = hit;
    if (hit) SendToEnabled(*hit, &Component::OnPointerDown);
  } else if (p.held) {
    if (SceneObject* o = pressed_.Get()) SendToEnabled(*o, &Component::OnPointerDrag);
  }
  if (p.up) {
    if (SceneObject* o = pressed_.Get()) SendToEnabled(*o, &Component::OnPointerUp);
    pressed_.Reset();
  }
}

void Engine::SendToEnabled(SceneObject& object, void (Component::*moment)()) {
  if (!object.live_) return;
  // The size is read each turn because a moment may attach components to this object.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.live_) (c.*moment)();
  }
}

void Engine::SendTrigger(SceneObject& object, ContactPhase phase, Collider& other) {
  // The object is tested before each component, so a moment that deactivates it silences the
  // components after it.
  for (size_t i = 0; i < object.components_.size() && object.live_; ++i) {
    Component& c = *object.components_[i];
    switch (phase) {
      case ContactPhase::Enter:
        c.OnTriggerEnter(other);
        break;
      case ContactPhase::Stay:
        c.OnTriggerStay(other);
        break;
      case ContactPhase::Exit:
        c.OnTriggerExit(other);
        break;
    }
  }
}

void Engine::SendCollision(SceneObject& object, ContactPhase phase, const Collision& collision) {
  for (size_t i = 0; i < object.components_.size() && object.live_; ++i) {
    Component& c = *object.components_[i];
    switch (phase) {
      case ContactPhase::Enter:
        c.OnCollisionEnter(collision);
        break;
      case ContactPhase::Stay:
        c.OnCollisionStay(collision);
        break;
      case ContactPhase::Exit:
        c.OnCollisionExit(collision);
        break;
    }
  }
}

// UnregisterComponent leaves a null in passList_ instead of erasing, so indices do not shift under
// this walk; EndOfFrame closes the gaps.
template <class F>
void Engine::ComponentPass(F&& moment) {
  // Components made during the pass are appended and so wait for the next pass.
  const size_t n = passList_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = passList_[i];
    if (c && c->live_ && c->started_) (c->*moment)();
  }
}

template <class F>
void Engine::MomentPass(MomentList& list, F&& moment) {
  // NOTE: components made during the pass have not started, so none of them is listed yet.
  list.ForEach([&moment](Component& c) {
    // A component disabled earlier in the frame may still be on the list, so its state is tested
    // at its turn.
    if (c.live_ && c.started_) (c.*moment)();
  });
}

void Engine::ListForMoments(Component& c) {
  for (MomentList* list : {&physicsStepList_, &frameList_, &afterFrameList_}) list->Join(c);
}

void Engine::NoteIdle(const Component& c) {
  for (MomentList* list : {&physicsStepList_, &frameList_, &afterFrameList_}) list->NoteIdle(c);
}

// The order matters: sequences resume while objects due for destruction still exist, and the lists
// are compacted once destroys and the load have made their gaps. The commit comes last, so
// whatever OnDisable and OnDestroy write to the save goes out with this frame.
void Engine::EndOfFrame() {
  sequences_.ResumeEndOfFramePass();
  RunDestroys();
  DoPendingLoad();
  sequences_.Compact();
  if (passNulls_ > 0) {
    std::erase(passList_, nullptr);
    // Slots move when nulls are erased: in [A, null, C], C goes from 2 to 1. UnregisterComponent
    // finds a component by passIndex_, so each index must be rewritten.
    for (size_t i = 0; i < passList_.size(); ++i) passList_[i]->passIndex_ = i;
    passNulls_ = 0;
  }
  for (MomentList* list : {&physicsStepList_, &frameList_, &afterFrameList_}) list->Compact();
  CommitFrame();
}

void Engine::SetPaused(bool paused) {
  ComponentPass(paused ? &Component::OnPause : &Component::OnResume);
  // The commit follows the pass, so what components store in OnPause is included.
  if (paused) CommitFrame();
}

void Engine::CommitFrame() { CommitTogether(*analytics_, *save_); }

// -------------------------------------------------------------------------------------------- moments

void Engine::RegisterComponent(Component& component) {
  // order_ is a running number that is not reissued, while passIndex_ is a position that changes
  // on compaction.
  component.order_ = componentsMade_++;
  component.passIndex_ = passList_.size();
  passList_.push_back(&component);
}

void Engine::UnregisterComponent(Component& component) {
  if (component.passIndex_ < passList_.size() && passList_[component.passIndex_] == &component) {
    passList_[component.passIndex_] = nullptr;
    ++passNulls_;
  }
  for (MomentList* list : {&physicsStepList_, &frameList_, &afterFrameList_}) list->Remove(component);
}

// Acts only on a difference between the wanted state and live_, so repeated calls send nothing
// new. Enabling, disabling and enabling again before RunStarts gives OnEnable, OnDisable,
// OnEnable, but one queue entry and one OnStart, because startQueued_ is still set.
void Engine::RefreshMoments(Component& c) {
  if (MomentsHeld() || c.destroyed_ || c.object_->tornDown_) return;
  if (c.object_->live_ && !c.created_) {
    c.created_ = true;
    c.OnCreate();
  }
  // Worked out after OnCreate, which may itself have disabled the component or deactivated its
  // object.
  const bool want = c.enabled_ && c.object_->live_;
  if (want && !c.live_) {
    c.live_ = true;
    if (c.started_) ListForMoments(c);
    c.OnEnable();
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      startQueue_.emplace_back(&c);
    }
  } else if (!want && c.live_) {
    // Cleared before OnDisable, so a refresh triggered from inside that moment does not send it
    // again.
    c.live_ = false;
    NoteIdle(c);
    c.OnDisable();
  }
}

void Engine::RefreshMoments(SceneObject& o) {
  if (MomentsHeld() || o.tornDown_) return;
  const bool now = o.ActiveInHierarchy();
  if (now && !o.live_) {
    o.live_ = true;
    // Every component hears of its creation before any is enabled.
    for (size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      if (!c.created_) {
        c.created_ = true;
        c.OnCreate();
      }
    }
  } else if (!now && o.live_) {
    o.live_ = false;
    // Deactivating the object stops its components' sequences and timers. Disabling a single
    // component, in the other overload, leaves them alone.
    StopObjectTimeline(o);
  }
  for (size_t i = 0; i < o.components_.size(); ++i) RefreshMoments(*o.components_[i]);
  // NOTE: a moment may reparent or destroy children; walk handles taken before.
  std::vector<Handle<SceneObject>> children;
  children.reserve(o.children_.size());
  for (auto& child : o.children_) children.emplace_back(child.get());
  for (auto& h : children)
    if (SceneObject* child = h.Get(); child && child->parent_ == &o) RefreshMoments(*child);
}

void Engine::StopObjectTimeline(SceneObject& o) {
  for (auto& c : o.components_) {
    sequences_.StopAll(*c);
    timers_.Cancel(*c);
  }
}

// --------------------------------------------------------------------------------------------- scenes

std::unique_ptr<Scene> Engine::MakeScene(std::string name) {
  std::unique_ptr<Scene> scene(new Scene(*this, std::move(name)));
  if (physicsFactory_) scene->physics_ = physicsFactory_(*scene);
  return scene;
}

void Engine::SetPhysicsFactory(PhysicsFactory factory) {
  physicsFactory_ = std::move(factory);
  // Scenes made before the factory was installed get their world here; a scene that already has
  // one keeps it.
  ForEachScene([this](Scene& s) {
    if (!s.physics_ && physicsFactory_) s.physics_ = physicsFactory_(s);
  });
}

// The order of visits, active, persistent, then run-time scenes, decides which match Find and
// FindWithTag return.
void Engine::ForEachScene(const std::function<void(Scene&)>& visit) const {
  visit(*active_);
  visit(*persistent_);
  for (size_t i = 0; i < extraScenes_.size(); ++i) visit(*extraScenes_[i]);
}

void Engine::LoadScene(std::string name) { pendingLoad_ = std::move(name); }

std::string Engine::LoadSceneNow(const std::string& name) {
  // NOTE: inside a frame the discarded scene's components may be on the call stack; LoadScene waits.
  assert(!inFrame_ && "LoadSceneNow inside a frame: use LoadScene");
  return LoadNow(name);
}

void Engine::SetSceneLoader(SceneLoader loader, bool buildsAlike) {
  sceneLoader_ = std::move(loader);
  loaderBuildsAlike_ = buildsAlike;
  // Names built by the previous loader say nothing about what the new one can build.
  builtScenes_.clear();
}

// A name not yet built is built beside the running scene, which is discarded only after success.
// Once built by a loader that builds alike, the same name goes through ReloadInPlace.
std::string Engine::LoadNow(const std::string& name) {
  if (!sceneLoader_) return "cannot load scene \"" + name + "\": no scene loader is installed";
  if (loaderBuildsAlike_ && builtScenes_.count(name)) return ReloadInPlace(name);
  std::unique_ptr<Scene> fresh = MakeScene(name);
  std::string error;
  {
    // The hold must end before CreateActiveRoots, since RefreshMoments returns at once while
    // moments are held.
    MomentHold hold(*this);
    error = sceneLoader_(*this, name, *fresh);
  }
  if (!error.empty()) {
    // The half-built scene never ran a moment; the running scene stays as it was.
    fresh.reset();
    return error;
  }
  builtScenes_.insert(name);
  for (auto& s : extraScenes_) DiscardScene(s);
  extraScenes_.clear();
  DiscardScene(active_);
  // The new scene becomes the active one before its creation moments run, so they find it through
  // ActiveScene.
  active_ = std::move(fresh);
  CreateActiveRoots();
  return {};
}

void Engine::CreateActiveRoots() {
  // Creation moments may add, move or destroy roots, so the walk uses handles and not roots_
  // itself.
  std::vector<Handle<SceneObject>> roots;
  for (auto& r : active_->roots_) roots.emplace_back(r.get());
  for (auto& h : roots)
    if (SceneObject* r = h.Get()) RefreshMoments(*r);
}

// The running scene's teardown moments run before the new objects exist, as they would after: nothing
// of the new scene runs or can be found until the build is done.
// NOTE: should the trusted loader fail after all, the engine is left on an empty scene of that name.
std::string Engine::ReloadInPlace(const std::string& name) {
  for (auto& s : extraScenes_) DiscardScene(s);
  extraScenes_.clear();
  DiscardScene(active_);
  active_ = MakeScene(name);
  std::string error;
  {
    MomentHold hold(*this);
    error = sceneLoader_(*this, name, *active_);
  }
  if (!error.empty()) {
    active_ = MakeScene(name);
    return error;
  }
  CreateActiveRoots();
  return {};
}

void Engine::DoPendingLoad() {
  if (pendingLoad_.empty()) return;
  // The request is emptied before the load, so a LoadScene call from a moment run by this load
  // survives until the next end of frame.
  const std::string name = std::exchange(pendingLoad_, {});
  // NOTE: not logged here: whoever runs the frames reports it, once (the app prints it and exits 2).
  std::string error = LoadNow(name);
  // The first failure is kept; later ones do not replace it.
  if (!error.empty() && fatalError_.empty()) fatalError_ = std::move(error);
}

// Tears down every root before freeing anything, so OnDestroy can still reach other objects of the
// scene. The pointer is null afterwards.
void Engine::DiscardScene(std::unique_ptr<Scene>& scene) {
  if (!scene) return;
  std::vector<Handle<SceneObject>> roots;
  for (auto& r : scene->roots_) roots.emplace_back(r.get());
  for (auto& h : roots)
    if (SceneObject* r = h.Get()) TeardownSubtree(*r);
  scene.reset();
}

Scene& Engine::CreateScene(std::string name) {
  extraScenes_.push_back(MakeScene(std::move(name)));
  return *extraScenes_.back();
}

void Engine::MoveToScene(SceneObject& object, Scene& scene) {
  if (object.parent_) object.SetParent(nullptr, true);
  if (object.scene_ == &scene) return;
  // Ownership passes from the old place to the new scene's roots_. The object itself stays at the
  // same address, so references to it remain good.
  std::unique_ptr<SceneObject> self = object.Detach();
  scene.roots_.push_back(std::move(self));
  object.SetSceneRecursive(scene);
}

void Engine::MarkPersistent(SceneObject& object) {
  // The whole tree moves: marking a grandchild keeps its grandparent and siblings too.
  SceneObject* root = &object;
  while (root->parent_) root = root->parent_;
  MoveToScene(*root, *persistent_);
}

// -------------------------------------------------------------------------------------------- objects

SceneObject* Engine::Find(std::string_view name) const {
  SceneObject* hit = nullptr;
  // ForEachScene cannot stop early, so the test on hit preserves the first match.
  ForEachScene([&](Scene& s) {
    if (!hit) hit = s.Find(name);
  });
  return hit;
}

SceneObject* Engine::FindWithTag(std::string_view tag) const {
  SceneObject* hit = nullptr;
  ForEachScene([&](Scene& s) {
    if (!hit) hit = s.FindWithTag(tag);
  });
  return hit;
}

std::vector<SceneObject*> Engine::FindAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  ForEachScene([&](Scene& s) { s.FindAllWithTag(tag, out); });
  return out;
}

SceneObject& Engine::CopyTree(const SceneObject& src, Scene& scene, SceneObject* parent, CopyMap& map) {
  SceneObject& dst = scene.CreateObject(src.name, parent);
  // Objects and components share one map, keyed by the original's handle slot, which
  // RemapReferences uses once the whole tree is copied.
  map[src.Id().index] = dst.Id();
  dst.tag = src.tag;
  dst.layer = src.layer;
  dst.transform.localPosition = src.transform.localPosition;
  dst.transform.localRotation = src.transform.localRotation;
  dst.transform.localScale = src.transform.localScale;
  if (!src.ActiveSelf()) dst.SetActive(false);
  for (int i = 0; i < src.ComponentCount(); ++i) {
    const Component& c = src.ComponentAt(i);
    // A skipped component gets no map entry, so references to it in the copy keep pointing at the
    // original.
    if (!c.Type().clone) {
      Log::Error("copying \"" + src.name + "\": component " + c.Type().name + " cannot be copied; skipped");
      continue;
    }
    std::unique_ptr<Component> copy = c.Type().clone(c);
    map[c.Id().index] = copy->Id();
    dst.AttachComponent(std::move(copy), c.Type());
  }
  for (int i = 0; i < src.ChildCount(); ++i) CopyTree(*src.Child(i), scene, &dst, map);
  return dst;
}

namespace {

void Remap(HandleId& id, const std::unordered_map<uint32_t, HandleId>& map) {
  // The map knows only slot numbers. A stale id whose slot now belongs to a copied object would
  // match by number alone, so ids that no longer resolve are left as they are.
  if (!HandleTable::Resolve(id)) return;
  auto it = map.find(id.index);
  if (it != map.end()) id = it->second;
}

void RemapReferences(SceneObject& o, const std::unordered_map<uint32_t, HandleId>& map) {
  for (int i = 0; i < o.ComponentCount(); ++i) {
    Component& c = o.ComponentAt(i);
    for (const FieldInfo& f : c.Type().fields) {
      // Only fields that hold handles are touched, either the single value or each list element;
      // targets outside the copied subtree are not in the map and stay shared.
      if (!f.handleId) continue;
      void* field = f.address(c);
      if (!f.isList) {
        Remap(f.handleId(field), map);
        continue;
      }
      for (size_t k = 0, n = f.listSize(field); k < n; ++k) Remap(f.handleId(f.listAt(field, k)), map);
    }
  }
  for (int i = 0; i < o.ChildCount(); ++i) RemapReferences(*o.Child(i), map);
}

}  // namespace

// References are remapped after the full copy, because a parent's field may name a child that is
// copied later. If an outer hold is in force, the final refresh does nothing and is left to
// whoever holds it.
SceneObject& Engine::Instantiate(const SceneObject& original, SceneObject* parent) {
  SceneObject* copy;
  {
    MomentHold hold(*this);
    CopyMap map;
    copy = &CopyTree(original, parent ? parent->GetScene() : *active_, parent, map);
    copy->name = original.name + "(Clone)";
    RemapReferences(*copy, map);
  }
  RefreshMoments(*copy);
  return *copy;
}

SceneObject& Engine::Instantiate(const SceneObject& original, Vec3 position, Quat rotation, SceneObject* parent) {
  SceneObject* copy;
  {
    // This hold makes the inner Instantiate's refresh return at once, so OnCreate and OnEnable
    // first run with the position and rotation already set.
    MomentHold hold(*this);
    copy = &Instantiate(original, parent);
    copy->transform.SetPosition(position);
    copy->transform.SetRotation(rotation);
  }
  RefreshMoments(*copy);
  return *copy;
}

void Engine::Destroy(SceneObject* object, float delay) {
  if (!object) return;
  object->destroyPending_ = true;
  // Due times are in scaled time: a delay of 0.5 asked at time 10 falls due at 10.5, and waits
  // while the time scale is 0. A negative delay counts as none.
  destroys_.push_back({object, nullptr, time.time + std::max(0.0f, delay)});
}

void Engine::Destroy(Component* component, float delay) {
  if (!component) return;
  destroys_.push_back({nullptr, component, time.time + std::max(0.0f, delay)});
}

void Engine::RunDestroys() {
  std::vector<PendingDestroy> later;
  // NOTE: index walk; OnDestroy may ask for more destroys, handled in this same pass when due.
  for (size_t i = 0; i < destroys_.size(); ++i) {
    // Copied, because a destroy requested from OnDestroy can reallocate destroys_. An entry whose
    // target went earlier, for instance with its parent, resolves to null and does nothing.
    const PendingDestroy d = destroys_[i];
    if (d.due > time.time + 1e-6) {
      later.push_back(d);
      continue;
    }
    if (SceneObject* o = d.object.Get()) DestroyNow(*o);
    if (Component* c = d.component.Get()) DestroyNow(*c);
  }
  destroys_ = std::move(later);
}

// OnDestroy goes only to a component that heard OnCreate, and once: destroyed_ is set before the
// call, so a nested teardown does not repeat it. Sequences and timers end afterwards, which also
// catches those begun in OnDestroy.
void Engine::Teardown(Component& c) {
  if (c.live_) {
    c.live_ = false;
    NoteIdle(c);
    c.OnDisable();
  }
  const bool heardCreation = c.created_ && !c.destroyed_;
  c.destroyed_ = true;
  if (heardCreation) c.OnDestroy();
  sequences_.EndWith(c);
  timers_.Cancel(c);
}

void Engine::TeardownSubtree(SceneObject& o) {
  o.destroyPending_ = true;
  // Set before any moment runs, so RefreshMoments ignores this object and nothing on it can be
  // enabled again. Memory is not freed here.
  o.tornDown_ = true;
  o.live_ = false;
  for (size_t i = 0; i < o.components_.size(); ++i) Teardown(*o.components_[i]);
  for (size_t i = 0; i < o.children_.size(); ++i) TeardownSubtree(*o.children_[i]);
}

void Engine::DestroyNow(SceneObject& object) {
  // Detach returns the owning pointer and nobody keeps it, which is what frees the subtree.
  Handle<SceneObject> h(&object);
  TeardownSubtree(object);
  // An OnDestroy may itself have destroyed the object (through its scene); only delete what is left.
  if (SceneObject* o = h.Get()) o->Detach();
}

void Engine::DestroyNow(Component& component) {
  Handle<Component> h(&component);
  Teardown(component);
  Component* c = h.Get();
  if (!c) return;
  // The object's list owns the component, so erasing its entry deletes it.
  auto& list = c->object_->components_;
  std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
}

// A null member leaves the current service in place, so a later call changes only what it names
// and does not bring a default back.
void Engine::SetServices(const Services& services) {
  if (services.save) save_ = services.save;
  if (services.analytics) analytics_ = services.analytics;
  if (services.haptics) haptics_ = services.haptics;
  if (services.web) web_ = services.web;
  if (services.sound) sound_ = services.sound;
}

}  // namespace sg
