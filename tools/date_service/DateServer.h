// The date service's HTTP server: one thread, one poll loop, non-blocking sockets (on 127.0.0.1 unless
// told another address).
//
// It answers GET and HEAD of /date (a query is ignored) with 200 and the text its reply function gives,
// anything else with 404, a request it cannot read with 400, and closes every connection after one answer.
// With a folder to serve (ServeFiles), every other GET or HEAD path is a file of that folder (WebRoot.h)
// or 404, /date winning over a file of that name, and any other method is 405.
// NOTE: slow clients cannot starve the others: no client ever holds a thread, each connection must deliver
// its request within `requestDeadline` of its arrival however slowly it trickles, and when `maxConnections`
// are open the one nearest its deadline is dropped for a newcomer. A few hundred stalled connections leave
// GET /date as quick as ever. A file is sent in chunks read as the socket takes them, so a big download holds
// one chunk of memory, and a reader that takes nothing for `sendIdle` is let go.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/date_service/WebRoot.h"

namespace sg {

struct DateServerLimits {
  size_t maxConnections = 512;
  std::chrono::milliseconds requestDeadline{2000};
  size_t maxRequestBytes = 8192;  // the request line and headers; a body is never read
  std::chrono::milliseconds sendIdle{10000};
};

class DateServer {
 public:
  using Reply = std::function<std::string()>;

  explicit DateServer(Reply reply, DateServerLimits limits = {});
  ~DateServer();
  DateServer(const DateServer&) = delete;
  DateServer& operator=(const DateServer&) = delete;

  // Listens on host:port (host: a dotted IPv4 address; port 0: any free port). Returns the port, or -1 when
  // it cannot be had. The port is not shared with another listener (no SO_REUSEPORT): taken means taken.
  int Bind(int port, const std::string& host = "127.0.0.1");
  // Serves the files of `root` beside /date from now on.
  void ServeFiles(WebRoot root);
  // Serves until Stop. False when the listening socket failed.
  bool Run();
  // From any thread (or a signal waiter): Run returns soon after.
  void Stop();

 private:
  struct Connection {
    int fd = -1;
    std::chrono::steady_clock::time_point deadline;
    std::string in, out;
    size_t sent = 0;
    int file = -1;  // the rest of the answer, read into `out` as it is sent
    size_t fileLeft = 0;
  };

  void Accept();
  void Read(Connection& c);
  void Write(Connection& c);
  bool Refill(Connection& c);
  void Answer(Connection& c, const std::string& request) const;
  std::string AnswerFile(Connection& c, const std::string& path, const std::string& request, bool head) const;
  void DropOldest();
  void Close(Connection& c);
  int TimeoutMs() const;

  Reply reply_;
  DateServerLimits limits_;
  std::optional<WebRoot> web_;
  int listen_ = -1;
  int wake_[2] = {-1, -1};  // Stop writes a byte to wake_[1]
  std::vector<Connection> connections_;
};

}  // namespace sg
