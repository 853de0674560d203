// Input set by code: tests and the autoplayer say what the player holds, the poll turns it into edges.
//
// Pressing and releasing take effect at the next poll; a press and a release between two polls are
// both seen (a tap within one frame gives down and up in the same frame).
#pragma once

#include "engine/input/InputState.h"

namespace sg {

class ScriptedInput : public InputBackend {
 public:
  void PointerPress(Vec2 screen);
  void PointerMove(Vec2 screen);
  void PointerRelease();
  void SecondaryPress(Vec2 screen);
  void SecondaryRelease();
  void KeyPress(Key key);
  void KeyRelease(Key key);
  void SetAxis(const std::string& name, float value) { axes_[name] = value; }
  bool PointerHeld() const { return pointerHeld_; }
  Vec2 PointerPosition() const { return pointerPos_; }

  void Poll(InputState& state) override;

 private:
  static void Edge(PointerState& s, bool held, bool pressed, bool released, Vec2 pos);

  bool pointerHeld_ = false, pointerPressed_ = false, pointerReleased_ = false;
  bool secondaryHeld_ = false, secondaryPressed_ = false, secondaryReleased_ = false;
  Vec2 pointerPos_{0.0f}, lastPointerPos_{0.0f}, secondaryPos_{0.0f};
  std::array<bool, static_cast<size_t>(Key::Count)> keyHeld_{}, keyPressed_{}, keyReleased_{};
  std::map<std::string, float, std::less<>> axes_;
};

}  // namespace sg
