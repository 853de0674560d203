/*
 * Drives all clients from the single poll loop in Run. A connection begins with `out` empty and is
 * read until its headers are complete; Answer then fills `out` and may attach an open file, and
 * Write sends, with Refill fetching more, until nothing is left and the connection closes. Close
 * only marks a connection; Run erases the marked ones later in the same pass. Bind has to succeed
 * before Run, and Stop reaches the loop through a pipe.
 */
#include "tools/date_service/DateServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace sg {
namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kChunkBytes = 64 * 1024;

std::string Response(int status, const char* reason, const std::string& body, bool withBody,
                     const std::string& extraHeaders = "") {
  // Content-Length counts the body even when it is withheld, as a HEAD answer needs. Each extra
  // header must bring its own line end.
  std::string head = "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n" + extraHeaders +
                     "Content-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
                     "\r\nConnection: close\r\n\r\n";
  return withBody ? head + body : head;
}

// The values of every header named `name` (any case), joined by commas as HTTP allows.
std::string HeaderValue(const std::string& request, std::string_view name) {
  std::string value;
  // Starts at the first line end, which skips the request line. `name` must be given in lower
  // case, because only the request's side is lowered. Values keep their leading space: two headers
  // with gzip and br give " gzip, br".
  for (size_t line = request.find("\r\n"); line != std::string::npos; line = request.find("\r\n", line + 2)) {
    const size_t start = line + 2, end = std::min(request.find("\r\n", start), request.size());
    const size_t colon = request.find(':', start);
    if (colon >= end || colon - start != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < name.size(); ++i)
      same = same && std::tolower(static_cast<unsigned char>(request[start + i])) == name[i];
    if (same) value += (value.empty() ? "" : ",") + request.substr(colon + 1, end - colon - 1);
  }
  return value;
}

}  // namespace

DateServer::DateServer(Reply reply, DateServerLimits limits) : reply_(std::move(reply)), limits_(limits) {
  // Without the pipe both ends stay -1, and Run refuses to start.
  if (pipe2(wake_, O_NONBLOCK | O_CLOEXEC) != 0) wake_[0] = wake_[1] = -1;
}

DateServer::~DateServer() {
  for (Connection& c : connections_) Close(c);
  for (int fd : {listen_, wake_[0], wake_[1]})
    if (fd >= 0) close(fd);
}

int DateServer::Bind(int port, const std::string& host) {
  in_addr ip{};
  if (inet_pton(AF_INET, host.c_str(), &ip) != 1) return -1;
  listen_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (listen_ < 0) return -1;
  int yes = 1;
  // Set before bind, so a restarted server can take its port again while old connections linger in
  // TIME_WAIT.
  setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr = ip;
  socklen_t length = sizeof address;
  // getsockname fills in the port the system chose when `port` is 0.
  if (bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listen_, 512) != 0 ||
      getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(listen_);
    listen_ = -1;
    return -1;
  }
  return ntohs(address.sin_port);
}

void DateServer::ServeFiles(WebRoot root) { web_.emplace(std::move(root)); }

bool DateServer::Run() {
  if (listen_ < 0 || wake_[0] < 0) return false;
  std::vector<pollfd> fds;
  for (;;) {
    // The listener is entry 0, the wake pipe entry 1, and connection i entry i + 2.
    fds.assign({{listen_, POLLIN, 0}, {wake_[0], POLLIN, 0}});
    for (const Connection& c : connections_)
      fds.push_back({c.fd, static_cast<short>(c.out.empty() ? POLLIN : POLLOUT), 0});
    if (poll(fds.data(), fds.size(), TimeoutMs()) < 0 && errno != EINTR) return false;
    // The byte is never read out of the pipe, so a Stop that comes before Run still ends it at
    // once.
    if (fds[1].revents) return true;
    if (fds[0].revents & (POLLERR | POLLNVAL)) return false;
    // Connections first (their indexes match the poll list), then the newcomers.
    for (size_t i = 0; i < connections_.size(); ++i) {
      const short events = fds[i + 2].revents;
      if (events & (POLLERR | POLLHUP | POLLNVAL))
        Close(connections_[i]);
      else if (events & POLLIN)
        Read(connections_[i]);
      else if (events & POLLOUT)
        Write(connections_[i]);
    }
    const auto now = Clock::now();
    for (Connection& c : connections_)
      if (c.fd >= 0 && now >= c.deadline) Close(c);
    // Erasing waits until here because removing an entry earlier would shift the indexes used
    // above. Accept follows because it too changes the vector.
    std::erase_if(connections_, [](const Connection& c) { return c.fd < 0; });
    if (fds[0].revents & POLLIN) Accept();
  }
}

void DateServer::Stop() {
  const char byte = 1;
  // A failed write can be ignored when the pipe is full: it is then readable already, which is all
  // Run looks for.
  if (wake_[1] >= 0) (void)!write(wake_[1], &byte, 1);
}

void DateServer::Accept() {
  for (;;) {
    const int fd = accept4(listen_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;  // EAGAIN: all taken; anything else: try again on the next wake
    if (connections_.size() >= limits_.maxConnections) DropOldest();
    // The deadline is fixed on arrival and Read does not extend it while the request is
    // incomplete.
    connections_.push_back({fd, Clock::now() + limits_.requestDeadline, {}, {}, 0});
  }
}

void DateServer::Read(Connection& c) {
  char buffer[2048];
  const ssize_t n = recv(c.fd, buffer, sizeof buffer, 0);
  if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) return Close(c);
  if (n < 0) return;
  c.in.append(buffer, static_cast<size_t>(n));
  const size_t end = c.in.find("\r\n\r\n");
  // The size is checked after each read, so with the default limit `in` holds at most 8192 + 2048
  // bytes.
  if (end == std::string::npos && c.in.size() <= limits_.maxRequestBytes) return;
  if (end == std::string::npos)
    c.out = Response(431, "Request Header Fields Too Large", "request too large\n", true);
  else
    Answer(c, c.in.substr(0, end));
  c.deadline = Clock::now() + limits_.sendIdle;
  // Tries to send at once; if the socket takes nothing, `out` is no longer empty and Run polls for
  // POLLOUT. Write may close the connection, so nothing may use it afterwards.
  Write(c);
}

// NOTE: at most a few chunks per wake, so one fast reader of a big file does not keep the loop from the
// others; the poll comes back at once while the socket takes more.
void DateServer::Write(Connection& c) {
  for (int chunks = 0;;) {
    // Counts refills, not sends: after four chunks, 256 KiB, the fifth pass returns with `out`
    // fully sent, and the next wake refills it.
    if (c.sent == c.out.size() && c.file >= 0 && c.fileLeft > 0 && ++chunks > 4) return;
    if (c.sent == c.out.size() && !Refill(c)) return Close(c);
    const ssize_t n = send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (n <= 0) return Close(c);
    c.sent += static_cast<size_t>(n);
    // Only bytes actually taken renew the deadline; the EAGAIN return above leaves it running.
    c.deadline = Clock::now() + limits_.sendIdle;
  }
}

// NOTE: a file that shrank after its length was sent ends the connection early: the browser sees a short
// answer, never bytes of another length.
bool DateServer::Refill(Connection& c) {
  // An answer without a file ends here, which makes Write close the connection.
  if (c.file < 0 || c.fileLeft == 0) return false;
  c.out.resize(std::min(kChunkBytes, c.fileLeft));
  const ssize_t n = read(c.file, c.out.data(), c.out.size());
  if (n <= 0) return false;
  c.out.resize(static_cast<size_t>(n));
  c.fileLeft -= static_cast<size_t>(n);
  c.sent = 0;
  return true;
}

void DateServer::Answer(Connection& c, const std::string& request) const {
  const std::string line = request.substr(0, request.find("\r\n"));
  const size_t space1 = line.find(' ');
  // In "GET /date?x=1 HTTP/1.1" the spaces are at 3 and 13, so the path is the 9 characters from
  // 4, cut to "/date" at the question mark.
  const size_t space2 = space1 == std::string::npos ? std::string::npos : line.find(' ', space1 + 1);
  if (space2 == std::string::npos || line.compare(space2 + 1, 5, "HTTP/") != 0) {
    c.out = Response(400, "Bad Request", "bad request\n", true);
    return;
  }
  const std::string method = line.substr(0, space1);
  std::string path = line.substr(space1 + 1, space2 - space1 - 1);
  path = path.substr(0, path.find('?'));
  const bool head = method == "HEAD";
  const bool readOnly = method == "GET" || head;
  // Comes first so that, with a folder served, a POST to /date gets 405 too; without a folder it
  // falls through to 404.
  if (web_ && !readOnly)
    c.out = Response(405, "Method Not Allowed", "only GET and HEAD\n", true, "Allow: GET, HEAD\r\n");
  else if (readOnly && path == "/date")
    c.out = Response(200, "OK", reply_(), !head);
  else if (web_)
    c.out = AnswerFile(c, path, request, head);
  else
    c.out = Response(404, "Not Found", "not found: this service answers GET /date only\n", !head);
}

std::string DateServer::AnswerFile(Connection& c, const std::string& path, const std::string& request,
                                   bool head) const {
  WebFile file = web_->Open(path, WebRoot::AcceptsGzip(HeaderValue(request, "accept-encoding")));
  if (file.fd < 0) return Response(404, "Not Found", "not found\n", !head);
  std::string out = "HTTP/1.1 200 OK\r\nContent-Type: " + file.contentType +
                    (file.gzip ? "\r\nContent-Encoding: gzip" : "") +
                    "\r\nContent-Length: " + std::to_string(file.size) +
                    "\r\nVary: Accept-Encoding\r\nCache-Control: no-cache\r\nX-Content-Type-Options: nosniff"
                    "\r\nConnection: close\r\n\r\n";
  // The open file has one owner: a HEAD closes it here, otherwise the connection takes it and
  // Close releases it. `out` carries the headers alone, and Refill brings the contents after them.
  if (head) {
    close(file.fd);
  } else {
    c.file = file.fd;
    c.fileLeft = file.size;
  }
  return out;
}

void DateServer::DropOldest() {
  // With the default limits a client still sending its request has at most 2000 ms left, while one
  // that has just taken bytes has 10000, so the former goes first.
  auto oldest = std::min_element(connections_.begin(), connections_.end(),
                                 [](const Connection& a, const Connection& b) { return a.deadline < b.deadline; });
  if (oldest == connections_.end()) return;
  Close(*oldest);
  connections_.erase(oldest);
}

void DateServer::Close(Connection& c) {
  if (c.fd >= 0) close(c.fd);
  if (c.file >= 0) close(c.file);
  // Resetting both to -1 makes a second Close harmless and marks the entry for erasing.
  c.fd = c.file = -1;
}

int DateServer::TimeoutMs() const {
  if (connections_.empty()) return -1;
  auto first = connections_.front().deadline;
  for (const Connection& c : connections_) first = std::min(first, c.deadline);
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(first - Clock::now()).count();
  // The division drops fractions, so 0.4 ms left would become 0 and spin the loop; adding 1 waits
  // just past the deadline. An overdue deadline gives 0, and the upper bound merely causes an
  // extra pass.
  return static_cast<int>(std::clamp<long long>(left + 1, 0, 60000));
}

}  // namespace sg
