/*
 * Registers the component with the fields MeshRenderer describes, adding none.
 */
#include "engine/graphics/SkinnedMeshRenderer.h"

namespace sg {

SG_REGISTER_COMPONENT(SkinnedMeshRenderer, t) { MeshRenderer::DescribeFields(t); }

}  // namespace sg
