// What the three aim-and-launch missions (ThrowPoopGame, CanonGame, SavePeopleGame) share: a launcher
// aimed by dragging on an unseen joystick, a projectile launched from a template, a preview line simulated
// in a private physics world, and every eligible person marked and counted as a target. Each mission
// derives from it with its own parameters (LaunchSetup) and its own flow around them: what fires a shot,
// what counts a hit, what wins.
//
// Moments, as every launch mission has them:
//   at start (first enabled, i.e. staged): automatic physics stepping off, the preview world made, the
//     camera rig placed at the mission's marker, the launcher found, the targets marked and counted;
//   every physics step: the scene's own world is stepped here (automatic stepping is off);
//   every frame: the line holder kept on the aimed object (where it is a separate object), then, while
//     the mission runs, the aim, and what a lifted finger does;
//   StartLevel (the press of start): running, the panel up, the unseen joystick, the launcher put at its
//     initial aim (the start button's own release reaches the aim in that frame: it is the first release,
//     and it must find the initial aim there), the first preview, the mission's own start, the tutorial.
// Why the staged mission places the rig itself: in an immediate start (a retry, the next day) the
// controller parks the rig at (32, 15, -5.93) after staging; the mission's start runs after that, so a
// first play of the day still opens on the mission's own view.
// The tutorial is one overlay (Tuto[0]) shown for the first 1.5 s of a play, until a play with it is won
// (OverlayTutorial.h); shots are allowed meanwhile. Its key holds 0 never shown, 1 shown, 2 or more done.
// Drags add up, but the aim stays within aimLimit of its initial angles: turned further, the launcher
// would throw behind the player, and the line would end somewhere a person cannot make sense of.
// The line is the shot: it ends where the shot would first touch the scene (the ground, a roof, a
// person: LineContact.h) and turns green when the shot it shows would reach a target; whenever the aim
// turns, the preview is taken again from the aim as it now stands
// (a line computed once and turned with the launcher would miss, since the launch counts the rotation
// twice). What the player is told, found by name under the HUD (the parent of `UI`): "Panel/Counter/Text" the
// hits so far over the targets ("2/4"), "Panel/Missed" flashed for a second when a shot came down on
// nobody, and "Restart", the HUD's way out of an attempt, shown while the mission runs.
// NOTE: the component starts disabled in the scene: being enabled is what staging the mission means.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/MathTypes.h"
#include "engine/services/SaveKey.h"
#include "game/missions/aim_launch/LaunchRule.h"
#include "game/missions/aim_launch/PreviewWorld.h"
#include "game/missions/aim_launch/TargetMarkers.h"
#include "game/missions/common/OverlayTutorial.h"

namespace sg {

class Joystick;
class LineRenderer;

// The parameters that tell the three missions apart.
struct LaunchSetup {
  const char* previewScene;  // name of the preview world's scene
  const SaveKey& tutoKey;    // the tutorial stage's save key
  const char* cameraMarker;  // where the camera rig is placed at the start
  float fieldOfView = 0.0f;  // the main camera's field of view from the start; 0 leaves it
  LaunchRule rule;
  bool previewShowsFirstChild = false;
  MarkerRule marker;
  Vec3 initialAim{0.0f};        // lastDir before the first drag
  Vec2 aimRange{30.0f, 30.0f};  // degrees the launcher turns at full tilt: (yaw, about its z axis)
  float aimLimit = 60.0f;       // degrees the aim may stray from initialAim, each way, about each axis
};

class LaunchMission : public Component {
 public:
  static constexpr Color kOnTargetColour{0.3f, 1.0f, 0.42f, 1.0f};  // the line of a shot that will hit
  static constexpr float kMissedShown = 1.0f;                       // seconds "Missed" stays up
  static constexpr float kTutorialShown = 1.5f;                     // seconds the tutorial overlay stays up

  // Scene-set.
  std::vector<Handle<SceneObject>> Tuto;  // tutorial overlays; only the first is used
  Handle<SceneObject> Arrow;              // marker template, named "ArrowButtomRed" (copies get "(Clone)")
  Handle<Joystick> variableJoystick;      // the aim's joystick; it is shown at the start, unseen
  int maxIterations = 0;                  // preview steps, and points of the line
  Handle<SceneObject> UI;                 // the mission's panel: up while it runs
  // State.
  bool isStart = false;    // running: the aim is read only while it is set
  bool canShoot = false;   // shots may be fired; set at the start and while the finger is down
  bool firstTime = false;  // the first release after the start has been spent (missions throwing on release)
  Vec3 lastDir{0.0f};      // aim angles when the current drag began, or the last drag ended
  int totalPeople = 0;     // targets not yet reached
  Handle<LineRenderer> lineRenderer;
  PreviewWorld preview;  // currentScene, predictionScene, dummy and the obstacle copies

  // The press of start (GameController::StartGame).
  void StartLevel();
  // Recomputes the preview line from the launcher's angles now.
  void predict();

  void OnStart() override;
  void OnPhysicsStep() override;
  void OnFrame() override;

  // Degrees the launcher turns at full tilt of the stick: (yaw, about its z axis).
  Vec2 AimRange() const { return setup_.aimRange; }

  // Registers the shared fields and methods on a mission type.
  template <class T>
  static void RegisterShared(TypeBuilder<T>& t);

 protected:
  explicit LaunchMission(const LaunchSetup& setup) : lastDir(setup.initialAim), setup_(setup) {}
  LaunchMission(const LaunchMission&) = default;

  // The mission's objects, found at the start: the aimed object, the projectile template, the line.
  virtual void FindLauncher() = 0;
  virtual SceneObject* Aimed() const = 0;
  virtual SceneObject* ProjectileTemplate() const = 0;
  // After the targets are marked (throw-poop copies the obstacles here).
  virtual void AfterStart() {}
  // StartLevel's own step, after the first preview (the preview refresh, the automatic fire).
  virtual void StartOwnFlow() {}
  // Every frame before the aim: where the line holder is its own object, it is kept on the aimed object
  // (its place and angles).
  void KeepLineOnLauncher();
  // The line holder of the missions whose line is an object of its own, "LineRendrer"; a warning naming
  // `path` (what the line previews) when the scene has none.
  void FindLineHolder(const std::string& path);
  // A target was reached: the counter goes one up.
  void CountHit();
  // A shot came down on nobody: "Missed" flashes.
  void SayMissed();
  // Follows a shot until it is gone (a hit takes it away, or a splash) or has come down, and says
  // "Missed" when no target was reached by then; a missed shot is cleared away a moment later unless the
  // mission keeps it (KeepsMissedShots).
  Sequence WatchShot(Handle<SceneObject> shot);
  int Hits() const { return hits_; }
  // Whether the line, ended at `stoppedBy` (null: it met nothing) at `end`, shows a shot that reaches a
  // target: by default when it ends on a person not yet hit.
  virtual bool EndsOnTarget(const SceneObject* stoppedBy, Vec3 end);
  // Whether a collider the line meets ends it (LineContact.h): by default anything solid, and the people.
  virtual bool StopsLine(const SceneObject& object, bool trigger) const;
  // A shot that came down reached its target (the ring a swimmer holds); false for shots a hit takes away.
  virtual bool HeldByTarget(const SceneObject& /*shot*/) const { return false; }
  virtual bool KeepsMissedShots() const { return false; }
  // The finger went up while the mission runs.
  virtual void Released() {}
  // One throw, for the missions that throw on release.
  virtual Sequence ShootE();

  // The release rule of the missions that throw on release: the first release after the start throws
  // nothing, every later one throws when canShoot.
  void ThrowOnRelease();
  // The last target is reached: input stops and the panel goes.
  void StopPlaying();
  // The praise popup of UIManager (a random word).
  void SpawnPerfect();
  void FinishGame(bool win);
  const LaunchSetup& Setup() const { return setup_; }

 private:
  OverlayTutorial Tutorial() const;
  void PlaceCamera();
  void ShowCounter();
  float ShotReach(const SceneObject& projectile) const;
  SceneObject* Hud(const char* path) const;
  Sequence FlashMissed();
  // Holds the aimed object's angles within aimLimit of the initial aim.
  void KeepAimInLimits(SceneObject& aimed) const;
  // Takes the preview again when the aim has turned since the last one.
  void FollowAim();
  LaunchSetup setup_;
  int targets_ = 0;   // the targets counted at the start
  Color lineColour_;  // the line's own colour, kept while it shows a miss
  int hits_ = 0;
  double lastHitAt_ = -1e9;  // game time of the last hit
  Vec3 previewedAim_{1e9f};  // the aimed object's angles the line was last taken from
  int missFlash_ = 0;        // flashes under way; the last one to end hides "Missed"
};

template <class T>
void LaunchMission::RegisterShared(TypeBuilder<T>& t) {
  t.Field("Tuto", &T::Tuto);
  t.Field("Arrow", &T::Arrow);
  t.Field("variableJoystick", &T::variableJoystick);
  t.Field("maxIterations", &T::maxIterations);
  t.Field("UI", &T::UI);
  t.Field("isStart", &T::isStart);
  t.Field("canShoot", &T::canShoot);
  t.Field("lastDir", &T::lastDir);
  t.Method("StartLevel", &T::StartLevel);
  t.Method("predict", &T::predict);
}

}  // namespace sg
