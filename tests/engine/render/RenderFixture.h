// What the render tests share: a small offscreen window (SDL's offscreen driver, no display) drawing a
// TestGame, the pixel of a world or canvas point, and colour tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/graphics/Camera.h"
#include "engine/render/GameWindow.h"
#include "engine/ui/CanvasMapping.h"
#include "tests/support/TestGame.h"

namespace sg {

inline float Luma(const Color& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
inline bool IsRed(const Color& c) { return c.r > 0.6f && c.g < 0.3f && c.b < 0.3f; }
inline bool IsGreen(const Color& c) { return c.g > 0.6f && c.r < 0.3f && c.b < 0.3f; }
inline bool IsWhite(const Color& c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }

// A scene file's text around a list of objects.
inline std::string Scene(const std::string& objects) { return std::string(R"({"objects": [)") + objects + "]}"; }

// A camera at (0, 1, -5) looking along +z at `objects` (which start with a comma), seeing up to 50 m (1.6 m
// either side at z = 0 on a 9:16 screen), under a sun from behind it; no ground.
inline std::string LookingAlongZ(const std::string& objects) {
  return Scene(R"(
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -5], "components": [
      {"type": "Camera", "fields": {"fieldOfView": 60, "farClipPlane": 50}}]},
    {"name": "Sun", "rotation": [40, 0, 0], "components": [{"type": "Light"}]})" +
               objects);
}

class RenderFixture : public ::testing::Test {
 protected:
  // Opens the offscreen window at this size and draws the fixture into it.
  void Open(int width, int height, const std::string& textureFolder = SEAGULL_CONTENT_DIR "/textures") {
    std::string error;
    WindowConfig config;
    config.width = width;
    config.height = height;
    config.offscreen = true;
    window = GameWindow::Open(config, error, textureFolder);
    ASSERT_TRUE(window) << error;
    window->Attach(game.engine);
    // Input stays scripted, so the tests can press buttons.
    game.engine.SetInputBackend(&game.input);
  }
  void Load(const std::string& json) { ASSERT_EQ(game.LoadInline(json), ""); }
  Pixels Frame() {
    game.RunFrames(1);
    return window->ReadPixels();
  }
  const RenderStats& Stats() const { return window->Stats(); }
  // The pixel of a world point, as the main camera projects it.
  Vec2 PixelOf(Vec3 world) { return Vec2(Camera::Main(game.engine)->WorldToScreenPoint(world)); }
  Color At(const Pixels& p, Vec2 pixel) {
    return p.At(static_cast<int>(std::floor(pixel.x)), static_cast<int>(std::floor(pixel.y)));
  }
  Color AtWorld(const Pixels& p, Vec3 world) { return At(p, PixelOf(world)); }
  // The pixel of a canvas point.
  Vec2 CanvasPixel(Vec2 canvas) { return CanvasMapping::ForScreen(game.engine.screenSize).ToScreen(canvas); }

  TestGame game;
  std::unique_ptr<GameWindow> window;
};

}  // namespace sg
