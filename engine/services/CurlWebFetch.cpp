#include "engine/services/CurlWebFetch.h"

#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <mutex>

namespace sg {
namespace {

// The URL's scheme and host, both empty when curl cannot parse it. IPv6 hosts keep their brackets.
struct UrlParts {
  std::string scheme, host;
};

UrlParts Parse(std::string_view url) {
  UrlParts parts;
  CURLU* u = curl_url();
  if (u && curl_url_set(u, CURLUPART_URL, std::string(url).c_str(), 0) == CURLUE_OK) {
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK) parts.scheme = scheme;
    if (curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK) parts.host = host;
    curl_free(scheme);
    curl_free(host);
  }
  curl_url_cleanup(u);
  return parts;
}

bool HasOutsideInterface() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (const ifaddrs* a = list; a && !found; a = a->ifa_next) {
    const int family = a->ifa_addr ? a->ifa_addr->sa_family : AF_UNSPEC;
    const bool hasAddress = family == AF_INET || family == AF_INET6;
    const unsigned wanted = IFF_UP | IFF_RUNNING;
    found = hasAddress && (a->ifa_flags & wanted) == wanted && !(a->ifa_flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return found;
}

}  // namespace

CurlWebFetch::CurlWebFetch(WebFetchLimits limits) : limits_(limits) {
  static std::once_flag global;
  std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
}

CurlWebFetch::~CurlWebFetch() {
  for (const auto& t : transfers_) {
    curl_multi_remove_handle(multi_, t->easy);
    curl_easy_cleanup(t->easy);
  }
  curl_multi_cleanup(multi_);
}

void CurlWebFetch::Get(const std::string& url, Done done) {
  const UrlParts parts = Parse(url);
  std::string refusal;
  if (parts.scheme.empty())
    refusal = "bad URL: " + url;
  else if (parts.scheme != "http" && parts.scheme != "https")
    refusal = "unsupported scheme: " + parts.scheme;
  auto transfer = std::make_unique<Transfer>();
  transfer->done = std::move(done);
  transfer->limit = limits_.maxReplyBytes;
  transfer->headerLimit = limits_.maxHeaderBytes;
  if (refusal.empty()) transfer->easy = MakeEasy(url, *transfer);
  if (refusal.empty() && (!transfer->easy || curl_multi_add_handle(multi_, transfer->easy) != CURLM_OK))
    refusal = "cannot start a request";
  if (refusal.empty()) {
    transfers_.push_back(std::move(transfer));
    return;
  }
  if (transfer->easy) curl_easy_cleanup(transfer->easy);
  refused_.emplace_back(WebReply{true, "", refusal}, std::move(transfer->done));
}

void* CurlWebFetch::MakeEasy(const std::string& url, Transfer& transfer) const {
  CURL* easy = curl_easy_init();
  if (!easy) return nullptr;
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  // NOTE: without NOSIGNAL, curl's resolver timeouts use SIGALRM, which is not safe in a game loop.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // NOTE: the date service runs on loopback; a proxy from the environment must never carry those requests.
  curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits_.timeoutMs);
  // Refuses a declared length over the limit before any body arrives; OnData catches undeclared ones.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxReplyBytes));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlWebFetch::OnData);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  // NOTE: without a limit of ours, curl stops at its own (100 KiB) and reports "Out of memory".
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &CurlWebFetch::OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
  return easy;
}

size_t CurlWebFetch::OnData(char* data, size_t size, size_t count, void* transfer) {
  auto& t = *static_cast<Transfer*>(transfer);
  const size_t bytes = size * count;
  if (t.body.size() + bytes > t.limit) {
    t.tooLarge = true;
    return 0;  // curl ends the transfer with a write error
  }
  t.body.append(data, bytes);
  return bytes;
}

size_t CurlWebFetch::OnHeader(char* data, size_t size, size_t count, void* transfer) {
  (void)data;
  auto& t = *static_cast<Transfer*>(transfer);
  const size_t bytes = size * count;
  t.headerBytes += bytes;
  if (t.headerBytes > t.headerLimit) {
    t.headerTooLarge = true;
    return 0;
  }
  return bytes;
}

void CurlWebFetch::Poll() {
  if (!transfers_.empty()) {
    int running = 0;
    curl_multi_perform(multi_, &running);
  }
  // Completions run after the bookkeeping, so one that starts a new request finds a consistent state.
  std::vector<std::pair<WebReply, Done>> ready = std::move(refused_);
  refused_.clear();
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
    ready.emplace_back(Finish(*t, msg->data.result), std::move(t->done));
    Remove(t);
  }
  for (auto& [reply, done] : ready)
    if (done) done(reply);
}

WebReply CurlWebFetch::Finish(const Transfer& t, int result) const {
  if (t.headerTooLarge) {
    return {true, "", "reply header too large (over " + std::to_string(t.headerLimit) + " bytes of header lines)"};
  }
  if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) return {true, "", "reply too large"};
  // NOTE: curl keeps a header line whole before handing it on, and a line over its own limit (100 KiB) ends
  // the transfer as "out of memory" once the status line is in.
  long answered = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &answered);
  if (result == CURLE_OUT_OF_MEMORY && answered != 0) {
    return {true, "", "reply header too large (a header line over 100 KiB)"};
  }
  if (result == CURLE_OPERATION_TIMEDOUT) return {true, "", "timed out"};
  if (result != CURLE_OK) return {true, "", curl_easy_strerror(static_cast<CURLcode>(result))};
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status > 299) return {true, t.body, "HTTP status " + std::to_string(status)};
  return {false, t.body, ""};
}

void CurlWebFetch::Remove(Transfer* transfer) {
  curl_multi_remove_handle(multi_, transfer->easy);
  curl_easy_cleanup(transfer->easy);
  std::erase_if(transfers_, [transfer](const auto& t) { return t.get() == transfer; });
}

bool CurlWebFetch::IsReachable(std::string_view url) const {
  const UrlParts parts = Parse(url);
  return (!parts.host.empty() && IsLoopbackHost(parts.host)) || HasOutsideInterface();
}

}  // namespace sg
