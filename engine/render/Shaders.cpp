#include "engine/render/Shaders.h"

namespace sg {

const char* const kDesktopShaderPrelude = "#version 330 core\n";
const char* const kWebShaderPrelude =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler2DShadow;\n";
#ifdef __EMSCRIPTEN__
const char* const kShaderPrelude = kWebShaderPrelude;
#else
const char* const kShaderPrelude = kDesktopShaderPrelude;
#endif

std::string WithPrelude(const char* source, std::string_view prelude) {
  std::string text(prelude);
  text += source;
  return text;
}

const int kScreenGridVertices = 8 * 24 * 6;

// Lighting is worked out per vertex: meshes arrive with the face's normal at each triangle's provoking
// vertex (FlatMesh) and the light goes out flat, so every face is flat (the low-poly look), and the
// fragment shader is left with the shadow lookup and the fog, which a software rasteriser can afford on
// every pixel. Variants by define: TEXTURED (the main texture),
// ALPHA_CUTOUT (texels below alpha 0.5 cut away; a shader that may discard keeps the driver from testing
// depth before shading), SHADOWS (the sun's shadow map), BAKED (world-space vertices that carry their
// colour, StaticBatches: uModel is the identity).
const char* const kLitVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform int uPointCount;
uniform vec4 uPointPosition[4];
uniform vec3 uPointColor[4];
flat out vec3 vLight;  // light is worked out per face: the same at its three vertices
flat out vec3 vSun;
#ifdef BAKED
layout(location = 3) in vec4 aColor;
flat out vec4 vColor;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef SHADOWS
uniform mat4 uShadowMatrix;
uniform float uShadowOffset;
out vec3 vShadow;
flat out vec3 vShadowOffset;
#endif
invariant gl_Position;  // overlay materials redraw the same faces with depth test LEQUAL
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 n = normalize(uNormalMatrix * aNormal);
  vec3 light = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  for (int i = 0; i < uPointCount; ++i) {
    vec3 d = uPointPosition[i].xyz - world.xyz;
    float len = length(d);
    float fall = clamp(1.0 - len / uPointPosition[i].w, 0.0, 1.0);
    light += uPointColor[i] * (fall * fall * max(dot(n, d / max(len, 1e-4)), 0.0));
  }
  vLight = light;
  vSun = uSunColor * max(dot(n, uSunDirection), 0.0);
#ifdef BAKED
  vColor = aColor;
#endif
#ifdef TEXTURED
  vUv = aUv;
#endif
#ifdef SHADOWS
  // Looked up a little off the surface, along its normal: a face never shadows itself. The offset is the
  // face's (flat): only the provoking vertex carries the face normal (FlatMesh).
  vShadow = (uShadowMatrix * world).xyz;
  vShadowOffset = mat3(uShadowMatrix) * (n * uShadowOffset);
#endif
  gl_Position = uViewProjection * world;
}
)";

// The fog and the shadows' fade go by the depth along the view (1 / gl_FragCoord.w), which needs no
// varying of its own.
const char* const kLitFragmentShader = R"(
flat in vec3 vLight;
flat in vec3 vSun;
#ifdef BAKED
flat in vec4 vColor;
#endif
uniform vec4 uColor;
uniform float uGlow;  // the material's own light (Material::glow)
uniform vec3 uFogColor;
uniform float uFogDensity;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef SHADOWS
in vec3 vShadow;
flat in vec3 vShadowOffset;
uniform sampler2DShadow uShadowMap;
uniform float uShadowDistance;
#endif
out vec4 fragColor;
void main() {
  vec4 albedo = uColor;
#ifdef BAKED
  albedo *= vColor;
#endif
#ifdef TEXTURED
  albedo *= texture(uTexture, vUv);
#endif
#ifdef ALPHA_CUTOUT
  if (albedo.a < 0.5) discard;
#endif
  float depth = 1.0 / gl_FragCoord.w;
  vec3 sun = vSun;
#ifdef SHADOWS
  // One filtered tap (the comparison of the four texels around it, blended): an edge a texel soft. Two
  // taps a texel apart were softer still but cost a sixth of the menu's frame on a software rasteriser.
  // Faces turned from the sun have no sunlight to shade, and the shadows fade out before their distance
  // ends (the map holds only the view up to there, ShadowMap). NOTE: a software rasteriser runs the
  // lookup whether this test passes or not; draws wholly past the distance use the variant without
  // SHADOWS (CullVolumes::Shaded), where the test only keeps the picture right.
  if (vSun.r + vSun.g + vSun.b > 0.0 && depth < uShadowDistance) {
    vec3 q = vShadow + vShadowOffset;
    vec3 p = vec3(q.xy, min(q.z, 1.0));
    float lit = textureLod(uShadowMap, p, 0.0);
    sun *= max(lit, smoothstep(0.8 * uShadowDistance, uShadowDistance, depth));
  }
#endif
  float x = depth * uFogDensity;
  fragColor = vec4(mix(albedo.rgb * (vLight + sun + uGlow), uFogColor, x * x / (1.0 + x * x)), albedo.a);
}
)";

const char* const kDepthVertexShader = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * (uModel * vec4(aPosition, 1.0)); }
)";

const char* const kDepthFragmentShader = R"(
void main() {}
)";

const char* const kUnlitVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Variants by define, so that each batch runs only its own look: MODE (a ShaderMode), FILL (an image's
// fill, uFill 1 horizontal, 2 vertical, 3 radial) and FOG (3D effects, fogged like the lit meshes).
const char* const kUnlitFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uFill;
uniform float uFillAmount;
uniform int uFillOrigin;
uniform int uFillClockwise;
uniform vec2 uRectPixels;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 fragColor;

#ifdef FILL
const float kTau = 6.28318530718;

bool Filled(vec2 uv) {
  if (uFillAmount <= 0.0) return false;
  if (uFill == 1) return uFillOrigin == 1 ? uv.x >= 1.0 - uFillAmount : uv.x <= uFillAmount;
  if (uFill == 2) return uFillOrigin == 1 ? uv.y >= 1.0 - uFillAmount : uv.y <= uFillAmount;
  vec2 d = uv - vec2(0.5);
  if (d.x == 0.0 && d.y == 0.0) return true;
  vec2 s = uFillOrigin == 0 ? vec2(0.0, -1.0) : uFillOrigin == 1 ? vec2(1.0, 0.0)
         : uFillOrigin == 2 ? vec2(0.0, 1.0) : vec2(-1.0, 0.0);
  float turn = atan(s.x * d.y - s.y * d.x, dot(s, d));
  if (uFillClockwise == 1) turn = -turn;
  if (turn < 0.0) turn += kTau;
  return turn <= uFillAmount * kTau;
}
#endif

float Edge(float signedPixels) { return clamp(signedPixels + 0.5, 0.0, 1.0); }

vec4 Look(vec4 c) {
#if MODE == 0
  c *= texture(uTexture, vUv);
#elif MODE == 1
  c.a *= texture(uTexture, vUv).r;
#elif MODE == 2
  float r = length(vUv * 2.0 - 1.0);
  c.a *= clamp(1.0 - r, 0.0, 1.0) * clamp(1.0 - r, 0.0, 1.0) * 1.6;
#else
  vec2 p = (vUv - 0.5) * uRectPixels;
  float radius = 0.5 * min(uRectPixels.x, uRectPixels.y);
#if MODE == 3
  c.a *= Edge(radius - length(p));
#elif MODE == 4
  float r = length(p);
  c.a *= Edge(radius - r) * mix(0.28, 1.0, Edge(r - 0.86 * radius));
#else
  float corner = 0.45 * radius;
  vec2 q = abs(p) - (0.5 * uRectPixels - corner);
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - corner;
  c.a *= Edge(-d);
  float lip = 0.09 * uRectPixels.y;
  c.rgb *= mix(0.74, 1.0, Edge(p.y + 0.5 * uRectPixels.y - lip)) * mix(0.94, 1.05, vUv.y);
#endif
#endif
  return c;
}

void main() {
#ifdef FILL
  if (!Filled(vUv)) discard;
#endif
  vec4 c = Look(vColor);
#ifdef FOG
  float x = uFogDensity / gl_FragCoord.w;  // the lit meshes' fog: by depth along the view
  c.rgb = mix(c.rgb, uFogColor, x * x / (1.0 + x * x));
#endif
  if (c.a <= 0.002) discard;
  fragColor = c;
}
)";

const char* const kFullScreenVertexShader = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// NOTE: kGridColumns x kGridRows x 6 is kScreenGridVertices.
const char* const kScreenGridPrelude = R"(
const int kGridColumns = 8;
const int kGridRows = 24;
// Corner c (0..3: bottom-left, bottom-right, top-right, top-left) of the cell this vertex belongs to.
vec2 GridCellCorner(int c) {
  const ivec2 offsets[4] = ivec2[4](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1), ivec2(0, 1));
  int cell = gl_VertexID / 6;
  ivec2 ij = ivec2(cell % kGridColumns, cell / kGridColumns) + offsets[c];
  return vec2(ij) / vec2(kGridColumns, kGridRows) * 2.0 - 1.0;
}
vec2 GridPoint() {
  const int corners[6] = int[6](0, 1, 2, 0, 2, 3);
  return GridCellCorner(corners[gl_VertexID % 6]);
}
)";

// Drawn after the opaque meshes at the far plane with depth test LEQUAL, so only the uncovered pixels pay.
const char* const kSkyVertexShader = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec3 vColor;
void main() {
  vec2 p = GridPoint();
  vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
  vec3 c = dir.y >= 0.0 ? mix(uHorizon, uZenith, sqrt(dir.y))
                        : mix(uHorizon, uGround, clamp(-dir.y * 5.0, 0.0, 1.0));
  vColor = c + uSunColor * (0.22 * pow(max(dot(dir, uSunDirection), 0.0), 8.0));
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragmentShader = R"(
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// The sky as one triangle over the screen, behind the town as the grid is. Its far point is linear on
// the screen, so it interpolates exactly; the gradient is worked out where the sky shows, a pixel at a
// time, and the rasteriser walks one screen instead of the grid's overlapping cells.
const char* const kSkyTriangleVertexShader = R"(
uniform mat4 uInverseViewProjection;
out vec4 vFar;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vFar = uInverseViewProjection * vec4(p, 1.0, 1.0);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyTriangleFragmentShader = R"(
in vec4 vFar;
uniform vec3 uCameraPosition;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(vFar.xyz / vFar.w - uCameraPosition);
  vec3 c = dir.y >= 0.0 ? mix(uHorizon, uZenith, sqrt(dir.y))
                        : mix(uHorizon, uGround, clamp(-dir.y * 5.0, 0.0, 1.0));
  float glow = max(dot(dir, uSunDirection), 0.0);
  glow *= glow;
  glow *= glow;
  fragColor = vec4(c + uSunColor * (0.22 * glow * glow), 1.0);
}
)";

// The vignette alone, blended over the view where no depth of field needs the view in a texture.
const char* const kVignetteVertexShader = R"(
uniform vec2 uScreen;
uniform float uVignetteSmoothness;
uniform float uVignetteIntensity;
uniform vec3 uVignetteColor;
out vec4 vColor;
float Darkness(vec2 p) {
  float r = length(p * 0.5 * uScreen) / length(0.5 * uScreen);
  return uVignetteIntensity * smoothstep(1.0 - uVignetteSmoothness, 1.0, r);
}
void main() {
  vec2 p = GridPoint();
  vColor = vec4(uVignetteColor, Darkness(p));
  // The darkness grows outwards, so a cell whose corners are all clear is clear: it collapses to nothing
  // and the middle of the screen costs no blending.
  float most = max(max(Darkness(GridCellCorner(0)), Darkness(GridCellCorner(1))),
                   max(Darkness(GridCellCorner(2)), Darkness(GridCellCorner(3))));
  gl_Position = vec4(most > 0.0 ? p : vec2(0.0), 0.0, 1.0);
}
)";

const char* const kVignetteFragmentShader = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// The eye depth behind a depth-buffer value, and the circle of confusion (pixels) it blurs into (the blur
// pass).
const char* const kCocPrelude = R"(
uniform float uInverseNear;  // 1 / the near plane's distance
uniform float uInverseFar;
uniform float uFocusDistance;
uniform float uCocScale;
uniform float uMaxCoc;
// The circle of confusion goes by |depth - focus| / depth = |1 - focus / depth|, and one over the eye
// depth is linear in the depth buffer's value (1 / near at 0, 1 / far at 1): no division a pixel.
float Coc(float bufferDepth) {
  float inverseDepth = mix(uInverseNear, uInverseFar, bufferDepth);
  return min(uCocScale * abs(1.0 - uFocusDistance * inverseDepth), uMaxCoc);
}
)";

// A quarter-size copy of the view, four texels to a tap, with each texel's circle of confusion (over
// uMaxCoc) in alpha for the spread pass.
const char* const kBlurFragmentShader = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform sampler2D uDepth;
uniform vec2 uSourceTexel;
out vec4 fragColor;
void main() {
  vec3 c = 0.25 * (texture(uSource, vUv + uSourceTexel * vec2(-1.0, -1.0)).rgb
                 + texture(uSource, vUv + uSourceTexel * vec2(1.0, -1.0)).rgb
                 + texture(uSource, vUv + uSourceTexel * vec2(-1.0, 1.0)).rgb
                 + texture(uSource, vUv + uSourceTexel * vec2(1.0, 1.0)).rgb);
  fragColor = vec4(c, Coc(texture(uDepth, vUv).r) / uMaxCoc);
}
)";

// The blur itself, still at a quarter of the size: four taps of the copy, as far apart as the texel's
// circle of confusion; in alpha, how much of it the composite mixes in there (none at half a pixel of
// blur, all of it from four pixels on).
const char* const kSpreadFragmentShader = R"(
in vec2 vUv;
uniform sampler2D uBlur;
uniform vec2 uScreen;
uniform float uMaxCoc;
out vec4 fragColor;
void main() {
  float coc = texture(uBlur, vUv).a * uMaxCoc;
  vec2 r = 0.6 * coc / uScreen;
  fragColor = vec4(0.25 * (texture(uBlur, vUv + vec2(r.x, 0.0)).rgb + texture(uBlur, vUv - vec2(r.x, 0.0)).rgb
                         + texture(uBlur, vUv + vec2(0.0, r.y)).rgb + texture(uBlur, vUv - vec2(0.0, r.y)).rgb),
                   smoothstep(0.5, 4.0, coc));
}
)";

// Full size, the view (filtered up from PostProcess::kViewScale) mixed with the spread blur by the weight
// the spread worked out: two reads a pixel. The weight goes by the circle of confusion at a quarter of
// the size, filtered: a sharp edge against a blurred background softens by a pixel or two, and a
// software rasteriser saves a fifth of the frame it would spend reading the depth a pixel. The vignette
// is a variant by define (VIGNETTE), not a branch: a software rasteriser pays for both sides of an `if`.
const char* const kPostFragmentShader = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uSpread;
uniform vec2 uScreen;
uniform float uVignetteSmoothness;
uniform float uVignetteIntensity;
uniform vec3 uVignetteColor;
out vec4 fragColor;

void main() {
  vec4 blur = texture(uSpread, vUv);
  vec3 c = mix(texture(uScene, vUv).rgb, blur.rgb, blur.a);
#ifdef VIGNETTE
  float r = length((vUv - 0.5) * uScreen) / length(0.5 * uScreen);
  c = mix(c, uVignetteColor, uVignetteIntensity * smoothstep(1.0 - uVignetteSmoothness, 1.0, r));
#endif
  fragColor = vec4(c, 1.0);
}
)";

}  // namespace sg
