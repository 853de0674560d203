// The renderer's shader sources, one set for every platform: GLSL 3.30 core on the desktop and GLSL ES 3.00
// on the web (WebGL 2). The sources carry no #version line; ShaderProgram puts the platform's prelude
// (kShaderPrelude) in front of each. So the one text must be valid in both languages: no implicit
// int-to-float conversions, no texture2D, a single fragment output, nothing 3.30 has that ES 3.00 lacks.
// The programs:
//   lit      meshes: flat-shaded low-poly faces, a directional sun with soft shadows from the shadow map,
//            up to four point lights, sky/ground ambient, distance fog; variants by define (TEXTURED,
//            ALPHA_CUTOUT, SHADOWS, BAKED) so each draw pays only for what it uses
//   depth    the shadow map: depth only
//   unlit    everything built on the CPU: UI quads and glyphs, line ribbons, 3D text, particles; variants
//            by define pick the look (MODE, a ShaderMode), the fill (FILL, as Image::IsFilledAt) and the
//            fog (FOG), made by UnlitPrograms
//   sky      the sky gradient behind everything, with a glow around the sun (one triangle over the screen,
//            or a screen grid)
//   blur     depth of field's quarter-size copy of the view, with each texel's circle of confusion
//   spread   depth of field's blur, at that quarter size
//   post     depth of field (the view mixed with the blur) over the drawn view, the vignette by define
//   vignette the vignette alone, blended over the view (on a screen grid)
#pragma once

#include <string>
#include <string_view>

namespace sg {

// The first lines of every shader on each platform: the #version, and on ES the default precisions (ES
// has none for float in fragment shaders nor for sampler2DShadow, and lowp samplers would coarsen the
// depth the blur reads). kShaderPrelude is the one of the platform built for.
extern const char* const kDesktopShaderPrelude;
extern const char* const kWebShaderPrelude;
extern const char* const kShaderPrelude;

// The source with `prelude` (defines, shared functions) in front of it.
std::string WithPrelude(const char* source, std::string_view prelude);

// The looks of the unlit program (its MODE).
enum class ShaderMode : int {
  Texture = 0,      // texture x vertex colour
  Glyph = 1,        // vertex colour, alpha x the atlas's red channel
  SoftDot = 2,      // a round dot fading to its rim (particles without a texture)
  Disc = 3,         // a disc filling the quad, antialiased
  Ring = 4,         // a ring with a faint fill (the joystick's background)
  RoundedRect = 5,  // a rounded rectangle with a darker lip at the bottom (buttons)
};

extern const char* const kLitVertexShader;
extern const char* const kLitFragmentShader;
extern const char* const kDepthVertexShader;
extern const char* const kDepthFragmentShader;
extern const char* const kUnlitVertexShader;
extern const char* const kUnlitFragmentShader;
extern const char* const kFullScreenVertexShader;  // one triangle covering the view, vUv 0..1
extern const char* const kSkyVertexShader;
extern const char* const kSkyFragmentShader;
// The sky as one triangle over the screen, its gradient a pixel (no grid prelude).
extern const char* const kSkyTriangleVertexShader;
extern const char* const kSkyTriangleFragmentShader;
// The circle of confusion of the blur, spread and post fragment shaders (add it to their sources).
extern const char* const kCocPrelude;
extern const char* const kBlurFragmentShader;
extern const char* const kSpreadFragmentShader;
extern const char* const kVignetteVertexShader;
extern const char* const kVignetteFragmentShader;
// The screen grid of the sky and vignette vertex shaders: GridPoint() makes a grid of cells over the
// screen from gl_VertexID alone (no buffer), six vertices a cell, so full-screen gradients are worked out
// at its vertices and their fragment shaders only pass a colour on. Add the prelude to their vertex sources.
extern const char* const kScreenGridPrelude;
extern const int kScreenGridVertices;
extern const char* const kPostFragmentShader;  // VIGNETTE: with the vignette

}  // namespace sg
