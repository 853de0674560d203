// When the engine library's static initialisation began: for a program linking the engine, the moment
// the dynamic loader had mapped and relocated its libraries and run the system libraries' initialisers.
// Start-up measurements (the app's --timings) split the loader's time from the static initialisers' here.
#pragma once

#include <chrono>

namespace sg {

std::chrono::steady_clock::time_point EngineStaticInitStart();

}  // namespace sg
