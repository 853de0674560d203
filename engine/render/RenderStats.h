// What the last drawn frame cost, pass by pass: for the render benchmark and for tests that check what
// was drawn. Draw and triangle counts are always kept (they cost nothing); the times only while timing is
// switched on (SceneRenderer::SetPassTiming), because timing a pass means waiting for the GL to finish it,
// which stalls the pipeline and makes the whole frame slower.
#pragma once

namespace sg {

struct PassStats {
  double ms = 0.0;    // wall time of the pass, finished; 0 while timing is off
  int draws = 0;      // draw calls issued
  int triangles = 0;  // triangles sent
  void Add(int drawCalls, int triangleCount) {
    draws += drawCalls;
    triangles += triangleCount;
  }
};

struct RenderStats {
  PassStats prepare;       // gathering, batching and culling what to draw (the CPU's part alone)
  PassStats shadow;        // the sun's shadow map
  PassStats opaque;        // opaque meshes into the view
  PassStats sky;           // the sky behind them
  PassStats world;         // see-through meshes, 3D text, lines and particles
  PassStats post;          // depth of field and the vignette
  PassStats ui;            // the canvas
  int meshesGathered = 0;  // mesh renderers to draw this frame, before culling
  int batched = 0;         // of those, drawn within a batch of the still town (StaticBatches)
  int culled = 0;          // of the others, left out of the view by the camera's frustum
  int shadowCulled = 0;    // of the others, casting no shadow (see-through, too small, out of reach)

  double TotalMs() const { return prepare.ms + shadow.ms + opaque.ms + sky.ms + world.ms + post.ms + ui.ms; }
};

}  // namespace sg
