// date_service: the local stand-in for the internet date service of the daily calendar. It answers
// GET /date on 127.0.0.1 with "MM-DD-YYYY/HH:MM:SS" (UTC), anything else with 404, until SIGINT or SIGTERM.
// A fixed or shifted date lets a demo or a test play "tomorrow". Exit 0 after a signal, 1 when the port
// cannot be had, 2 on bad arguments.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <unistd.h>
#include <string>
#include <thread>
#include <vector>

#include "tools/date_service/DateServer.h"
#include "tools/date_service/DateServiceOptions.h"
#include "tools/date_service/ServiceDate.h"

namespace {

// Blocks the stop signals in every thread started from here on, so one waiter thread can take them.
sigset_t BlockStopSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  return set;
}

}  // namespace

int main(int argc, char** argv) {
  const sg::DateServiceArgs args = sg::ParseDateServiceArgs(std::vector<std::string>(argv + 1, argv + argc));
  if (!args.error.empty()) {
    std::fprintf(stderr, "date_service: %s\n%s", args.error.c_str(), sg::DateServiceUsage());
    return 2;
  }
  if (args.options.help) {
    std::printf("%s", sg::DateServiceUsage());
    return 0;
  }
  const sigset_t stopSignals = BlockStopSignals();
  const sg::DateServiceOptions options = args.options;
  sg::DateServer server(
      [options] { return sg::ServiceReply(std::chrono::system_clock::now(), options.fixedDate, options.shiftDays); });
  const int port = server.Bind(args.options.port);
  if (port <= 0) {
    std::fprintf(stderr, "date_service: cannot listen on 127.0.0.1:%d (is the port taken?)\n", args.options.port);
    return 1;
  }
  const std::string now =
      sg::ServiceReply(std::chrono::system_clock::now(), args.options.fixedDate, args.options.shiftDays);
  std::printf("date_service: serving http://127.0.0.1:%d/date, now %s\n", port, now.c_str());
  std::fflush(stdout);
  std::atomic<bool> signalled{false};
  std::thread stopper([&server, &signalled, stopSignals] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    signalled = true;
    server.Stop();
  });
  const bool served = server.Run();
  // NOTE: Run also returns when its socket fails; wake the stopper with a signal of our own then.
  if (!signalled) kill(getpid(), SIGTERM);
  stopper.join();
  if (!served) std::fprintf(stderr, "date_service: the listening socket failed\n");
  return served ? 0 : 1;
}
