// The running program: the engine with its services and content, driven by the command line's options.
// Run() returns the process exit code: 0 done, 2 bad arguments or files, 3 the autoplayer cannot play.
#pragma once

#include "app/CommandLine.h"

namespace sg {

class App {
 public:
  explicit App(Options options) : options_(std::move(options)) {}
  int Run();

 private:
  Options options_;
};

}  // namespace sg
