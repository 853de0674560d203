/*
 * Picks the camera to show and converts between world space and screen pixels. Showing and Main
 * search the scene afresh on each call. WorldToScreenPoint goes through the view and projection
 * matrices, while the reverse conversions build a camera-space point from the field of view and
 * place it by the transform's position and rotation.
 */
#include "engine/graphics/Camera.h"

#include <cassert>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace sg {

SG_REGISTER_COMPONENT(Camera, t) {
  t.Field("fieldOfView", &Camera::fieldOfView);
  t.Field("nearClipPlane", &Camera::nearClipPlane);
  t.Field("farClipPlane", &Camera::farClipPlane);
  t.Field("backgroundColor", &Camera::backgroundColor);
  t.Field("skyLight", &Camera::skyLight);
  t.Field("depth", &Camera::depth);
}

namespace {

// An inactive object hides its whole subtree; on equal depth the camera found first stays.
void FindDeepest(const SceneObject& o, Camera*& best) {
  if (!o.ActiveSelf()) return;
  for (Camera* c : o.GetComponents<Camera>())
    if (c->Enabled() && (!best || c->depth > best->depth)) best = c;
  for (int i = 0; i < o.ChildCount(); ++i) FindDeepest(*o.Child(i), best);
}

}  // namespace

Camera* Camera::Showing(Engine& engine) {
  // Starting from the main camera lets it win ties: another at the same depth does not replace it,
  // one with a higher depth does.
  Camera* best = Main(engine);
  Scene& scene = engine.ActiveScene();
  for (int i = 0; i < scene.RootCount(); ++i) FindDeepest(*scene.Root(i), best);
  return best;
}

Camera* Camera::Main(Engine& engine) {
  // The usual case, one main camera, without collecting every tagged object.
  if (SceneObject* first = engine.FindWithTag("MainCamera"))
    for (Camera* c : first->GetComponents<Camera>())
      if (c->Enabled()) return c;
  for (SceneObject* o : engine.FindAllWithTag("MainCamera")) {
    for (Camera* c : o->GetComponents<Camera>())
      if (c->Enabled()) return c;
  }
  return nullptr;
}

Vec2 Camera::ScreenSize() const {
  const Vec2 size = GetEngine().screenSize;
  assert(size.x > 0.0f && size.y > 0.0f && "the screen has no area");
  return size;
}

float Camera::Aspect() const {
  const Vec2 size = ScreenSize();
  return size.x / size.y;
}

Mat4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  // A rotation's transpose is its inverse. The closing z flip is needed because an object here
  // faces +z, while glm::perspective looks along -z.
  const Mat3 inverseRotation = glm::transpose(glm::mat3_cast(t.Rotation()));
  Mat4 view(inverseRotation);
  view[3] = Vec4(-(inverseRotation * t.Position()), 1.0f);
  return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * view;
}

Mat4 Camera::ProjectionMatrix() const {
  return glm::perspective(fieldOfView * kDeg2Rad, Aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec4 clip = ProjectionMatrix() * ViewMatrix() * Vec4(world, 1.0f);
  // For a perspective projection clip.w is the eye's -z: the depth along the camera's forward.
  constexpr float kHair = 1e-6f;
  // Keeps the division finite for points in the camera's own plane; points behind it keep a
  // negative w, which the returned z shows.
  const float w = std::abs(clip.w) < kHair ? kHair : clip.w;
  const Vec2 ndc = Vec2(clip.x, clip.y) / w;
  const Vec2 pixels = (ndc * 0.5f + 0.5f) * ScreenSize();
  return {pixels.x, pixels.y, clip.w};
}

Vec3 Camera::CameraPointAt(Vec2 screen, float depth) const {
  const Vec2 ndc = screen / ScreenSize() * 2.0f - 1.0f;
  const float tanHalf = std::tan(0.5f * fieldOfView * kDeg2Rad);
  // With a 90 degree field of view tanHalf is 1, so at depth 10 the top edge (ndc.y 1) gives y =
  // 10.
  return {ndc.x * depth * tanHalf * Aspect(), ndc.y * depth * tanHalf, depth};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Transform& t = GetTransform();
  return t.Position() + t.Rotation() * CameraPointAt(Vec2(screen), screen.z);
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  const Transform& t = GetTransform();
  Ray ray;
  ray.origin = t.Position() + t.Rotation() * CameraPointAt(screen, nearClipPlane);
  // Any positive depth gives the same direction once normalised, so 1 serves.
  ray.direction = glm::normalize(t.Rotation() * CameraPointAt(screen, 1.0f));
  return ray;
}

}  // namespace sg
