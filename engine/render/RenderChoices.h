// Ways of drawing the same picture whose cost differs from one rasteriser to another. Each is on by
// default: the way that is cheaper on a software rasteriser (llvmpipe, which runs both sides of every
// branch in a shader, so work skipped by an `if` is paid for anyway, and pays for every pixel it walks).
// The render benchmark turns one off on every other frame to weigh it against the other way in one
// process (bench_render --ab=NAME).
#pragma once

namespace sg {

struct RenderChoices {
  // Draws the sky as one triangle over the screen, its gradient worked out a pixel; off: a grid of cells
  // coloured at their corners (more triangles, more pixels walked behind the town).
  bool skyTriangle = true;
  // Meshes and batch members wholly beyond the shadows' reach draw with the variant that has no shadow
  // lookup; off: everything lit draws with it when the sun casts.
  bool unshadowedFar = true;
  // Canvas sprites sample the nearest mip level (GL_LINEAR_MIPMAP_NEAREST, set when uploaded); off: the
  // two nearest, blended, as the world's textures do.
  bool spriteMipNearest = true;
};

}  // namespace sg
