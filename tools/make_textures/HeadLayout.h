// Where a face sits in a texture worn by a head sphere (the townspeople's heads, engine/graphics/
// ProceduralMesh.h): u runs once round the head, its front (+z) at u = 0.25, and grows toward the
// wearer's right, which is the left of someone facing them; v runs from the chin pole (0) to the crown
// pole (1). So a picture drawn straight onto the texture would look mirrored on the face.
// Face shapes are written in degrees on the head as a viewer facing it sees them: x to the viewer's right,
// y up from the equator; a round shape drawn here is round on the head, not stretched two to one.
#pragma once

#include "tools/make_textures/Sdf.h"

namespace sg::head {

constexpr float kFrontU = 0.25f;

// The picture point at (x, y) degrees of the head.
glm::vec2 ToPicture(glm::vec2 degrees);
// A shape written in head degrees, as a picture shape.
Sdf OnHead(const Sdf& shapeInDegrees);

}  // namespace sg::head
