/*
 * Recognises loopback hosts from their text alone, with no name lookup, and runs the table-driven
 * fetch, where Get only queues an outcome and Poll later delivers it.
 */
#include "engine/services/WebFetch.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <strings.h>

namespace sg {

bool IsLoopbackHost(std::string host) {
  if (strcasecmp(host.c_str(), "localhost") == 0) return true;
  in_addr v4{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  in6_addr v6{};
  return inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

void FakeWebFetch::Get(const std::string& url, Done done) {
  requested.push_back(url);
  auto it = replies.find(url);
  // The reply is copied now, so editing the table after the request does not change this outcome.
  WebReply reply = it != replies.end() ? it->second : WebReply{true, "", "no reply set for " + url};
  pending_.emplace_back(std::move(reply), std::move(done));
}

void FakeWebFetch::Poll() {
  // Only what was pending before the poll completes now; requests made by a completion wait a frame.
  auto ready = std::move(pending_);
  // A moved-from deque has unspecified contents, so empty it before completions queue more.
  pending_.clear();
  for (auto& [reply, done] : ready)
    if (done) done(reply);
}

}  // namespace sg
