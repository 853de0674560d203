// The user interface over the view: every active canvas's images and texts in drawing order
// (UiSystem::CollectPlacements), mapped onto the screen by CanvasMapping (the 1080 x 1920 canvas fitted
// and centred, so a screen of another shape has bars beside or above it with no UI in them).
//
// Looks: an image with a loaded picture draws the picture; without one it is a plain tinted rectangle,
// except that a button's image is a rounded button with a lip and the joystick's background and handle are
// a ring and a disc. A button held down is darker, a non-interactable one greyed and faded, and so is
// everything drawn under it. Text is drawn from an atlas baked at its on-screen size, on whole pixels
// unless the element is turned; light text gets a soft drop shadow so that it reads over a bright scene.
// Valid while the GL context lives.
#pragma once

#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/render/DynamicMesh.h"
#include "engine/render/UnlitBatch.h"
#include "engine/ui/CanvasMapping.h"
#include "engine/ui/UiRect.h"

namespace sg {

class Engine;
class Font;
struct TextLine;
class Image;
class SceneObject;
class Text;
class TextureCache;
struct RenderChoices;
class UnlitPrograms;

// How a button's state changes what is drawn for it and below it.
struct UiLook {
  float dim = 1.0f;         // multiplies the colour
  float desaturate = 0.0f;  // 0..1 towards grey
  float alpha = 1.0f;       // multiplies the opacity

  Vec4 Apply(const Color& c) const;
  // The look of a button's subtree: held down, not interactable, or neither.
  static UiLook ForButton(bool pressed, bool interactable);
};

class UiPass {
 public:
  // `choices` (the sprites' sampling) are read at every draw and must outlive the pass.
  UiPass(UnlitPrograms& unlit, TextureCache& textures, Font& font, const RenderChoices& choices);

  void Draw(Engine& engine, Vec2 screen);

 private:
  void AddImage(const Image& image, const UiPlacement& placement, const UiLook& look);
  void AddText(const Text& text, const UiPlacement& placement, const UiLook& look);
  // One line's glyphs from its pen `origin` (the element's local units, on the baseline); upright lines
  // are placed in whole pixels, one atlas pixel to one screen pixel.
  void AddGlyphs(const TextLine& line, Vec2 origin, float unitsPerPixel, bool upright, const UiPlacement& placement,
                 Vec4 color);
  ShaderMode ShapeOf(const SceneObject& object) const;
  static UiLook LookOf(const SceneObject& object);
  void Push(UnlitBatch batch);

  UnlitPrograms& unlit_;
  TextureCache& textures_;
  Font& font_;
  const RenderChoices& choices_;
  DynamicMesh mesh_;
  CanvasMapping mapping_;
  std::vector<UiPlacement> placements_;
  std::vector<UnlitVertex> vertices_;
  std::vector<UnlitBatch> batches_;
};

}  // namespace sg
