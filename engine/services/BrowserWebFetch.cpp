/*
 * Runs GET requests through the browser and hands their replies to the game at a moment it
 * chooses. Get starts a fetch and files its completion in inFlight_; the browser later calls
 * Finished, and Complete turns the result into a WebReply queued in finished_. Poll delivers that
 * queue. Requests refused at once join the same queue, so callers see one path for every outcome.
 */
#include "engine/services/BrowserWebFetch.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>

namespace sg {
namespace {

bool HttpUrl(std::string_view url) { return url.starts_with("http://") || url.starts_with("https://"); }

// The host of an http(s) URL: up to the port, path, query or fragment, an IPv6 address with its brackets.
std::string HostOf(std::string_view url) {
  const size_t start = url.find("://");
  if (start == std::string_view::npos) return {};
  std::string_view rest = url.substr(start + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (const size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  const size_t end = rest.starts_with('[') ? rest.find(']') + 1 : rest.find(':');
  return std::string(rest.substr(0, end));
}

// clang-format off
EM_JS(int, BrowserOnline, (), { return (typeof navigator === 'undefined' || navigator.onLine) ? 1 : 0; });
// clang-format on

}  // namespace

BrowserWebFetch::~BrowserWebFetch() {
  for (auto& [fetch, done] : inFlight_) {
    // With userData cleared, Finished skips Complete if closing calls it, so the map is not
    // changed while this loop walks it.
    fetch->userData = nullptr;
    emscripten_fetch_close(fetch);
  }
}

void BrowserWebFetch::Get(const std::string& url, Done done) {
  if (!HttpUrl(url)) {
    finished_.emplace_back(WebReply{true, "", "unsupported URL: " + url}, std::move(done));
    return;
  }
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = kTimeoutMs;
  attr.onsuccess = &Finished;
  attr.onerror = &Finished;
  attr.userData = this;
  emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
  if (!fetch) {
    finished_.emplace_back(WebReply{true, "", "the browser refused the request"}, std::move(done));
    return;
  }
  inFlight_.emplace(fetch, std::move(done));
}

bool BrowserWebFetch::IsReachable(std::string_view url) const { return IsLoopbackHost(HostOf(url)) || BrowserOnline(); }

void BrowserWebFetch::Finished(emscripten_fetch_t* fetch) {
  if (auto* self = static_cast<BrowserWebFetch*>(fetch->userData)) self->Complete(fetch);
  // Closing frees the fetch and its data, so it has to follow Complete, which copies the body out.
  emscripten_fetch_close(fetch);
}

void BrowserWebFetch::Complete(emscripten_fetch_t* fetch) {
  auto it = inFlight_.find(fetch);
  if (it == inFlight_.end()) return;
  WebReply reply;
  reply.body.assign(fetch->data ? fetch->data : "", fetch->data ? static_cast<size_t>(fetch->numBytes) : 0);
  // Status 0 means no HTTP answer came. The size is tested before the status, so an oversized
  // error page is reported as too large; a smaller one keeps its body beside the error.
  if (fetch->status == 0) {
    reply.error = true;
    reply.errorText = "no reply (offline, refused or over " + std::to_string(kTimeoutMs / 1000) + " s)";
    reply.body.clear();
  } else if (reply.body.size() > kMaxReplyBytes) {
    reply.error = true;
    reply.errorText = "reply too large";
    reply.body.clear();
  } else if (fetch->status < 200 || fetch->status > 299) {
    reply.error = true;
    reply.errorText = "HTTP status " + std::to_string(fetch->status);
  }
  finished_.emplace_back(std::move(reply), std::move(it->second));
  inFlight_.erase(it);
}

void BrowserWebFetch::Poll() {
  // NOTE: one batch: completions queued while these run wait for the next frame.
  std::deque<std::pair<WebReply, Done>> batch;
  // After the swap, a completion may call Get, even with a refused URL, without disturbing the
  // loop below.
  batch.swap(finished_);
  for (auto& [reply, done] : batch)
    if (done) done(reply);
}

}  // namespace sg
