// What the player is doing this frame, as every component reads it (Engine::input).
//
// Screen positions are pixels with the origin at the bottom-left corner and y up. Edges (down, up) hold for
// exactly the frame in which they happened. Axes: "Horizontal", "Vertical" (keys or stick, -1..1),
// "Mouse X", "Mouse Y" (pointer motion this frame, 0.1 per pixel), "Mouse ScrollWheel" (0.1 per notch);
// an unknown axis reads 0.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "engine/math/MathTypes.h"

namespace sg {

// Back: a phone's back button; Esc on a desktop.
enum class Key { E, H, N, Q, U, Space, Back, Count };

struct PointerState {
  bool down = false;  // pressed this frame
  bool held = false;  // pressed now (also in the frame it went down)
  bool up = false;    // released this frame
  Vec2 position{0.0f};
};

struct InputState {
  PointerState pointer;    // left mouse button or the first touch
  PointerState secondary;  // right mouse button
  std::array<bool, static_cast<size_t>(Key::Count)> keyDown{};
  std::array<bool, static_cast<size_t>(Key::Count)> keyHeld{};
  std::array<bool, static_cast<size_t>(Key::Count)> keyUp{};
  std::map<std::string, float, std::less<>> axes;

  bool KeyDown(Key k) const { return keyDown[static_cast<size_t>(k)]; }
  bool KeyHeld(Key k) const { return keyHeld[static_cast<size_t>(k)]; }
  bool KeyUp(Key k) const { return keyUp[static_cast<size_t>(k)]; }
  float Axis(std::string_view name) const {
    auto it = axes.find(name);
    return it == axes.end() ? 0.0f : it->second;
  }
};

// Where input comes from: the window (engine/render) or a script (tests, the autoplayer).
class InputBackend {
 public:
  virtual ~InputBackend() = default;
  // Fills the state for the frame that begins; called once, first thing in the frame.
  virtual void Poll(InputState& state) = 0;
};

}  // namespace sg
