// Asynchronous HTTP GET of a small text resource, completed on the main thread (Poll runs once a frame,
// first thing). The real client (CurlWebFetch) enforces a 5 s timeout, a 4 KiB reply limit and http/https only.
// NOTE: a completion may arrive after its requester is gone; capture handles, not pointers.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sg {

struct WebReply {
  bool error = false;
  std::string body;
  std::string errorText;
};

class WebFetch {
 public:
  using Done = std::function<void(const WebReply&)>;
  virtual ~WebFetch() = default;
  virtual void Get(const std::string& url, Done done) = 0;
  // True when a non-loopback interface is up, or the URL's host is a loopback address.
  virtual bool IsReachable(std::string_view url) const = 0;
  virtual void Poll() = 0;
};

// Whether `host` (a URL's host; an IPv6 address in its brackets) is this machine: "localhost", 127.0.0.0/8
// or ::1. The web fetches count a loopback URL as reachable whatever the network does.
bool IsLoopbackHost(std::string host);

// Replies from a table, each delivered at the next Poll; unknown URLs fail. For tests and as the default.
class FakeWebFetch : public WebFetch {
 public:
  void Get(const std::string& url, Done done) override;
  bool IsReachable(std::string_view) const override { return reachable; }
  void Poll() override;

  bool reachable = false;
  std::map<std::string, WebReply, std::less<>> replies;
  std::vector<std::string> requested;

 private:
  std::deque<std::pair<WebReply, Done>> pending_;
};

}  // namespace sg
