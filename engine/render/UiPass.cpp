/*
 * Draws the canvases' images and texts as one list of screen-space quads. Draw walks the
 * placements in order, and AddImage and AddText append vertices to a shared list and push a batch
 * for the run they added. Only then is the list uploaded, once, and the batches drawn in the same
 * order. There is no depth test, so that order alone decides what covers what, and mapping_ has to
 * be set before anything is added.
 */
#include "engine/render/UiPass.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include "engine/render/Gl.h"

#include "engine/core/Engine.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Font.h"
#include "engine/render/RenderChoices.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UnlitPrograms.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace sg {

namespace {

bool IsChildZeroOf(const SceneObject& child, const SceneObject* parent) {
  return parent && parent->ChildCount() > 0 && parent->Child(0) == &child;
}

}  // namespace

Vec4 UiLook::Apply(const Color& c) const {
  Vec3 rgb(c.r, c.g, c.b);
  // The weights add up to 1, so white and greys keep their brightness. Full red under the
  // non-interactable look: grey is 0.3, the mix gives (0.475, 0.225, 0.225), and dim 0.85 brings
  // it to about (0.40, 0.19, 0.19).
  const float grey = glm::dot(rgb, Vec3(0.3f, 0.59f, 0.11f));
  rgb = glm::mix(rgb, Vec3(grey), desaturate) * dim;
  return Vec4(rgb, c.a * alpha);
}

UiLook UiLook::ForButton(bool pressed, bool interactable) {
  // Tested first, so a button that is both pressed and non-interactable looks greyed.
  if (!interactable) return UiLook{0.85f, 0.75f, 0.55f};
  if (pressed) return UiLook{0.72f, 0.0f, 1.0f};
  return UiLook{};
}

UiPass::UiPass(UnlitPrograms& unlit, TextureCache& textures, Font& font, const RenderChoices& choices)
    : unlit_(unlit), textures_(textures), font_(font), choices_(choices) {}

UiLook UiPass::LookOf(const SceneObject& object) {
  // Starts at the object itself and takes the nearest active button; a disabled one is passed
  // over. An object with a Canvas ends the walk after its own button has been tested.
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    if (const Button* b = o->GetComponent<Button>(); b && b->IsActiveAndEnabled())
      return UiLook::ForButton(b->Pressed(), b->interactable);
    if (o->GetComponent<Canvas>()) break;
  }
  return UiLook{};
}

ShaderMode UiPass::ShapeOf(const SceneObject& o) const {
  if (o.GetComponent<Button>()) return ShaderMode::RoundedRect;
  const SceneObject* parent = o.Parent();
  // Joystick.h: the joystick's child 0 is the background, whose child 0 is the handle.
  if (parent && parent->GetComponent<Joystick>() && IsChildZeroOf(o, parent)) return ShaderMode::Ring;
  if (parent && IsChildZeroOf(o, parent) && parent->Parent() && parent->Parent()->GetComponent<Joystick>() &&
      IsChildZeroOf(*parent, parent->Parent()))
    return ShaderMode::Disc;
  return ShaderMode::Texture;
}

void UiPass::Push(UnlitBatch batch) {
  // Only the last batch may grow, since joining an earlier one would change the painting order.
  // Adding the counts works because each batch's vertices directly follow those of the batch
  // before.
  if (!batches_.empty() && batches_.back().Joins(batch))
    batches_.back().count += batch.count;
  else
    batches_.push_back(batch);
}

void UiPass::AddImage(const Image& image, const UiPlacement& placement, const UiLook& look) {
  const Vec4 color = look.Apply(image.color);
  // Returns before the texture lookup, so a fully transparent image does not load its picture.
  if (color.a <= 0.0f) return;
  const auto canvas = placement.Corners();
  Vec3 q[4];
  for (int i = 0; i < 4; ++i) q[i] = Vec3(mapping_.ToScreen(canvas[i]), 0.0f);
  const TextureSampling sampling = choices_.spriteMipNearest ? TextureSampling::Sprite : TextureSampling::World;
  const bool picture = !image.sprite.empty() && textures_.Has(image.sprite, sampling);
  UnlitBatch b;
  b.first = static_cast<int>(vertices_.size());
  AddQuad(vertices_, q, color);
  b.count = 6;
  b.texture = picture ? textures_.Get(image.sprite, sampling) : textures_.White();
  b.mode = picture ? ShaderMode::Texture : ShapeOf(image.Object());
  b.fill = image.Method();
  b.fillAmount = Clamp01(image.fillAmount);
  // Wraps a radial origin into 0 to 3, negatives included: -1 gives 3 and 6 gives 2.
  b.fillOrigin = b.fill == FillMethod::Radial ? ((image.fillOrigin % 4) + 4) % 4 : image.fillOrigin;
  b.fillClockwise = image.fillClockwise;
  b.rectPixels = Vec2(glm::length(q[1] - q[0]), glm::length(q[3] - q[0]));
  Push(b);
}

void UiPass::AddGlyphs(const TextLine& line, Vec2 origin, float unitsPerPixel, bool upright,
                       const UiPlacement& placement, Vec4 color) {
  const auto toScreen = [&](Vec2 local) { return mapping_.ToScreen(placement.ToCanvas(local)); };
  const Vec2 pen = glm::round(toScreen(origin));
  for (const GlyphBox& g : line.glyphs) {
    Vec3 q[4];
    if (upright) {
      q[0] = Vec3(pen + g.min, 0.0f);
      q[2] = Vec3(pen + g.max, 0.0f);
      q[1] = Vec3(q[2].x, q[0].y, 0.0f);
      q[3] = Vec3(q[0].x, q[2].y, 0.0f);
    } else {
      const Vec2 lo = origin + g.min * unitsPerPixel, hi = origin + g.max * unitsPerPixel;
      q[0] = Vec3(toScreen(lo), 0.0f);
      q[1] = Vec3(toScreen(Vec2(hi.x, lo.y)), 0.0f);
      q[2] = Vec3(toScreen(hi), 0.0f);
      q[3] = Vec3(toScreen(Vec2(lo.x, hi.y)), 0.0f);
    }
    AddQuad(vertices_, q, color, g.uvMin, g.uvMax);
  }
}

void UiPass::AddText(const Text& text, const UiPlacement& placement, const UiLook& look) {
  const Vec4 color = look.Apply(text.color);
  if (text.text.empty() || color.a <= 0.0f || text.fontSize <= 0.0f) return;
  const Mat3& m = placement.toCanvas;
  // The root of the 2 x 2 determinant is the mean scale of the element: font size 40 at mapping
  // scale 0.5, in an element doubled both ways, asks for 40 pixels.
  const float wanted = text.fontSize * mapping_.scale * std::sqrt(std::abs(m[0][0] * m[1][1] - m[0][1] * m[1][0]));
  if (wanted < 2.0f) return;
  const FontAtlas* atlas = font_.Atlas(static_cast<int>(std::lround(wanted)));
  if (!atlas) return;
  const std::vector<TextLine> lines = font_.Layout(*atlas, text.text);
  const int first = static_cast<int>(vertices_.size());
  const float k = text.fontSize / static_cast<float>(atlas->pixelHeight);  // local units per atlas pixel
  float widest = 0.0f;
  for (const TextLine& l : lines) widest = std::max(widest, l.width * k);
  const UiBox& r = placement.local;
  const float height = text.fontSize * static_cast<float>(lines.size());
  const float left = r.min.x + (r.Size().x - widest) * text.alignment.x;
  const float top = r.min.y + (r.Size().y - height) * text.alignment.y + height;
  // Upright text at its atlas's size is placed in whole screen pixels, one atlas pixel to one pixel.
  const bool upright = m[0][1] == 0.0f && m[1][0] == 0.0f && m[0][0] > 0.0f && m[1][1] > 0.0f &&
                       std::abs(wanted - static_cast<float>(atlas->pixelHeight)) < 0.75f;
  // Light text gets a soft drop shadow, so it reads over a bright sky or a white wall as well.
  const bool shadowed = glm::dot(Vec3(color), Vec3(0.3f, 0.59f, 0.11f)) > 0.5f;
  // One pixel at least, or a twentieth of the text size: 48 pixels give 2.4, rounded to 2.
  const Vec2 drop = Vec2(1.0f, -1.0f) * std::max(1.0f, std::round(wanted * 0.05f)) / mapping_.scale;
  // All shadows go in before any text, so no line's shadow falls over a neighbouring line's
  // glyphs.
  for (int pass = shadowed ? 0 : 1; pass < 2; ++pass) {
    for (size_t i = 0; i < lines.size(); ++i) {
      const Vec2 origin(left + (widest - lines[i].width * k) * text.alignment.x,
                        top - static_cast<float>(i) * text.fontSize - atlas->ascent * k);
      if (pass == 0)
        AddGlyphs(lines[i], origin + drop, k, upright, placement, Vec4(0, 0, 0, 0.4f * color.a));
      else
        AddGlyphs(lines[i], origin, k, upright, placement, color);
    }
  }
  UnlitBatch b;
  b.first = first;
  b.count = static_cast<int>(vertices_.size()) - first;
  b.texture = atlas->texture;
  b.mode = ShaderMode::Glyph;
  if (b.count > 0) Push(b);
}

void UiPass::Draw(Engine& engine, Vec2 screen) {
  UiSystem::CollectPlacements(engine, placements_);
  mapping_ = CanvasMapping::ForScreen(screen);
  vertices_.clear();
  batches_.clear();
  for (const UiPlacement& p : placements_) {
    const SceneObject& o = *p.object;
    for (int i = 0; i < o.ComponentCount(); ++i) {
      const Component& c = o.ComponentAt(i);
      if (!c.IsActiveAndEnabled()) continue;
      if (auto* image = dynamic_cast<const Image*>(&c))
        AddImage(*image, p, LookOf(o));
      else if (auto* text = dynamic_cast<const Text*>(&c))
        AddText(*text, p, LookOf(o));
    }
  }
  if (batches_.empty()) return;
  mesh_.Upload(vertices_);
  unlit_.Begin(glm::ortho(0.0f, screen.x, 0.0f, screen.y, -1.0f, 1.0f), Vec3(0.0f), 0.0f);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  // A mirrored element has reversed winding and could vanish with culling on.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  for (const UnlitBatch& b : batches_) unlit_.Draw(mesh_, b);
  // Depth writes have to come back on, because the mask also stops glClear from clearing depth.
  // The depth test and face culling stay off.
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

}  // namespace sg
