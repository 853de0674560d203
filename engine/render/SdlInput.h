// The window's input: SDL events turned into the engine's InputState (the other backend is ScriptedInput).
//
// Events are handed in as they arrive (GameWindow pumps them between frames); Poll turns what happened
// since the last poll into this frame's edges, like ScriptedInput: a press and a release between two polls
// are both seen.
//   pointer     left mouse button, or the first finger on a touch screen (later fingers are ignored)
//   secondary   right mouse button
//   keys        E, H, N, Q, U, space (by the letter on the key); key repeats are not presses
//   axes        "Horizontal", "Vertical": arrow keys and WASD give -1, 0 or 1; when no key is held, a
//               gamepad's left stick (dead zone 0.2, up is +1)
//               "Mouse X", "Mouse Y": mouse motion this frame x 0.1 per window point (up is +)
//               "Mouse ScrollWheel": 0.1 per wheel notch this frame (away from the player is +)
// Positions are drawable pixels, origin bottom-left, y up; set the window's sizes with SetGeometry.
#pragma once

#include <array>
#include <cstdint>

#include "engine/input/InputState.h"

union SDL_Event;

namespace sg {

class SdlInput : public InputBackend {
 public:
  static constexpr float kMouseAxisPerPoint = 0.1f;
  static constexpr float kScrollPerNotch = 0.1f;
  static constexpr float kStickDeadZone = 0.2f;

  // Window size in points (mouse coordinates) and drawable size in pixels.
  void SetGeometry(Vec2 windowPoints, Vec2 drawablePixels);
  void HandleEvent(const SDL_Event& event);
  // Lets go of every button and key (the window lost the focus, so their releases will not arrive).
  void ReleaseAll();

  void Poll(InputState& state) override;

 private:
  struct Button {
    bool held = false, pressed = false, released = false;
    void Press();
    void Release();
    void Edges(bool& down, bool& heldNow, bool& up);
  };
  enum Direction { Left, Right, Down, Up, DirectionCount };

  void HandleKey(int32_t keycode, bool pressed);
  void HandleMouseButton(uint8_t button, bool pressed, Vec2 at);
  void HandleFinger(int64_t finger, bool pressed, Vec2 normalised);
  Vec2 FromWindowPoint(Vec2 point) const;
  float DirectionAxis(Direction negative, Direction positive, float stick) const;

  Vec2 windowPoints_{1.0f}, drawablePixels_{1.0f};
  Button pointer_, secondary_;
  std::array<Button, static_cast<size_t>(Key::Count)> keys_{};
  std::array<bool, DirectionCount> directions_{};
  Vec2 pointerPos_{0.0f}, secondaryPos_{0.0f};
  int64_t finger_ = -1;     // the finger acting as the pointer, -1 when none
  Vec2 stick_{0.0f};        // left stick, -1..1, SDL's y (down is +)
  Vec2 mouseMotion_{0.0f};  // window points since the last poll, SDL's y (down is +)
  float scroll_ = 0.0f;     // notches since the last poll
};

}  // namespace sg
