/*
 * Turns scripted presses, moves and releases into the per-frame input state. Calls between polls
 * only update held flags and latch edges; Poll copies both out and clears the edges, so each edge
 * is reported in one frame. Held flags and set axes persist until changed.
 */
#include "engine/input/ScriptedInput.h"

namespace sg {

void ScriptedInput::PointerPress(Vec2 screen) {
  pointerPos_ = screen;
  // Pressing again while held moves the pointer but makes no second down edge.
  if (!pointerHeld_) pointerPressed_ = true;
  pointerHeld_ = true;
}

void ScriptedInput::PointerMove(Vec2 screen) { pointerPos_ = screen; }

void ScriptedInput::PointerRelease() {
  if (pointerHeld_ || pointerPressed_) pointerReleased_ = true;
  pointerHeld_ = false;
}

void ScriptedInput::SecondaryPress(Vec2 screen) {
  secondaryPos_ = screen;
  if (!secondaryHeld_) secondaryPressed_ = true;
  secondaryHeld_ = true;
}

void ScriptedInput::SecondaryRelease() {
  if (secondaryHeld_ || secondaryPressed_) secondaryReleased_ = true;
  secondaryHeld_ = false;
}

void ScriptedInput::KeyPress(Key key) {
  const auto k = static_cast<size_t>(key);
  if (!keyHeld_[k]) keyPressed_[k] = true;
  keyHeld_[k] = true;
}

void ScriptedInput::KeyRelease(Key key) {
  const auto k = static_cast<size_t>(key);
  if (keyHeld_[k] || keyPressed_[k]) keyReleased_[k] = true;
  keyHeld_[k] = false;
}

void ScriptedInput::Edge(PointerState& s, bool held, bool pressed, bool released, Vec2 pos) {
  s.down = pressed;
  s.up = released;
  // A press released before the poll is still held for its one frame.
  s.held = held || (pressed && released);
  s.position = pos;
}

void ScriptedInput::Poll(InputState& state) {
  Edge(state.pointer, pointerHeld_, pointerPressed_, pointerReleased_, pointerPos_);
  Edge(state.secondary, secondaryHeld_, secondaryPressed_, secondaryReleased_, secondaryPos_);
  // Clearing must follow both Edge calls, or the edges would be lost unseen.
  pointerPressed_ = pointerReleased_ = secondaryPressed_ = secondaryReleased_ = false;
  for (size_t k = 0; k < keyHeld_.size(); ++k) {
    state.keyDown[k] = keyPressed_[k];
    state.keyUp[k] = keyReleased_[k];
    state.keyHeld[k] = keyHeld_[k] || (keyPressed_[k] && keyReleased_[k]);
    keyPressed_[k] = keyReleased_[k] = false;
  }
  state.axes = axes_;
  // 0.1 per pixel moved, as the window reports them; scripted mouse axes win over the pointer's motion.
  const Vec2 motion = (pointerPos_ - lastPointerPos_) * 0.1f;
  // try_emplace leaves an axis already copied from axes_ alone. A move from x = 100 to 130
  // otherwise gives 3.0.
  state.axes.try_emplace("Mouse X", motion.x);
  state.axes.try_emplace("Mouse Y", motion.y);
  // The next poll measures motion from here; without this a still pointer would keep moving.
  lastPointerPos_ = pointerPos_;
}

}  // namespace sg
