// The window's input: SDL events as they arrive, and the InputState the next poll makes of them (pixels
// from the bottom-left of a double-density drawable, edges for one poll, axes from keys, stick and mouse).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/SdlInput.h"

namespace sg {
namespace {

// A 100 x 200 point window drawn at 200 x 400 pixels.
constexpr Vec2 kWindowPoints{100.0f, 200.0f};
// Twice the points on both axes, so a point (x, y) from the top-left becomes the pixel (2x, 400 -
// 2y) from the bottom-left.
constexpr Vec2 kDrawablePixels{200.0f, 400.0f};

// x and y are window points with y growing downwards, as SDL reports them. `which` tells a real
// mouse (0 here) from the one SDL makes out of touches, SDL_TOUCH_MOUSEID.
SDL_Event MouseButton(bool down, uint8_t button, int x, int y, uint32_t which = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

// Carries both the new place and the step to it; a negative dy is a move up the screen.
SDL_Event MouseMotion(int x, int y, int dx, int dy) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  return e;
}

// The sign of `notches` stays as given and only the direction field says flipped, so the input
// must negate it itself: 2 normal and 1 flipped leave 1 notch, which the wheel case reads as 0.1.
SDL_Event Wheel(int notches, bool flipped = false) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = notches;
  e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  return e;
}

SDL_Event KeyEvent(bool down, SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// A stick axis runs from -32768 to 32767, and on the vertical one negative is up.
SDL_Event Stick(SDL_GameControllerAxis axis, int16_t value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = static_cast<uint8_t>(axis);
  e.caxis.value = value;
  return e;
}

// Finger positions are fractions of the window from its top-left, not points, so they scale by the
// drawable size alone.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// `down` and `up` are the edges of one poll and `held` is the state between them; the position is
// in drawable pixels.
void ExpectPointer(const PointerState& p, bool down, bool held, bool up, Vec2 position) {
  EXPECT_EQ(p.down, down);
  EXPECT_EQ(p.held, held);
  EXPECT_EQ(p.up, up);
  EXPECT_FLOAT_EQ(p.position.x, position.x);
  EXPECT_FLOAT_EQ(p.position.y, position.y);
}

struct Case {
  std::string name;
  std::vector<SDL_Event> events;
  std::function<void(const InputState&)> check;
};

TEST(SdlInputTest, EventsBecomeTheFramesInputState) {
  const std::vector<Case> cases = {
      {"left press: pixels from the bottom-left",
       {MouseButton(true, SDL_BUTTON_LEFT, 10, 20)},
       [](const InputState& s) {
         // 10 * 2 = 20 across, and 400 - 20 * 2 = 360 up from the bottom.
         ExpectPointer(s.pointer, true, true, false, {20, 360});
         EXPECT_FALSE(s.secondary.held);
       }},
      {"a click inside one frame is down, held and up",
       {MouseButton(true, SDL_BUTTON_LEFT, 50, 100), MouseButton(false, SDL_BUTTON_LEFT, 50, 100)},
       [](const InputState& s) {
         // The release came before the poll, yet the press must still show as held for that one
         // frame, or a quick click would be lost to code that looks only at `held`.
         ExpectPointer(s.pointer, true, true, true, {100, 200});
       }},
      {"right button is the secondary pointer",
       {MouseButton(true, SDL_BUTTON_RIGHT, 25, 50)},
       [](const InputState& s) {
         ExpectPointer(s.secondary, true, true, false, {50, 300});
         EXPECT_FALSE(s.pointer.held);
       }},
      {"mouse motion moves the pointer and gives the mouse axes, up positive",
       {MouseMotion(30, 40, 20, -10), MouseMotion(40, 30, 10, -10)},
       [](const InputState& s) {
         // The last event gives the position, (40, 30): 40 * 2 = 80 and 400 - 30 * 2 = 340.
         EXPECT_FLOAT_EQ(s.pointer.position.x, 80.0f);
         EXPECT_FLOAT_EQ(s.pointer.position.y, 340.0f);
         // The steps add up over the frame: 20 + 10 = 30 points read as 3.0, a tenth per point.
         EXPECT_FLOAT_EQ(s.Axis("Mouse X"), 3.0f);
         // -10 - 10 = -20 points, with the sign turned so that up is positive: 2.0.
         EXPECT_FLOAT_EQ(s.Axis("Mouse Y"), 2.0f);
       }},
      {"wheel notches add up; a flipped wheel counts the other way",
       {Wheel(2), Wheel(1, true)},
       [](const InputState& s) { EXPECT_FLOAT_EQ(s.Axis("Mouse ScrollWheel"), 0.1f); }},
      {"a game key goes down; repeats are no presses",
       {KeyEvent(true, SDLK_e), KeyEvent(true, SDLK_e, true), KeyEvent(true, SDLK_SPACE)},
       [](const InputState& s) {
         // The repeat event between the two presses leaves E as one ordinary press, with no
         // release edge.
         EXPECT_TRUE(s.KeyDown(Key::E) && s.KeyHeld(Key::E) && !s.KeyUp(Key::E));
         EXPECT_TRUE(s.KeyDown(Key::Space));
         EXPECT_FALSE(s.KeyHeld(Key::Q));
       }},
      {"arrows and WASD give the axes; opposite keys cancel",
       {KeyEvent(true, SDLK_a), KeyEvent(true, SDLK_UP), KeyEvent(true, SDLK_w), KeyEvent(true, SDLK_s)},
       [](const InputState& s) {
         EXPECT_FLOAT_EQ(s.Axis("Horizontal"), -1.0f);
         // Up and W together count as one push upwards, so S alone cancels them; adding up the
         // keys would leave 1 + 1 - 1 = 1.
         EXPECT_FLOAT_EQ(s.Axis("Vertical"), 0.0f);
       }},
      {"the left stick gives the axes, up positive",
       {Stick(SDL_CONTROLLER_AXIS_LEFTX, 32767), Stick(SDL_CONTROLLER_AXIS_LEFTY, -32768)},
       [](const InputState& s) {
         // Both axes at full make a vector of length 1.414, which is brought back to length 1, so
         // each reads 1 / 1.414 = 0.7071. The raw vertical value is negative and comes out
         // positive.
         EXPECT_NEAR(s.Axis("Horizontal"), 0.7071f, 1e-3f);
         EXPECT_NEAR(s.Axis("Vertical"), 0.7071f, 1e-3f);
       }},
      {"a resting stick inside the dead zone reads 0",
       {Stick(SDL_CONTROLLER_AXIS_LEFTX, 5000), Stick(SDL_CONTROLLER_AXIS_LEFTY, -3000)},
       [](const InputState& s) {
         // About 0.15 and -0.09 of full travel.
         EXPECT_FLOAT_EQ(s.Axis("Horizontal"), 0.0f);
         EXPECT_FLOAT_EQ(s.Axis("Vertical"), 0.0f);
       }},
      {"a held key wins over the stick",
       {Stick(SDL_CONTROLLER_AXIS_LEFTX, 32767), KeyEvent(true, SDLK_LEFT)},
       [](const InputState& s) { EXPECT_FLOAT_EQ(s.Axis("Horizontal"), -1.0f); }},
      {"the first finger is the pointer; a second finger is ignored",
       {Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f), Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f),
        Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f)},
       [](const InputState& s) {
         // Finger 7 stands at 0.25 * 200 = 50 and 400 - 0.75 * 400 = 100. Neither the landing of
         // finger 8 nor its motion shifts that.
         ExpectPointer(s.pointer, true, true, false, {50, 100});
       }},
      {"the mouse SDL makes from touches is not a second pointer",
       {MouseButton(true, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID)},
       [](const InputState& s) { EXPECT_FALSE(s.pointer.down || s.pointer.held); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new input for each case, so no held key, stick value or finger carries over. The geometry
    // is set first, since the positions depend on it.
    SdlInput input;
    input.SetGeometry(kWindowPoints, kDrawablePixels);
    for (const SDL_Event& e : c.events) input.HandleEvent(e);
    InputState state;
    input.Poll(state);
    c.check(state);
  }
}

TEST(SdlInputTest, EdgesLastOnePollAndMotionIsPerFrame) {
  SdlInput input;
  input.SetGeometry(kWindowPoints, kDrawablePixels);
  InputState s;
  input.HandleEvent(MouseButton(true, SDL_BUTTON_LEFT, 10, 10));
  input.HandleEvent(KeyEvent(true, SDLK_h));
  input.HandleEvent(MouseMotion(12, 10, 2, 0));
  // This poll uses up the press edges and the motion; the next one has had no events in between,
  // so only what is still held may remain.
  input.Poll(s);
  input.Poll(s);
  EXPECT_TRUE(s.pointer.held && !s.pointer.down && !s.pointer.up);
  EXPECT_TRUE(s.KeyHeld(Key::H) && !s.KeyDown(Key::H));
  EXPECT_FLOAT_EQ(s.Axis("Mouse X"), 0.0f);

  input.HandleEvent(MouseButton(false, SDL_BUTTON_LEFT, 12, 10));
  input.HandleEvent(KeyEvent(false, SDLK_h));
  input.Poll(s);
  EXPECT_TRUE(s.pointer.up && !s.pointer.held);
  EXPECT_TRUE(s.KeyUp(Key::H) && !s.KeyHeld(Key::H));
}

TEST(SdlInputTest, FingerLiftAndFocusLossRelease) {
  SdlInput input;
  input.SetGeometry(kWindowPoints, kDrawablePixels);
  InputState s;
  input.HandleEvent(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
  input.Poll(s);
  input.HandleEvent(Finger(SDL_FINGERUP, 3, 0.5f, 0.25f));
  input.Poll(s);
  // The lift moves the pointer to its own position before releasing it: 0.5 * 200 = 100 and 400 -
  // 0.25 * 400 = 300.
  ExpectPointer(s.pointer, false, false, true, {100, 300});

  // The window lost the focus with keys and buttons held: their releases will never come.
  input.HandleEvent(MouseButton(true, SDL_BUTTON_RIGHT, 10, 10));
  // D feeds the Horizontal axis and U is a plain game key, so the release is checked on both
  // paths.
  input.HandleEvent(KeyEvent(true, SDLK_d));
  input.HandleEvent(KeyEvent(true, SDLK_u));
  // Takes the press edges first, so that the up edges below can come only from ReleaseAll.
  input.Poll(s);
  input.ReleaseAll();
  input.Poll(s);
  EXPECT_TRUE(s.secondary.up && !s.secondary.held);
  EXPECT_TRUE(s.KeyUp(Key::U) && !s.KeyHeld(Key::U));
  EXPECT_FLOAT_EQ(s.Axis("Horizontal"), 0.0f);
}

}  // namespace
}  // namespace sg
