// What every drawn component shares: MeshRenderer (and SkinnedMeshRenderer), LineRenderer and TextMesh.
// Game code switches "its renderer" on and off through this type without knowing which one it is:
//
//   if (auto* r = object.GetComponent<Renderer>()) r->SetEnabled(false);
//
// The renderer in engine/render draws a component when IsActiveAndEnabled(), placed by its object's
// transform.WorldMatrix(). ParticleSystem is not a Renderer: switching it off stops its simulation too.
#pragma once

#include "engine/core/Component.h"

namespace sg {

class Renderer : public Component {
 protected:
  Renderer() = default;
  Renderer(const Renderer&) = default;
};

}  // namespace sg
