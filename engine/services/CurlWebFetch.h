// The real web fetch: libcurl's multi interface, driven by Poll once a frame on the main thread (no
// threads of our own, no blocking). Every request has a time limit (5 s), a reply limit (4 KiB; one
// byte more is the error "reply too large") and a limit on its header lines (16 KiB: "reply header too
// large"); only http and https URLs are fetched, redirects are not
// followed, and a status outside 200-299 is an error (its body is kept). Completions run inside Poll only,
// never inside Get, and never after the fetch is destroyed.
// NOTE: a completion must not destroy the CurlWebFetch that calls it.
// It lives in the web fetch module (libengine_web.so, WebFetchModule.h), not in the engine library, so that
// only what links engine_web maps libcurl; the game loads the module at run time (app/LazyWebFetch.h).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/WebFetch.h"

namespace sg {

struct WebFetchLimits {
  long timeoutMs = 5000;  // the whole request, connection included
  size_t maxReplyBytes = 4096;
  size_t maxHeaderBytes = 16 * 1024;  // all the reply's header lines together
};

class CurlWebFetch : public WebFetch {
 public:
  explicit CurlWebFetch(WebFetchLimits limits = {});
  // Cancels what is in flight; those completions never run.
  ~CurlWebFetch() override;
  CurlWebFetch(const CurlWebFetch&) = delete;
  CurlWebFetch& operator=(const CurlWebFetch&) = delete;

  void Get(const std::string& url, Done done) override;
  // True when the URL's host is loopback (127.0.0.0/8, ::1, "localhost"), or some interface other than
  // loopback is up and running with an address. Costs a system call; ask at scene start, not every frame.
  bool IsReachable(std::string_view url) const override;
  void Poll() override;

  // Requests whose completion has not run yet.
  size_t Pending() const { return transfers_.size() + refused_.size(); }

 private:
  struct Transfer {
    void* easy = nullptr;  // CURL*
    std::string body;
    size_t limit = 0;
    bool tooLarge = false;
    size_t headerBytes = 0;
    size_t headerLimit = 0;
    bool headerTooLarge = false;
    Done done;
  };
  static size_t OnData(char* data, size_t size, size_t count, void* transfer);
  static size_t OnHeader(char* data, size_t size, size_t count, void* transfer);
  void* MakeEasy(const std::string& url, Transfer& transfer) const;
  WebReply Finish(const Transfer& transfer, int result) const;
  void Remove(Transfer* transfer);

  WebFetchLimits limits_;
  void* multi_ = nullptr;  // CURLM*
  std::vector<std::unique_ptr<Transfer>> transfers_;
  std::vector<std::pair<WebReply, Done>> refused_;  // answered at the next Poll without a request
};

}  // namespace sg
