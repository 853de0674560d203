// The web fetch of the browser edition: the browser's own HTTP client (emscripten's fetch, an XHR
// underneath), with the desktop client's bounds: 5 s for the whole request, a reply of at most 4 KiB (one
// byte more is the error "reply too large"), http and https only, a status outside 200-299 an error.
// Completions run inside Poll only, never inside Get, and never after the fetch is destroyed.
// The page may only ask its own origin (the browser's rule, absent CORS headers): the calendar's date comes
// from the page's server, which serves /date beside the game.
// NOTE: main thread only; a completion must not destroy the BrowserWebFetch that calls it.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <utility>

#include "engine/services/WebFetch.h"

struct emscripten_fetch_t;

namespace sg {

class BrowserWebFetch : public WebFetch {
 public:
  static constexpr unsigned kTimeoutMs = 5000;
  static constexpr size_t kMaxReplyBytes = 4096;

  BrowserWebFetch() = default;
  // Cancels what is in flight; those completions never run.
  ~BrowserWebFetch() override;
  BrowserWebFetch(const BrowserWebFetch&) = delete;
  BrowserWebFetch& operator=(const BrowserWebFetch&) = delete;

  void Get(const std::string& url, Done done) override;
  // The browser says whether it is online (navigator.onLine); a loopback host always is.
  bool IsReachable(std::string_view url) const override;
  void Poll() override;

 private:
  static void Finished(emscripten_fetch_t* fetch);
  void Complete(emscripten_fetch_t* fetch);

  std::map<emscripten_fetch_t*, Done> inFlight_;
  std::deque<std::pair<WebReply, Done>> finished_;  // delivered at the next Poll
};

}  // namespace sg
