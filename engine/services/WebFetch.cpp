#include "engine/services/WebFetch.h"

namespace sg {

void FakeWebFetch::Get(const std::string& url, Done done) {
  requested.push_back(url);
  auto it = replies.find(url);
  WebReply reply = it != replies.end() ? it->second : WebReply{true, "", "no reply set for " + url};
  pending_.emplace_back(std::move(reply), std::move(done));
}

void FakeWebFetch::Poll() {
  // Only what was pending before the poll completes now; requests made by a completion wait a frame.
  auto ready = std::move(pending_);
  pending_.clear();
  for (auto& [reply, done] : ready)
    if (done) done(reply);
}

}  // namespace sg
