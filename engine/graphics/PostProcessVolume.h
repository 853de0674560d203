// The screen effects over the whole view: depth of field and vignette. The renderer applies the first
// enabled volume on an active object; game code changes the values while playing (the poop mission ramps
// the aperture and the vignette's smoothness).
//
// Depth of field, as a camera lens: sharp at focusDistance, blurred before and behind it; the blur grows
// with the focal length and shrinks as the aperture's f-number rises.
// Vignette: darkening towards the screen's edges. smoothness is how far in from the edge it reaches, as a
// fraction of the centre-to-corner distance (0: no vignette shows); intensity is its darkness at the
// corners (0..1).
#pragma once

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace sg {

class PostProcessVolume : public Component {
 public:
  bool depthOfFieldEnabled = true;
  float focusDistance = 10.0f;  // metres from the camera
  float aperture = 5.6f;        // f-number
  float focalLength = 50.0f;    // millimetres

  bool vignetteEnabled = true;
  float vignetteSmoothness = 0.0f;  // 0..1
  float vignetteIntensity = 0.45f;  // 0..1
  Color vignetteColor{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace sg
