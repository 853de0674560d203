#include "app/autoplay/BeginnerAim.h"

#include <glm/matrix.hpp>

#include "app/autoplay/Finger.h"
#include "app/autoplay/LaunchSight.h"
#include "app/autoplay/StrategyKit.h"
#include "engine/core/Engine.h"
#include "engine/graphics/LineRenderer.h"
#include "game/missions/aim_launch/LaunchMission.h"

namespace sg::autoplay {
namespace {

// Sizes of the hand's moves, as fractions of the screen's width.
constexpr float kProbe = 0.025f;  // the first two moves, one each way, to see how the line follows
constexpr float kMostStep = 0.06f;
constexpr float kDragReach = 0.11f;     // past this from where the drag began the finger is put down anew
constexpr Vec2 kPressSpot{0.5f, 0.3f};  // where the finger goes down: low on the screen, clear of the HUD
constexpr double kLineLate = 1.0;       // seconds: a line that has not moved by then never will for this move
constexpr double kShotLands = 2.2;      // seconds from a throw to its landing being seen
constexpr double kTapAgain = 2.0;       // seconds before RESTART is tapped again, the screen unchanged
constexpr double kHoldGreen = 4.0;      // seconds a cannon is held on a green line before it is nudged
constexpr int kNudgesEach = 16;         // nudges at one person before another is tried

}  // namespace

void BeginnerAim::Play(AutoplayContext& context, const LineRenderer* line, bool playing) {
  if (!playing || !line || !context.beginner) {
    if (held_) Lift(context);
    phase_ = Phase::Choose;
    progressAt_ = -1.0;  // a new attempt starts its own clock
    return;
  }
  const double now = context.engine.time.time;
  if (GiveUp(context)) return;
  switch (phase_) {
    case Phase::Restart:
      break;
    case Phase::Choose:
      Choose(context);
      break;
    case Phase::Press:
      if (!react_.Ready(*context.beginner, now, true)) break;
      if (held_) Lift(context);
      pressAt_ = finger_ = ScreenSpot(context.engine, kPressSpot);
      context.finger.Press(pressAt_);
      held_ = true;
      sentAt_ = now;
      react_.Reset();
      phase_ = Phase::Look;
      break;
    case Phase::Look:
      Look(context, *line);
      break;
    case Phase::Watch:
      if (react_.Ready(*context.beginner, now, now - watchFrom_ >= kShotLands)) {
        react_.Reset();
        SceneObject* person = target_.Get();
        jiggle_ = threwGreen_ && person && Shown(person->FindChild("ArrowButtomRed(Clone)"));
        if (jiggle_ && (tries_[ObjectKey(*person)] += kNudgesEach / 4) % kNudgesEach < kNudgesEach / 4)
          target_ = nullptr;
        phase_ = Phase::Choose;
      }
      break;
  }
}

// The marked person tried least, the nearest on screen to where the line ends now among equals.
void BeginnerAim::Choose(AutoplayContext& context) {
  Engine& engine = context.engine;
  target_ = nullptr;
  float best = 1e9f;
  int fewest = 1 << 30;
  for (SceneObject* person : MarkedPeople(engine)) {
    Vec2 at;
    if (!SeenOnScreen(engine, person->transform.Position() + Vec3(0.0f, rule_.aimHeight, 0.0f), at)) continue;
    const int tried = tries_[ObjectKey(*person)] / kNudgesEach;
    const float d = glm::length(at - seenEnd_);
    if (tried < fewest || (tried == fewest && d < best)) {
      fewest = tried;
      best = d;
      target_ = person;
    }
  }
  if (!target_) return;
  react_.Reset();
  phase_ = held_ ? Phase::Look : Phase::Press;
}

bool BeginnerAim::See(AutoplayContext& context, const LineRenderer& line, Sight& sight) {
  SceneObject* person = target_.Get();
  if (!person || !Shown(person->FindChild("ArrowButtomRed(Clone)"))) return false;
  const std::vector<Vec3> points = line.WorldPositions();
  if (points.empty() || !WorldToScreen(context.engine, points.back(), sight.end) ||
      !WorldToScreen(context.engine, person->transform.Position() + Vec3(0.0f, rule_.aimHeight, 0.0f), sight.target))
    return false;
  sight.green = line.material.color == LaunchMission::kOnTargetColour;
  return true;
}

// Waits for the line to follow the last move and hold still, and for a reaction; then on target it
// throws (or holds), else it nudges.
void BeginnerAim::Look(AutoplayContext& context, const LineRenderer& line) {
  const double now = context.engine.time.time;
  Sight sight;
  if (!See(context, line, sight)) {
    phase_ = Phase::Choose;
    return;
  }
  const bool followed = glm::length(sight.end - lastEnd_) > 1.0f || now - sentAt_ > kLineLate;
  const bool still = glm::length(sight.end - seenEnd_) < 0.5f;
  seenEnd_ = sight.end;
  if (!react_.Ready(*context.beginner, now, followed && still)) return;
  react_.Reset();
  if (!sight.green) {
    greenSince_ = -1.0;
    if (++tries_[ObjectKey(*target_)] % kNudgesEach == 0) {
      phase_ = Phase::Choose;  // leave this one for now
      return;
    }
    Nudge(context, sight);
    return;
  }
  if (jiggle_) {
    jiggle_ = false;
    Jiggle(context, sight);
    return;
  }
  if (!rule_.liftToThrow) {  // the cannon fires on: hold the aim until the person is caught...
    if (greenSince_ < 0.0) greenSince_ = now;
    if (now - greenSince_ > kHoldGreen) {  // ...or, the shells landing but catching nobody, nudge it
      greenSince_ = -1.0;
      Jiggle(context, sight);
    }
    return;
  }
  Lift(context);
  threwGreen_ = true;
  watchFrom_ = now;
  phase_ = Phase::Watch;
}

void BeginnerAim::Nudge(AutoplayContext& context, const Sight& sight) {
  const float width = context.engine.screenSize.x;
  const Vec2 followedBy = sight.end - lastEnd_;
  const Vec2 moved = finger_ - (probes_ == 0 && !learnt_ ? finger_ : lastFinger_);
  Vec2 step{0.0f};
  if (!learnt_) {
    if (probes_ == 1) follow_[0] = followedBy / (kProbe * width);
    if (probes_ == 2) {
      follow_[1] = followedBy / (kProbe * width);
      learnt_ = std::abs(glm::determinant(follow_)) > 1e-4f;
      if (!learnt_) probes_ = 0;
    }
    if (!learnt_) step = probes_ == 0 ? Vec2(kProbe * width, 0.0f) : Vec2(0.0f, kProbe * width);
    if (!learnt_) ++probes_;
  } else {
    Learn(moved, followedBy);
  }
  if (learnt_) {
    step = -(glm::inverse(follow_) * (sight.end - sight.target));
    const float most = kMostStep * width;
    if (glm::length(step) > most) step *= most / glm::length(step);
  }
  Vec2 next = finger_ + step;
  const float reach = kDragReach * width;
  if (glm::length(next - pressAt_) > reach) {
    if (glm::length(finger_ - pressAt_) > 0.8f * reach) {
      phase_ = Phase::Press;  // a new drag from the aim this one left
      lastEnd_ = sight.end;
      lastFinger_ = finger_ = pressAt_;
      return;
    }
    next = pressAt_ + (next - pressAt_) * (reach / glm::length(next - pressAt_));
  }
  lastFinger_ = finger_;
  finger_ = next;
  lastEnd_ = sight.end;
  sentAt_ = context.engine.time.time;
  context.finger.MoveTo(finger_);
}

// A few pixels of the finger, any way: the line still green, the next throw goes a little otherwise.
void BeginnerAim::Jiggle(AutoplayContext& context, const Sight& sight) {
  lastFinger_ = finger_;
  finger_ += context.beginner->PointingError() * 1.6f;
  lastEnd_ = sight.end;
  sentAt_ = context.engine.time.time;
  context.finger.MoveTo(finger_);
}

// Broyden's update: the follow matrix corrected by what the last move really did.
void BeginnerAim::Learn(Vec2 moved, Vec2 followedBy) {
  const float m2 = glm::dot(moved, moved);
  if (m2 < 1e-6f) return;
  follow_ += glm::outerProduct(followedBy - follow_ * moved, moved) / m2;
  if (std::abs(glm::determinant(follow_)) < 1e-4f) {
    learnt_ = false;
    probes_ = 0;
  }
}

bool BeginnerAim::GiveUp(AutoplayContext& context) {
  const double now = context.engine.time.time;
  const size_t marked = MarkedPeople(context.engine).size();
  if (progressAt_ < 0.0 || marked != marked_) progressAt_ = now;
  marked_ = marked;
  // NOTE: a tap asked for while the lift is still on its way is dropped by the hand: tap again later.
  if (phase_ == Phase::Restart && now - restartAt_ < kTapAgain) return true;
  if (phase_ != Phase::Restart && now - progressAt_ < kGiveUp) return false;
  if (held_) Lift(context);
  const SceneObject* canvas = context.engine.Find("Canvas");
  for (int i = 0; canvas && i < canvas->ChildCount(); ++i) {
    SceneObject* restart = canvas->Child(i)->FindChild("Restart");
    if (!Shown(restart) || !context.finger.TapUi(*restart)) continue;
    if (context.restarts && phase_ != Phase::Restart) ++*context.restarts;
    phase_ = Phase::Restart;
    restartAt_ = now;
    return true;
  }
  return false;
}

void BeginnerAim::Lift(AutoplayContext& context) {
  context.finger.Release();
  held_ = false;
}

}  // namespace sg::autoplay
