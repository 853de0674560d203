/*
 * Turns taps, presses, moves and releases into pointer input. Without a beginner they are applied
 * at once; with one they wait in a queue, late and a little off the mark, until BeforeFrame finds
 * them due. BeforeFrame also sets the clock that delays count from and ends the previous tap, so
 * it has to run once a frame.
 */
#include "app/autoplay/Finger.h"

#include <algorithm>

#include "app/autoplay/Beginner.h"
#include "engine/ui/UiRect.h"

namespace sg {

void Finger::BeforeFrame(double now) {
  now_ = now;
  bool edge = releaseNext_;
  if (releaseNext_) input_.PointerRelease();
  releaseNext_ = false;
  // NOTE: one press or release a frame, as the input layer's edges have it; moves catch up at once.
  while (!queue_.empty() && queue_.front().due <= now) {
    const Move move = queue_.front();
    // A press or release that must wait holds back the moves behind it too, which keeps the order.
    if (move.kind != Kind::Move && edge) break;
    edge = edge || move.kind != Kind::Move;
    queue_.pop_front();
    Apply(move);
  }
}

void Finger::Tap(Vec2 screen) {
  if (beginner_) return Queue(Kind::Tap, screen);
  Apply({Kind::Tap, screen});
}

// True means a point was found and the tap sent; a beginner's tap may still be dropped in Queue.
bool Finger::TapUi(const SceneObject& element) {
  Vec2 point;
  if (!ScreenPointOf(element, point)) return false;
  Tap(point);
  return true;
}

void Finger::Press(Vec2 screen) {
  if (beginner_) return Queue(Kind::Press, screen);
  Apply({Kind::Press, screen});
}

void Finger::MoveTo(Vec2 screen) {
  if (beginner_) return Queue(Kind::Move, screen);
  Apply({Kind::Move, screen});
}

void Finger::Release() {
  if (beginner_) return Queue(Kind::Release, {});
  Apply({Kind::Release, {}});
}

void Finger::Queue(Kind kind, Vec2 at) {
  const bool press = kind == Kind::Tap || kind == Kind::Press;
  if (press && PressOnItsWay()) return;
  if (kind == Kind::Release && !heldIntent_ && !PressOnItsWay()) return;
  if (kind == Kind::Move && !heldIntent_ && queue_.empty() && !input_.PointerHeld()) {
    // A finger hovering over nothing has no lag to keep up with.
    Apply({Kind::Move, at + offset_});
    return;
  }
  // Drawn once per press, so the drag and release that follow share its lag and offset.
  if (press) {
    reaction_ = beginner_->Reaction();
    offset_ = beginner_->PointingError();
  }
  heldIntent_ = kind == Kind::Press || (kind == Kind::Move && heldIntent_);
  // Never due before the move ahead, as BeforeFrame looks only at the front: after a release due
  // at 10.6, a press reckoned for 10.4 waits until 10.6.
  const double due = std::max(now_ + reaction_, queue_.empty() ? 0.0 : queue_.back().due);
  queue_.push_back({kind, at + offset_, due});
}

bool Finger::PressOnItsWay() const {
  return std::any_of(queue_.begin(), queue_.end(),
                     [](const Move& m) { return m.kind == Kind::Tap || m.kind == Kind::Press; });
}

void Finger::Apply(const Move& move) {
  switch (move.kind) {
    case Kind::Tap:
    case Kind::Press:
      if (input_.PointerHeld()) input_.PointerRelease();
      input_.PointerMove(move.at);
      input_.PointerPress(move.at);
      // A tap is lifted by the next BeforeFrame; a press stays down, even right after a tap.
      releaseNext_ = move.kind == Kind::Tap;
      break;
    case Kind::Move:
      input_.PointerMove(move.at);
      break;
    case Kind::Release:
      input_.PointerRelease();
      releaseNext_ = false;
      break;
  }
}

bool Finger::ScreenPointOf(const SceneObject& element, Vec2& out) const { return UiRect::ScreenCentre(element, out); }

}  // namespace sg
