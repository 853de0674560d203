// The game's web fetch on each platform: on the desktop LazyWebFetch (libcurl, loaded on a thread of its
// own while the game starts), in the browser BrowserWebFetch (the browser's own client; no threads there).
#pragma once

#if defined(__EMSCRIPTEN__)
#include "engine/services/BrowserWebFetch.h"
namespace sg {
using GameWebFetch = BrowserWebFetch;
}
#else
#include "app/LazyWebFetch.h"
namespace sg {
using GameWebFetch = LazyWebFetch;
}
#endif
