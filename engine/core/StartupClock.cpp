#include "engine/core/StartupClock.h"

namespace sg {
namespace {

std::chrono::steady_clock::time_point staticInitStart;

// NOTE: priority 101, the first one open to programs, runs before this library's ordinary static
// initialisers (the component registrations), so the stamp is taken before any of them.
__attribute__((constructor(101))) void StampStaticInitStart() { staticInitStart = std::chrono::steady_clock::now(); }

}  // namespace

std::chrono::steady_clock::time_point EngineStaticInitStart() { return staticInitStart; }

}  // namespace sg
