// The engine: scenes, the frame, time, random numbers, input and the services, for one running game.
//
// One frame (RunFrame), in this order and nowhere else:
//   1. input is polled (pointer and key edges hold for this frame), the web fetch is polled;
//   2. pending OnStart moments run (also of components enabled during this step);
//   3. physics: while the accumulated scaled time holds a fixed step: OnPhysicsStep of enabled components,
//      the active scene's world steps (when autoPhysics is on), trigger and collision moments of every
//      world, then sequences waiting for a physics step;
//   4. the user interface's pointer events, then pointer down / drag / up over objects (the picker casts
//      from the main camera onto colliders);
//   5. OnFrame of enabled components;
//   6. sequences waiting a frame, seconds or a condition; then timers;
//   7. OnAfterFrame of enabled components;
//   8. render (OnGui moments first), when a renderer is installed;
//   9. sequences waiting for the end of the frame; deferred destroys; a pending scene load; the save commit.
// A component added during a pass joins the passes from the next one. Components run in the order they
// were made. Scaled time = real time (capped at 1/3 s) x time scale.
//
// Scenes: the active one (LoadScene by name at the end of the frame), a persistent one (MarkPersistent)
// and run-time ones (CreateScene; their physics worlds step only when code asks). A load discards every
// object and run-time scene but the persistent objects; time scale, autoPhysics, the haptics switch and the
// services (the sound with its music and switches among them) stay.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/FrameTime.h"
#include "engine/core/MomentList.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SequenceScheduler.h"
#include "engine/core/TimerList.h"
#include "engine/core/TypeInfo.h"
#include "engine/input/InputState.h"
#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"
#include "engine/services/MemorySaveStore.h"
#include "engine/services/Settings.h"
#include "engine/services/Sound.h"
#include "engine/services/WebFetch.h"

namespace sg {

enum class ContactPhase { Enter, Stay, Exit };

// Services used by the game. Null members keep the engine's in-memory defaults. Not owned.
struct Services {
  SaveStore* save = nullptr;
  Analytics* analytics = nullptr;
  Haptics* haptics = nullptr;
  WebFetch* web = nullptr;
  Sound* sound = nullptr;
};

// Builds the named scene's objects into `into` (which is empty). Returns an error message, empty on success.
using SceneLoader = std::function<std::string(Engine& engine, const std::string& name, Scene& into)>;
using PhysicsFactory = std::function<std::unique_ptr<ScenePhysics>(Scene& scene)>;
// The object under a screen point, or null: a ray from the main camera onto colliders.
using PointerPicker = std::function<SceneObject*(Engine& engine, Vec2 screen)>;
using FrameRenderer = std::function<void(Engine& engine)>;
// The user interface's share of the pointer pass: runs first in step 4, before the 3D pointer moments.
using UiPointerHandler = std::function<void(Engine& engine)>;

class Engine {
 public:
  explicit Engine(uint64_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  FrameTime time;
  Random random;
  InputState input;
  bool autoPhysics = true;            // global automatic stepping of the active scene's world
  Vec2 screenSize{1080.0f, 1920.0f};  // pixels
  Settings settings;                  // settings.json and the command line's overrides

  // ---- frame
  void RunFrame(double realSeconds);
  // Pause and resume moments (the window losing and regaining focus); pausing commits the save.
  void SetPaused(bool paused);

  // ---- scenes
  Scene& ActiveScene() { return *active_; }
  Scene& PersistentScene() { return *persistent_; }
  // Loads at the end of this frame; the last request of a frame wins.
  void LoadScene(std::string name);
  // Loads at once, outside any frame (start-up, tests). Returns an error message, empty on success.
  std::string LoadSceneNow(const std::string& name);
  // A run-time scene with a physics world of its own, stepped only when asked. Valid until the next load.
  Scene& CreateScene(std::string name);
  // Moves a root object (it is unparented first) and its subtree into another scene.
  void MoveToScene(SceneObject& object, Scene& scene);
  // Keeps the object's root across scene loads.
  void MarkPersistent(SceneObject& object);
  // Non-empty after a scene load failed; the app stops with this message (exit 2). It is not logged: the
  // caller reports it.
  const std::string& FatalError() const { return fatalError_; }

  // ---- objects, over the active, persistent and run-time scenes (active objects only)
  SceneObject* Find(std::string_view name) const;
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
  // Copies the subtree with every component and field; references into the subtree point at the copies;
  // the copy's name is the original's + "(Clone)". It goes under `parent`, else into the active scene.
  SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
  SceneObject& Instantiate(const SceneObject& original, Vec3 position, Quat rotation, SceneObject* parent = nullptr);
  // Destroys at the end of this frame, or the first end of frame after `delay` scaled seconds.
  void Destroy(SceneObject* object, float delay = 0.0f);
  void Destroy(Component* component, float delay = 0.0f);

  // ---- physics moments, for engine/physics: every component of an active object hears them, enabled or
  // not (missions filter by the day's mission); an inactive object hears nothing.
  void SendTrigger(SceneObject& object, ContactPhase phase, Collider& other);
  void SendCollision(SceneObject& object, ContactPhase phase, const Collision& collision);

  // ---- services and hooks
  void SetServices(const Services& services);
  SaveStore& Save() const { return *save_; }
  Analytics& GetAnalytics() const { return *analytics_; }
  Haptics& GetHaptics() const { return *haptics_; }
  WebFetch& Web() const { return *web_; }
  Sound& GetSound() const { return *sound_; }
  SequenceScheduler& Sequences() { return sequences_; }
  TimerList& Timers() { return timers_; }
  void SetInputBackend(InputBackend* backend) { inputBackend_ = backend; }
  InputBackend* GetInputBackend() const { return inputBackend_; }
  // `buildsAlike`: the loader builds a name the same way every time (SceneLibrary keeps its files), so a
  // name it built once cannot fail again. The engine then frees the running scene before building such a
  // name once more: a reload holds one scene at its peak, not two. A loader that may fail on a name it
  // built before (tests that swap files) leaves it false; then a failed load keeps the running scene.
  void SetSceneLoader(SceneLoader loader, bool buildsAlike = false);
  // Installing a factory gives every scene made afterwards a world (make it before loading scenes).
  void SetPhysicsFactory(PhysicsFactory factory);
  void SetPointerPicker(PointerPicker picker) { pointerPicker_ = std::move(picker); }
  void SetUiPointerHandler(UiPointerHandler handler) { uiPointerHandler_ = std::move(handler); }
  void SetRenderer(FrameRenderer renderer) { renderer_ = std::move(renderer); }
  bool HasRenderer() const { return static_cast<bool>(renderer_); }
  // What a layer above keeps for this engine alone (the user interface's live canvases): one T per
  // engine, made on first use, destroyed with the engine after its scenes (so their moments still reach
  // it). T is default-constructible.
  template <class T>
  T& Local();

  // ---- used by SceneObject and the scene loader
  // While held, new objects and components get no moments; release runs them for what is active.
  class MomentHold {
   public:
    explicit MomentHold(Engine& e) : e_(e) { ++e_.momentHolds_; }
    ~MomentHold() { --e_.momentHolds_; }
    MomentHold(const MomentHold&) = delete;
    MomentHold& operator=(const MomentHold&) = delete;

   private:
    Engine& e_;
  };
  bool MomentsHeld() const { return momentHolds_ > 0; }
  // Brings the subtree's moments in line with its active flags (creation, enable, disable).
  void RefreshMoments(SceneObject& object);
  void RefreshMoments(Component& component);
  void RegisterComponent(Component& component);
  void UnregisterComponent(Component& component);

 private:
  struct PendingDestroy {
    Handle<SceneObject> object;
    Handle<Component> component;
    double due = 0.0;
  };

  std::unique_ptr<Scene> MakeScene(std::string name);
  std::string LoadNow(const std::string& name);
  std::string ReloadInPlace(const std::string& name);
  void CreateActiveRoots();  // the creation moments of a freshly built active scene
  void RunStarts();
  void PhysicsPass();
  void PointerPass();
  // Every component, enabled and started (moments without a list: OnGui, OnPause, OnResume).
  template <class F>
  void ComponentPass(F&& moment);
  // The components of a moment's list that are enabled and started at their turn.
  template <class F>
  void MomentPass(MomentList& list, F&& moment);
  // Lists the component for each per-frame moment its type has work in (it is now enabled and started).
  void ListForMoments(Component& component);
  // The component stopped being enabled: its lists drop it between frames.
  void NoteIdle(const Component& component);
  void EndOfFrame();
  void RunDestroys();
  // Writes the frame's analytics events, then commits the save store with the log's length (Analytics.h).
  void CommitFrame();
  void DestroyNow(SceneObject& object);
  void DestroyNow(Component& component);
  void Teardown(Component& component);
  void TeardownSubtree(SceneObject& object);
  void StopObjectTimeline(SceneObject& object);
  using CopyMap = std::unordered_map<uint32_t, HandleId>;  // original's slot -> the copy
  SceneObject& CopyTree(const SceneObject& source, Scene& scene, SceneObject* parent, CopyMap& map);
  void DiscardScene(std::unique_ptr<Scene>& scene);
  void DoPendingLoad();
  void ForEachScene(const std::function<void(Scene&)>& visit) const;
  void SendToEnabled(SceneObject& object, void (Component::*moment)());

  std::unordered_map<std::type_index, std::shared_ptr<void>> locals_;  // before the scenes: outlives them
  std::unique_ptr<Scene> active_, persistent_;
  std::vector<std::unique_ptr<Scene>> extraScenes_;
  std::vector<Component*> passList_;  // every component, in making order; null where destroyed
  size_t passNulls_ = 0;
  uint64_t componentsMade_ = 0;
  MomentList physicsStepList_{kPhysicsStepMoment};
  MomentList frameList_{kFrameMoment};
  MomentList afterFrameList_{kAfterFrameMoment};
  std::vector<Handle<Component>> startQueue_;
  std::vector<PendingDestroy> destroys_;
  SequenceScheduler sequences_;
  TimerList timers_;
  double physicsAccumulator_ = 0.0;
  std::string pendingLoad_;
  std::string fatalError_;
  int momentHolds_ = 0;
  bool inFrame_ = false;
  Handle<SceneObject> pressed_;  // object that took the pointer down

  MemorySaveStore defaultSave_;
  AnalyticsRecorder defaultAnalytics_;
  HapticsRecorder defaultHaptics_;
  FakeWebFetch defaultWeb_;
  SoundRecorder defaultSound_;
  SaveStore* save_ = &defaultSave_;
  Analytics* analytics_ = &defaultAnalytics_;
  Haptics* haptics_ = &defaultHaptics_;
  WebFetch* web_ = &defaultWeb_;
  Sound* sound_ = &defaultSound_;

  InputBackend* inputBackend_ = nullptr;
  SceneLoader sceneLoader_;
  bool loaderBuildsAlike_ = false;
  std::set<std::string, std::less<>> builtScenes_;  // names the installed loader has built
  PhysicsFactory physicsFactory_;
  PointerPicker pointerPicker_;
  UiPointerHandler uiPointerHandler_;
  FrameRenderer renderer_;
};

template <class T>
T& Engine::Local() {
  std::shared_ptr<void>& slot = locals_[std::type_index(typeid(T))];
  if (!slot) slot = std::make_shared<T>();
  return *static_cast<T*>(slot.get());
}

}  // namespace sg
