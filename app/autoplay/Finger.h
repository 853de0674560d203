// The autoplayer's finger on the screen: taps, holds, drags and the joystick, through scripted input only.
//
// Call BeforeFrame() once before every engine frame: a tap pressed in one frame is released in the next, as
// a person's would be. Points are screen pixels (origin bottom-left), as the input layer has them.
//
// With a beginner's hand (SetBeginner) every move is carried out one reaction later (Beginner.h) and every
// press lands a few pixels off where it was aimed, the drag that follows keeping that offset. A tap or press
// asked for while another is still on its way is dropped: a person does not tap again before their first
// tap has landed. Down() then tells what the hand was last told, not yet what the screen has felt.
#pragma once

#include <deque>

#include "engine/input/ScriptedInput.h"
#include "engine/math/MathTypes.h"

namespace sg {

class SceneObject;
namespace autoplay {
class Beginner;
}

class Finger {
 public:
  ScriptedInput& Input() { return input_; }
  // `now`: the game's unscaled time, which the beginner's hand times its moves by.
  void BeforeFrame(double now = 0.0);

  // The hand of a beginner (null: the autoplayer's own, exact and at once). Not owned; it must outlive
  // the finger's use of it.
  void SetBeginner(autoplay::Beginner* beginner) { beginner_ = beginner; }

  // Press now, release before the next frame.
  void Tap(Vec2 screen);
  // Taps the centre of a UI element; false when it is under no canvas.
  bool TapUi(const SceneObject& element);
  void Press(Vec2 screen);
  void MoveTo(Vec2 screen);
  void Release();
  bool Down() const { return beginner_ ? heldIntent_ : input_.PointerHeld(); }

  // The screen point at the centre of a UI element's rectangle; false when it is under no canvas.
  bool ScreenPointOf(const SceneObject& element, Vec2& out) const;

 private:
  enum class Kind { Tap, Press, Move, Release };
  struct Move {
    Kind kind;
    Vec2 at{0.0f};
    double due = 0.0;  // unscaled game time at which the hand carries it out
  };

  void Queue(Kind kind, Vec2 at);
  void Apply(const Move& move);
  bool PressOnItsWay() const;

  ScriptedInput input_;
  bool releaseNext_ = false;
  autoplay::Beginner* beginner_ = nullptr;
  std::deque<Move> queue_;  // the beginner's moves, oldest first
  double now_ = 0.0;
  double reaction_ = 0.0;    // the delay of the current press and what follows it
  Vec2 offset_{0.0f};        // where the current press landed from where it was aimed
  bool heldIntent_ = false;  // what the beginner's hand was last told
};

}  // namespace sg
