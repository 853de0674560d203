// The renderer of an animated character's body (the townspeople's and the seagull's models), under the name
// scenes and game code use for it. It draws exactly like MeshRenderer: models are procedural shapes moved
// by their objects' animation, so there is no skeleton to skin. Being a MeshRenderer, it is found by
// GetComponent<MeshRenderer>() and GetComponent<Renderer>() too.
#pragma once

#include "engine/graphics/MeshRenderer.h"

namespace sg {

class SkinnedMeshRenderer : public MeshRenderer {};

}  // namespace sg
