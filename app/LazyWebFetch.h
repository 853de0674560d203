// The game's web fetch: the real one (CurlWebFetch, in the web fetch module, engine/services/
// WebFetchModule.h), loaded on a thread of its own from the moment this is made, so start-up does not
// wait for libcurl, its thirty-odd libraries and OpenSSL's initialisation (about 4 ms) on a machine with
// a second core.
//
// Until the first request nothing waits: Poll has nothing to do. The first Get or IsReachable waits for
// the load if it is still going on (the game asks at its first scene start, well after it is done), and
// from then on every call goes to the real fetch. A module that cannot be loaded is one warning when
// first needed; every request then fails at the next Poll with the reason, and nothing is reachable: the
// game goes on without the date service.
// NOTE: main thread only, as any WebFetch; the loading thread touches nothing but its own results.
#pragma once

#include <memory>
#include <string>
#include <thread>

#include "engine/services/WebFetch.h"

namespace sg {

class LazyWebFetch : public WebFetch {
 public:
  LazyWebFetch();
  // Waits for the load, if it is still going on; cancels what the real fetch has in flight.
  ~LazyWebFetch() override;
  LazyWebFetch(const LazyWebFetch&) = delete;
  LazyWebFetch& operator=(const LazyWebFetch&) = delete;

  void Get(const std::string& url, Done done) override;
  bool IsReachable(std::string_view url) const override;
  void Poll() override;

 private:
  WebFetch& Real() const;

  mutable std::thread loader_;
  mutable std::unique_ptr<WebFetch> real_;  // set by the loader; read once it is joined
  mutable std::string loadError_;           // likewise
  bool asked_ = false;                      // a request has gone out
};

}  // namespace sg
