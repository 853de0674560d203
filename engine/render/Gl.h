// The OpenGL entry points of the renderer: desktop GL 3.3 core through libepoxy, or OpenGL ES 3.0 (WebGL 2)
// in the browser. The renderer keeps to the calls both have; the few it needs that ES lacks have their ES
// form in the one place that uses them, behind SEAGULL_GLES.
#pragma once

#if defined(__EMSCRIPTEN__)
#define SEAGULL_GLES 1
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
