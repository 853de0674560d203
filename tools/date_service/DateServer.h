// The date service's HTTP server: one thread, one poll loop, non-blocking sockets on 127.0.0.1.
//
// It answers GET and HEAD of /date (a query is ignored) with 200 and the text its reply function gives,
// anything else with 404, a request it cannot read with 400, and closes every connection after one answer.
// NOTE: slow clients cannot starve the others: no client ever holds a thread, each connection must deliver
// its request within `requestDeadline` of its arrival however slowly it trickles, and when `maxConnections`
// are open the oldest is dropped for a newcomer. A few hundred stalled connections leave GET /date as quick
// as ever.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace sg {

struct DateServerLimits {
  size_t maxConnections = 512;
  std::chrono::milliseconds requestDeadline{2000};
  size_t maxRequestBytes = 8192;  // the request line and headers; a body is never read
};

class DateServer {
 public:
  using Reply = std::function<std::string()>;

  explicit DateServer(Reply reply, DateServerLimits limits = {});
  ~DateServer();
  DateServer(const DateServer&) = delete;
  DateServer& operator=(const DateServer&) = delete;

  // Listens on 127.0.0.1:port (0: any free port). Returns the port, or -1 when it cannot be had. The port
  // is not shared with another listener (no SO_REUSEPORT): taken means taken.
  int Bind(int port);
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
  };

  void Accept();
  void Read(Connection& c);
  void Write(Connection& c);
  std::string Answer(const std::string& request) const;
  void DropOldest();
  void Close(Connection& c);
  int TimeoutMs() const;

  Reply reply_;
  DateServerLimits limits_;
  int listen_ = -1;
  int wake_[2] = {-1, -1};  // Stop writes a byte to wake_[1]
  std::vector<Connection> connections_;
};

}  // namespace sg
