// date_service: the local stand-in for the internet date service of the daily calendar. It answers
// GET /date on 127.0.0.1 with "MM-DD-YYYY/HH:MM:SS" (UTC), anything else with 404, until SIGINT or SIGTERM.
// A fixed or shifted date lets a demo or a test play "tomorrow"; --web-root serves the web edition's build
// from the same origin, so the page's calendar asks its own server. Exit 0 after a signal, 1 when the port
// cannot be had, 2 on bad arguments.
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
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

// NOTE: every connection may hold a file open beside its socket; with the default soft limit of 1024
// descriptors a full house of connections would leave accept failing.
void RaiseDescriptorLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= 4096) return;
  limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? 4096 : std::min<rlim_t>(limit.rlim_max, 4096);
  setrlimit(RLIMIT_NOFILE, &limit);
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
  if (!options.webRoot.empty()) {
    RaiseDescriptorLimit();
    server.ServeFiles(sg::WebRoot(options.webRoot));
  }
  const char* host = options.host.c_str();
  const int port = server.Bind(options.port, options.host);
  if (port <= 0) {
    std::fprintf(stderr, "date_service: cannot listen on %s:%d (is the port taken?)\n", host, options.port);
    return 1;
  }
  const std::string now =
      sg::ServiceReply(std::chrono::system_clock::now(), args.options.fixedDate, args.options.shiftDays);
  std::printf("date_service: serving http://%s:%d/date, now %s\n", host, port, now.c_str());
  if (!options.webRoot.empty())
    std::printf("date_service: serving the folder %s at http://%s:%d/\n", options.webRoot.c_str(), host, port);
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
