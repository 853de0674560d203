#include "engine/services/AppQuit.h"

#include <atomic>

namespace sg {
namespace {

// NOTE: atomic because the app's signal handling may read it off the frame; the game writes it on the
// main thread only.
std::atomic<bool> quitRequested{false};

}  // namespace

void RequestAppQuit() { quitRequested = true; }
bool AppQuitRequested() { return quitRequested; }
void ClearAppQuitRequest() { quitRequested = false; }

}  // namespace sg
