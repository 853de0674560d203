/*
 * Registers the lens and vignette settings as scene fields under their member names. The component
 * has no behaviour of its own: it holds plain values that other code may read and change while
 * playing.
 */
#include "engine/graphics/PostProcessVolume.h"

#include "engine/core/TypeRegistry.h"

namespace sg {

SG_REGISTER_COMPONENT(PostProcessVolume, t) {
  t.Field("depthOfFieldEnabled", &PostProcessVolume::depthOfFieldEnabled);
  t.Field("focusDistance", &PostProcessVolume::focusDistance);
  t.Field("aperture", &PostProcessVolume::aperture);
  t.Field("focalLength", &PostProcessVolume::focalLength);
  t.Field("vignetteEnabled", &PostProcessVolume::vignetteEnabled);
  t.Field("vignetteSmoothness", &PostProcessVolume::vignetteSmoothness);
  t.Field("vignetteIntensity", &PostProcessVolume::vignetteIntensity);
  t.Field("vignetteColor", &PostProcessVolume::vignetteColor);
}

}  // namespace sg
