// date_service: the local stand-in for the internet date service of the daily calendar. It answers
// GET /date on 127.0.0.1 with "MM-DD-YYYY/HH:MM:SS" (UTC), anything else with 404, until SIGINT or SIGTERM.
// A fixed or shifted date lets a demo or a test play "tomorrow". Exit 0 after a signal, 1 when the port
// cannot be had, 2 on bad arguments.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <unistd.h>
#include <string>
#include <thread>
#include <vector>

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

void Serve(httplib::Server& server, const sg::DateServiceOptions& options) {
  // NOTE: httplib's default sets SO_REUSEPORT, which lets a second service share a taken port; "taken"
  // must mean taken, so ./play can leave a running service alone.
  server.set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  });
  // One request a connection: a client that keeps its connection open (libcurl does) would otherwise hold
  // a stop back until its keep-alive runs out.
  server.set_keep_alive_max_count(1);
  // Decided before httplib reads a body, so every other request is a 404, a bodiless POST included.
  server.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
    using Outcome = httplib::Server::HandlerResponse;
    if ((req.method == "GET" || req.method == "HEAD") && req.path == "/date") return Outcome::Unhandled;
    res.status = 404;
    res.set_content("not found: this service answers GET /date only\n", "text/plain");
    return Outcome::Handled;
  });
  server.Get("/date", [options](const httplib::Request&, httplib::Response& res) {
    res.set_content(sg::ServiceReply(std::chrono::system_clock::now(), options.fixedDate, options.shiftDays),
                    "text/plain");
  });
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
  httplib::Server server;
  Serve(server, args.options);
  const int wanted = args.options.port;
  const int port = wanted == 0 ? server.bind_to_any_port("127.0.0.1")
                               : (server.bind_to_port("127.0.0.1", wanted) ? wanted : -1);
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
    server.stop();
  });
  const bool served = server.listen_after_bind();
  // NOTE: listen also returns when its socket fails; wake the stopper with a signal of our own then.
  if (!signalled) kill(getpid(), SIGTERM);
  stopper.join();
  if (!served) std::fprintf(stderr, "date_service: the listening socket failed\n");
  return served ? 0 : 1;
}
