/*
 * Collects SDL events into button, direction, stick and motion state, which Poll hands over once a
 * frame. HandleEvent sorts events by kind and passes keys, mouse buttons and fingers to their own
 * handlers; mouse and touch share one pointer, and finger_ says whether a finger owns it. Buttons
 * remember edges until a poll takes them, and mouse motion and scroll add up until then, while
 * directions and the stick are levels that persist. SetGeometry should be current before positions
 * arrive, as they are converted on arrival.
 */
#include "engine/render/SdlInput.h"

#include <algorithm>

#include <SDL.h>

namespace sg {

namespace {

// Gives the key's slot in keys_, or -1 for keycodes without one, which HandleKey then tries as
// directions.
int KeyIndex(int32_t keycode) {
  switch (keycode) {
    case SDLK_e:
      return static_cast<int>(Key::E);
    case SDLK_h:
      return static_cast<int>(Key::H);
    case SDLK_n:
      return static_cast<int>(Key::N);
    case SDLK_q:
      return static_cast<int>(Key::Q);
    case SDLK_u:
      return static_cast<int>(Key::U);
    case SDLK_SPACE:
      return static_cast<int>(Key::Space);
    default:
      return -1;
  }
}

// The raw range is lopsided: -32768 / 32767 falls just below -1, so it is clamped.
float StickValue(int16_t raw) { return std::max(-1.0f, raw / 32767.0f); }

}  // namespace

void SdlInput::Button::Press() {
  // A press while already held makes no new edge, which lets finger motion call this repeatedly.
  if (!held) pressed = true;
  held = true;
}

void SdlInput::Button::Release() {
  // A release with no press behind it is dropped, so it cannot give a stray up edge.
  if (held || pressed) released = true;
  held = false;
}

void SdlInput::Button::Edges(bool& down, bool& heldNow, bool& up) {
  down = pressed;
  up = released;
  // A press released before the poll is still held for its one frame.
  heldNow = held || (pressed && released);
  pressed = released = false;
}

void SdlInput::SetGeometry(Vec2 windowPoints, Vec2 drawablePixels) {
  // At least 1 each way, so a window of zero size cannot cause a division by zero in
  // FromWindowPoint.
  windowPoints_ = glm::max(windowPoints, Vec2(1.0f));
  drawablePixels_ = glm::max(drawablePixels, Vec2(1.0f));
}

// Scales points to pixels, then flips y. With an 800 x 600 window and a 1600 x 1200 drawable,
// (100, 50) becomes (200, 100), then (200, 1100).
Vec2 SdlInput::FromWindowPoint(Vec2 point) const {
  const Vec2 pixels = point * drawablePixels_ / windowPoints_;
  return Vec2(pixels.x, drawablePixels_.y - pixels.y);
}

void SdlInput::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (!e.key.repeat) HandleKey(e.key.keysym.sym, e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEMOTION:
      // SDL can also report touches as mouse events; they are skipped here and for buttons because
      // the finger events already cover them.
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      pointerPos_ = secondaryPos_ = FromWindowPoint(Vec2(e.motion.x, e.motion.y));
      mouseMotion_ += Vec2(e.motion.xrel, e.motion.yrel);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      HandleMouseButton(e.button.button, e.type == SDL_MOUSEBUTTONDOWN, Vec2(e.button.x, e.button.y));
      break;
    case SDL_MOUSEWHEEL:
      scroll_ += (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f) * static_cast<float>(e.wheel.y);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleFinger(e.tfinger.fingerId, e.type != SDL_FINGERUP, Vec2(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick_.x = StickValue(e.caxis.value);
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick_.y = StickValue(e.caxis.value);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // An unplugged controller sends no centring motion, so its last tilt would otherwise
      // persist.
      stick_ = Vec2(0.0f);
      break;
    default:
      break;
  }
}

void SdlInput::HandleKey(int32_t keycode, bool pressed) {
  if (const int k = KeyIndex(keycode); k >= 0) {
    if (pressed)
      keys_[static_cast<size_t>(k)].Press();
    else
      keys_[static_cast<size_t>(k)].Release();
    return;
  }
  switch (keycode) {
    case SDLK_LEFT:
    case SDLK_a:
      directions_[Left] = pressed;
      break;
    case SDLK_RIGHT:
    case SDLK_d:
      directions_[Right] = pressed;
      break;
    case SDLK_DOWN:
    case SDLK_s:
      directions_[Down] = pressed;
      break;
    case SDLK_UP:
    case SDLK_w:
      directions_[Up] = pressed;
      break;
    default:
      break;
  }
}

void SdlInput::HandleMouseButton(uint8_t button, bool pressed, Vec2 at) {
  const Vec2 pos = FromWindowPoint(at);
  // While a finger owns the pointer, the left button can neither move nor release it.
  if (button == SDL_BUTTON_LEFT && finger_ < 0) {
    pointerPos_ = pos;
    if (pressed)
      pointer_.Press();
    else
      pointer_.Release();
  } else if (button == SDL_BUTTON_RIGHT) {
    secondaryPos_ = pos;
    if (pressed)
      secondary_.Press();
    else
      secondary_.Release();
  }
}

void SdlInput::HandleFinger(int64_t finger, bool down, Vec2 normalised) {
  // A finger takes the pointer only if no other finger has it and the mouse is not holding it.
  // Later fingers then fail the id test below.
  if (finger_ < 0 && down && !pointer_.held) finger_ = finger;
  if (finger != finger_) return;
  // SDL gives touches as fractions of the window, so they scale straight to pixels: y = 0.25 on a
  // 1200-pixel drawable becomes 900 from the bottom.
  pointerPos_ = Vec2(normalised.x * drawablePixels_.x, (1.0f - normalised.y) * drawablePixels_.y);
  if (!down) {
    pointer_.Release();
    finger_ = -1;
  } else {
    pointer_.Press();
  }
}

void SdlInput::ReleaseAll() {
  pointer_.Release();
  secondary_.Release();
  // Release makes an up edge just for buttons that were down, so the next poll reports them let
  // go.
  for (Button& k : keys_) k.Release();
  directions_.fill(false);
  finger_ = -1;
}

float SdlInput::DirectionAxis(Direction negative, Direction positive, float stick) const {
  const float keys = (directions_[positive] ? 1.0f : 0.0f) - (directions_[negative] ? 1.0f : 0.0f);
  // Held keys override the stick even when they cancel out: left and right together give 0, not
  // the stick's value.
  if (directions_[positive] || directions_[negative]) return keys;
  return stick;
}

void SdlInput::Poll(InputState& state) {
  pointer_.Edges(state.pointer.down, state.pointer.held, state.pointer.up);
  secondary_.Edges(state.secondary.down, state.secondary.held, state.secondary.up);
  state.pointer.position = pointerPos_;
  state.secondary.position = secondaryPos_;
  for (size_t k = 0; k < keys_.size(); ++k) keys_[k].Edges(state.keyDown[k], state.keyHeld[k], state.keyUp[k]);

  Vec2 stick(stick_.x, -stick_.y);
  const float length = glm::length(stick);
  // Rescales the tilt so it grows from 0 at the dead zone's edge: a length of 0.6 gives (0.6 -
  // 0.2) / 0.8 = 0.5. The cap stops diagonals exceeding length 1, and the first case also avoids
  // dividing by zero.
  stick = length <= kStickDeadZone
              ? Vec2(0.0f)
              : stick / length * std::min(1.0f, (length - kStickDeadZone) / (1.0f - kStickDeadZone));
  state.axes["Horizontal"] = DirectionAxis(Left, Right, stick.x);
  state.axes["Vertical"] = DirectionAxis(Down, Up, stick.y);
  state.axes["Mouse X"] = mouseMotion_.x * kMouseAxisPerPoint;
  state.axes["Mouse Y"] = -mouseMotion_.y * kMouseAxisPerPoint;
  state.axes["Mouse ScrollWheel"] = scroll_ * kScrollPerNotch;
  // Motion and scroll are amounts per frame, so they restart at zero; left alone, they would be
  // reported again at the next poll.
  mouseMotion_ = Vec2(0.0f);
  scroll_ = 0.0f;
}

}  // namespace sg
