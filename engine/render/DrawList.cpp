#include "engine/render/DrawList.h"

#include "engine/core/Engine.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/PostProcessVolume.h"
#include "engine/graphics/TextMesh.h"

namespace sg {

namespace {

struct Gatherer {
  DrawList& list;
  Vec3 camera;

  void Object(const SceneObject& o) {
    if (!o.ActiveSelf()) return;
    for (int i = 0; i < o.ComponentCount(); ++i) Visit(o.ComponentAt(i));
    for (int i = 0; i < o.ChildCount(); ++i) Object(*o.Child(i));
  }

  void Visit(Component& c) {
    if (!c.IsActiveAndEnabled()) return;
    if (auto* m = dynamic_cast<const MeshRenderer*>(&c)) return Mesh(*m);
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

  void Mesh(const MeshRenderer& m) {
    const MeshData* mesh = m.Mesh();
    if (!mesh || mesh->indices.empty()) return;
    MeshDraw d;
    d.renderer = &m;
    d.mesh = mesh;
    d.model = m.GetTransform().WorldMatrix();
    d.mirrored = glm::determinant(Mat3(d.model)) < 0.0f;
    d.cameraDistance = glm::length(Vec3(d.model[3]) - camera);
    list.meshes.push_back(d);
  }
};

}  // namespace

void DrawList::Clear() {
  meshes.clear();
  lines.clear();
  texts.clear();
  particles.clear();
  sun = nullptr;
  pointLights.clear();
  volume = nullptr;
}

void DrawList::Collect(Engine& engine, Vec3 cameraPosition) {
  Clear();
  Gatherer g{*this, cameraPosition};
  for (Scene* scene : {&engine.ActiveScene(), &engine.PersistentScene()})
    for (int i = 0; i < scene->RootCount(); ++i) g.Object(*scene->Root(i));
}

}  // namespace sg
