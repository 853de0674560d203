/*
 * Walks the scene trees to turn active components into draw records, then picks from the gathered
 * meshes those the camera sees and those that cast shadows into view. Collect comes first, as it
 * empties every list and refills all_. CullView and CullCasters only read all_ and put changed
 * copies in their own lists. CullView's result must reach CullVolumes::SeeDownTo before
 * CullCasters runs, since CastsIntoView rejects every box while the lowest point is still 1e30.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/MeshLibrary.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/PostProcessVolume.h"
#include "engine/graphics/ProceduralMesh.h"
#include "engine/graphics/TextMesh.h"
#include "engine/physics/Collider.h"

namespace sg {

namespace {

// `meshes` is the private all_, handed in by Collect, because DrawList::meshes holds only culled
// draws.
struct Gatherer {
  DrawList& list;
  std::vector<MeshDraw>& meshes;
  Vec3 camera;

  // World matrices are built down the tree as Transform::WorldMatrix builds them up it (the same products
  // in the same order), once per object instead of once per object and ancestor.
  void Object(const SceneObject& o, const Mat4& parent, bool parentStill) {
    // An inactive object ends the descent, so its children are left out even if they are active
    // themselves.
    if (!o.ActiveSelf()) return;
    const Mat4 world = parent * o.transform.LocalMatrix();
    bool still = parentStill;
    // All components are checked before any is visited, so one that may move the object also
    // counts against a mesh listed ahead of it; children inherit the result.
    for (int i = 0; i < o.ComponentCount() && still; ++i) still = Passive(o.ComponentAt(i));
    for (int i = 0; i < o.ComponentCount(); ++i) Visit(o.ComponentAt(i), world, still);
    for (int i = 0; i < o.ChildCount(); ++i) Object(*o.Child(i), world, still);
  }

  // The components that never move their object (StaticBatches.h), enabled or not.
  static bool Passive(const Component& c) {
    // The exact type test keeps out classes derived from MeshRenderer, which could add behaviour
    // that moves the object; Visit still draws them.
    return typeid(c) == typeid(MeshRenderer) || dynamic_cast<const Collider*>(&c) ||
           dynamic_cast<const LineRenderer*>(&c) || dynamic_cast<const TextMesh*>(&c) ||
           dynamic_cast<const ParticleSystem*>(&c) || dynamic_cast<const Light*>(&c) ||
           dynamic_cast<const PostProcessVolume*>(&c);
  }

  void Visit(Component& c, const Mat4& world, bool still) {
    if (!c.IsActiveAndEnabled()) return;
    if (auto* m = dynamic_cast<const MeshRenderer*>(&c)) return Mesh(*m, world, still);
    if (auto* l = dynamic_cast<const LineRenderer*>(&c)) return list.lines.push_back(l);
    if (auto* t = dynamic_cast<const TextMesh*>(&c)) return list.texts.push_back(t);
    if (auto* p = dynamic_cast<const ParticleSystem*>(&c)) {
      if (p->ParticleCount() > 0) list.particles.push_back(p);
      return;
    }
    if (auto* light = dynamic_cast<const Light*>(&c)) {
      if (light->Kind() == LightType::Point)
        list.pointLights.push_back(light);
      else if (!list.sun)
        list.sun = light;
      return;
    }
    if (auto* v = dynamic_cast<const PostProcessVolume*>(&c); v && !list.volume) list.volume = v;
  }

  void Mesh(const MeshRenderer& m, const Mat4& world, bool still) {
    const MeshData* mesh = m.Mesh();
    if (!mesh || mesh->indices.empty()) return;
    MeshDraw d;
    d.renderer = &m;
    d.mesh = mesh;
    d.model = world;
    d.bounds = Bounds::Around(mesh->boundsMin, mesh->boundsMax, world);
    // A scale of (-1, 1, 1) gives a negative determinant; two negative axes cancel out and leave
    // the faces the right way round.
    d.mirrored = glm::determinant(Mat3(world)) < 0.0f;
    d.stillKind = still;
    d.cameraDistance = glm::length(Vec3(world[3]) - camera);
    meshes.push_back(d);
  }
};

// The draw's mesh at the level of detail for a round outline `radius` pixels large.
const MeshData* AtDetail(const MeshDraw& d, float radius) {
  if (radius <= 0.0f) return d.mesh;
  const int level = ProceduralMesh::LevelFor(radius, DrawList::kDetailTolerance);
  return level == 0 ? d.mesh : MeshLibrary::Get(d.renderer->mesh, d.renderer->meshSize, level);
}

}  // namespace

const std::vector<Material>& MeshDraw::Materials() const {
  static const std::vector<Material> kOne{Material{}};
  return renderer->materials.empty() ? kOne : renderer->materials;
}

bool MeshDraw::SeeThrough() const { return Materials()[0].color.a < 0.999f; }

bool MeshDraw::Glows() const {
  const std::vector<Material>& materials = Materials();
  return std::any_of(materials.begin(), materials.end(), [](const Material& m) { return m.glow > 0.0f; });
}

float MeshDraw::RoundRadius() const {
  if (!ProceduralMesh::IsRound(renderer->mesh)) return 0.0f;
  // The lengths of the matrix's first three columns are the scale along each axis, whatever the
  // rotation.
  const Vec3 scale(glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2])));
  const Vec3 size = renderer->meshSize * scale;
  // Across the axis, and along it for a sphere, whose rings go round that way too.
  const float around = 0.5f * std::max(size.x, size.z);
  // A size of (1, 6, 1) gives a radius of 3 for a sphere and 0.5 for another round shape.
  return renderer->mesh == "sphere" ? std::max(around, 0.5f * size.y) : around;
}

void DrawList::Clear() {
  meshes.clear();
  casters.clear();
  batches.clear();
  batchCasters.clear();
  stillCasters.clear();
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
  // The active scene is walked first, so its sun and volume win over those of the persistent
  // scene.
  for (Scene* scene : {&engine.ActiveScene(), &engine.PersistentScene()})
    for (int i = 0; i < scene->RootCount(); ++i) g.Object(*scene->Root(i), Mat4(1.0f), true);
  gathered = static_cast<int>(all_.size());
}

float DrawList::CullView(const CullVolumes& volumes) {
  meshes.clear();
  float lowest = 1e30f;
  for (const MeshDraw& d : all_) {
    if (!volumes.Seen(d.bounds)) continue;
    MeshDraw seen = d;
    // Metres times pixels per metre: a 0.5 m radius at 40 pixels a metre picks the level for 20
    // pixels. Only the copy takes the new mesh, so all_ stays at level 0 for CullCasters.
    seen.mesh = AtDetail(d, d.RoundRadius() * volumes.PixelsPerMetre(d.bounds));
    seen.shaded = volumes.Shaded(d.bounds);
    meshes.push_back(seen);
    lowest = std::min(lowest, d.bounds.min.y);
  }
  return lowest;
}

void DrawList::CullCasters(const CullVolumes& volumes) {
  casters.clear();
  for (const MeshDraw& d : all_) {
    if (d.SeeThrough() || !volumes.CastsIntoView(d.bounds)) continue;
    MeshDraw caster = d;
    caster.mesh = AtDetail(d, d.RoundRadius() * volumes.PixelsPerMetre(d.bounds));
    casters.push_back(caster);
  }
}

}  // namespace sg
