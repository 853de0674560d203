#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/graphics/Frustum.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/MeshLibrary.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/PostProcessVolume.h"
#include "engine/graphics/ProceduralMesh.h"
#include "engine/graphics/TextMesh.h"

namespace sg {

namespace {

struct Gatherer {
  DrawList& list;
  std::vector<MeshDraw>& meshes;
  Vec3 camera;

  // World matrices are built down the tree as Transform::WorldMatrix builds them up it (the same products
  // in the same order), once per object instead of once per object and ancestor.
  void Object(const SceneObject& o, const Mat4& parent) {
    if (!o.ActiveSelf()) return;
    const Mat4 world = parent * o.transform.LocalMatrix();
    for (int i = 0; i < o.ComponentCount(); ++i) Visit(o.ComponentAt(i), world);
    for (int i = 0; i < o.ChildCount(); ++i) Object(*o.Child(i), world);
  }

  void Visit(Component& c, const Mat4& world) {
    if (!c.IsActiveAndEnabled()) return;
    if (auto* m = dynamic_cast<const MeshRenderer*>(&c)) return Mesh(*m, world);
    if (auto* l = dynamic_cast<const LineRenderer*>(&c)) return list.lines.push_back(l);
    if (auto* t = dynamic_cast<const TextMesh*>(&c)) return list.texts.push_back(t);
    if (auto* p = dynamic_cast<const ParticleSystem*>(&c)) {
      if (p->ParticleCount() > 0) list.particles.push_back(p);
      return;
    }
    if (auto* light = dynamic_cast<const Light*>(&c)) {
      if (light->Kind() == LightType::Point) list.pointLights.push_back(light);
      else if (!list.sun) list.sun = light;
      return;
    }
    if (auto* v = dynamic_cast<const PostProcessVolume*>(&c); v && !list.volume) list.volume = v;
  }

  void Mesh(const MeshRenderer& m, const Mat4& world) {
    const MeshData* mesh = m.Mesh();
    if (!mesh || mesh->indices.empty()) return;
    MeshDraw d;
    d.renderer = &m;
    d.mesh = mesh;
    d.model = world;
    d.bounds = Bounds::Around(mesh->boundsMin, mesh->boundsMax, world);
    d.mirrored = glm::determinant(Mat3(world)) < 0.0f;
    d.cameraDistance = glm::length(Vec3(world[3]) - camera);
    meshes.push_back(d);
  }
};

// The shape's size in metres along its own axes, as placed.
Vec3 PlacedSize(const MeshDraw& d) {
  const Vec3 scale(glm::length(Vec3(d.model[0])), glm::length(Vec3(d.model[1])), glm::length(Vec3(d.model[2])));
  return d.renderer->meshSize * scale;
}

// The radius that a round shape's segments go around, in metres: across its axis (and along it for a
// sphere, whose rings go round that way too).
float RoundRadius(const MeshDraw& d) {
  const Vec3 size = PlacedSize(d);
  const float around = 0.5f * std::max(size.x, size.z);
  return d.renderer->mesh == "sphere" ? std::max(around, 0.5f * size.y) : around;
}

// The draw's mesh at the level of detail for `radius` (in pixels or texels).
const MeshData* AtDetail(const MeshDraw& d, float radius) {
  if (!ProceduralMesh::IsRound(d.renderer->mesh)) return d.mesh;
  const int level = ProceduralMesh::LevelFor(radius, DrawList::kDetailTolerance);
  return level == 0 ? d.mesh : MeshLibrary::Get(d.renderer->mesh, d.renderer->meshSize, level);
}

// The camera's projection with its far plane pulled in to `far`.
Mat4 ViewProjectionTo(const FrameView& view, float far) {
  const float aspect = view.screen.x / std::max(1.0f, view.screen.y);
  const float near = std::min(view.nearPlane, 0.5f * far);
  return glm::perspective(view.fieldOfView * kDeg2Rad, aspect, near, far) * view.view;
}

}  // namespace

const std::vector<Material>& MeshDraw::Materials() const {
  static const std::vector<Material> kOne{Material{}};
  return renderer->materials.empty() ? kOne : renderer->materials;
}

bool MeshDraw::SeeThrough() const { return Materials()[0].color.a < 0.999f; }

void DrawList::Clear() {
  meshes.clear();
  casters.clear();
  all_.clear();
  lines.clear();
  texts.clear();
  particles.clear();
  sun = nullptr;
  pointLights.clear();
  volume = nullptr;
  gathered = 0;
}

void DrawList::Collect(Engine& engine, Vec3 cameraPosition) {
  Clear();
  Gatherer g{*this, all_, cameraPosition};
  for (Scene* scene : {&engine.ActiveScene(), &engine.PersistentScene()})
    for (int i = 0; i < scene->RootCount(); ++i) g.Object(*scene->Root(i), Mat4(1.0f));
  gathered = static_cast<int>(all_.size());
}

void DrawList::Cull(const FrameView& view, const ShadowView& shadow) {
  meshes.clear();
  casters.clear();
  const Frustum camera(view.viewProjection);
  const Frustum light(shadow.lightViewProjection);
  const Frustum shaded(ViewProjectionTo(view, std::min(view.farPlane, shadow.distance)));
  float lowest = 0.0f;
  for (const MeshDraw& d : all_) lowest = std::min(lowest, d.bounds.min.y);
  const float pixelsPerRadian = 0.5f * view.screen.y / std::tan(0.5f * view.fieldOfView * kDeg2Rad);
  for (const MeshDraw& d : all_) {
    const float distance = std::max(view.nearPlane, d.bounds.DistanceTo(view.cameraPosition));
    MeshDraw placed = d;
    placed.mesh = AtDetail(d, RoundRadius(d) / distance * pixelsPerRadian);
    if (camera.Intersects(d.bounds)) meshes.push_back(placed);
    if (shadow.on && CastsIntoView(placed, view, shadow, light, shaded, lowest)) {
      const Vec3 size = d.bounds.Size();
      // Under a texel and a few pixels, what the caster would add to the shadows of the things around
      // it does not show.
      const float extent = std::max({size.x, size.y, size.z});
      if (extent >= shadow.texelWorldSize || extent / distance * pixelsPerRadian >= kMinCasterPixels)
        casters.push_back(placed);
    }
  }
}

bool DrawList::CastsIntoView(const MeshDraw& d, const FrameView& view, const ShadowView&, const Frustum& light,
                             const Frustum& shaded, float lowest) {
  if (d.SeeThrough() || !light.Intersects(d.bounds)) return false;
  // The shadow travels away from the sun until it reaches the lowest thing there is to fall on.
  const float drop = d.bounds.max.y - lowest;
  const float along = drop / std::max(view.towardSun.y, 0.05f);
  return shaded.IntersectsSwept(d.bounds, -view.towardSun * along);
}

}  // namespace sg
