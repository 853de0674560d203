// The libcurl web fetch against a loopback server: replies, the size limit, HTTP errors, a server that never
// answers, a refused port, refused schemes, completions only inside Poll, cancelling, and reachability.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/CurlWebFetch.h"

namespace sg {
namespace {

// A TCP socket on a free loopback port. Listening, it accepts connections into the kernel's backlog and
// never answers; closed, its port refuses connections.
class RawPort {
 public:
  // Binding to port 0 lets the kernel choose the number, so parallel test runs don't collide. The
  // constructor then either keeps the socket listening or gives it up at once, and port holds the
  // chosen number in both cases.
  explicit RawPort(bool listening) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    // Must follow the bind: it overwrites the requested port 0 with the one the kernel assigned,
    // in network byte order, hence the ntohs.
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    if (listening) {
      // Nothing ever calls accept. The kernel still completes the handshake, so a client connects
      // and sends its request, then waits for a reply that can't come.
      listen(fd_, 8);
    } else {
      close(fd_);
      // Keeps the destructor from closing the descriptor again, since its number may by then
      // belong to another socket.
      fd_ = -1;
    }
  }
  ~RawPort() {
    if (fd_ >= 0) close(fd_);
  }
  int port = 0;

 private:
  int fd_ = -1;
};

// Gives each test its own HTTP server on a free loopback port, run by a background thread. The
// fetch under test stays on the test's thread and makes progress when that thread polls it.
class CurlWebFetchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.Get("/date", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("2025-05-17/09:30:00", "text/plain");
    });
    server_.Get("/exact", [](const httplib::Request&, httplib::Response& res) {
      // Exactly at the size limit, so it must be delivered whole. /big sends 4097 bytes, one over,
      // and must fail.
      res.set_content(std::string(4096, 'x'), "text/plain");
    });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(4097, 'x'), "text/plain");
    });
    // Chunked: no length is declared up front, so only the bytes received can tell.
    server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
        // The offset is the number of bytes sent so far, so the body goes out as six chunks at
        // offsets 0 to 5000 and ends at 6000. The fifth chunk brings the total to 5000 and crosses
        // the 4096 limit. The comma expression ends the body and still returns true, which tells
        // the server that the provider succeeded.
        if (offset >= 6000) return sink.done(), true;
        const std::string chunk(1000, 'y');
        return sink.write(chunk.data(), chunk.size());
      });
    });
    server_.Get("/big-header", [](const httplib::Request&, httplib::Response& res) {
      // One oversized header line of 204800 bytes, beside a body that is well within its own
      // limit.
      res.set_header("X-Padding", std::string(200 * 1024, 'h'));
      res.set_content("2025-05-17/09:30:00", "text/plain");
    });
    server_.Get("/many-headers", [](const httplib::Request&, httplib::Response& res) {
      // No single header here is large, but together they pass 40000 bytes, so this fails only if
      // the header limit counts the running total.
      for (int i = 0; i < 40; ++i) res.set_header("X-Padding-" + std::to_string(i), std::string(1000, 'h'));
      res.set_content("2025-05-17/09:30:00", "text/plain");
    });
    server_.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/date"); });
    server_.Get("/teapot", [](const httplib::Request&, httplib::Response& res) {
      res.status = 418;
      res.set_content("short and stout", "text/plain");
    });
    // Binding before the thread starts means the port is known before any test builds a URL.
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // NOTE: stop() before the accept loop runs does nothing, and the join would hang.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void TearDown() override {
    server_.stop();
    // The thread was never started if the bind assertion ended SetUp early, and joining it then
    // would throw.
    if (thread_.joinable()) thread_.join();
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // Polls as a frame loop would until every reply has come (false after 10 s of real time).
  static bool PollUntilDone(CurlWebFetch& fetch) {
    // A steady clock, so a change of the system time can neither cut the wait short nor stretch
    // it. The deadline turns a lost completion into a failed assertion instead of a hang.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (fetch.Pending() > 0 && std::chrono::steady_clock::now() < end) {
      fetch.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return fetch.Pending() == 0;
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

struct FetchCase {
  std::string url;
  bool error;
  std::string body;       // expected body
  // Empty matches any text. The refused port uses that for an error whose wording isn't pinned,
  // though the text must still be non-empty.
  std::string errorText;  // expected start of the error text
};

TEST_F(CurlWebFetchTest, RepliesAndHttpErrorsAllInFlightTogether) {
  RawPort closed(false);
  const std::vector<FetchCase> cases = {
      {Url("/date"), false, "2025-05-17/09:30:00", ""},
      {"http://localhost:" + std::to_string(port_) + "/date", false, "2025-05-17/09:30:00", ""},
      {Url("/exact"), false, std::string(4096, 'x'), ""},
      {Url("/big"), true, "", "reply too large"},
      {Url("/big-chunked"), true, "", "reply too large"},
      {Url("/big-header"), true, "", "reply header too large"},
      {Url("/many-headers"), true, "", "reply header too large"},
      {Url("/redirect"), true, "", "HTTP status 302"},
      {Url("/teapot"), true, "short and stout", "HTTP status 418"},
      {Url("/nowhere"), true, "", "HTTP status 404"},
      {"http://127.0.0.1:" + std::to_string(closed.port) + "/date", true, "", ""},
  };
  CurlWebFetch fetch;
  // Sized before the first Get, so each completion writes to its own slot whatever order the
  // replies arrive in, and a slot left empty shows a completion that never ran.
  std::vector<std::optional<WebReply>> replies(cases.size());
  for (size_t i = 0; i < cases.size(); ++i)
    fetch.Get(cases[i].url, [&replies, i](const WebReply& r) { replies[i] = r; });
  ASSERT_TRUE(PollUntilDone(fetch));
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].url);
    ASSERT_TRUE(replies[i].has_value());
    EXPECT_EQ(replies[i]->error, cases[i].error) << replies[i]->errorText;
    // An HTTP error keeps the body the server sent, as /teapot shows, while a reply over the limit
    // delivers none of the part already received.
    EXPECT_EQ(replies[i]->body, cases[i].body);
    EXPECT_TRUE(replies[i]->errorText.starts_with(cases[i].errorText)) << replies[i]->errorText;
    EXPECT_EQ(replies[i]->errorText.empty(), !cases[i].error);
  }
}

TEST_F(CurlWebFetchTest, ServerThatNeverAnswersTimesOut) {
  RawPort silent(true);
  CurlWebFetch fetch({.timeoutMs = 200});
  std::optional<WebReply> reply;
  const auto start = std::chrono::steady_clock::now();
  fetch.Get("http://127.0.0.1:" + std::to_string(silent.port) + "/date", [&](const WebReply& r) { reply = r; });
  ASSERT_TRUE(PollUntilDone(fetch));
  // The clock starts before Get, so a shorter time would mean the fetch gave up early or failed
  // for some other reason.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
  ASSERT_TRUE(reply);
  EXPECT_TRUE(reply->error);
  EXPECT_EQ(reply->errorText, "timed out");
}

TEST_F(CurlWebFetchTest, OtherSchemesAreRefusedWithoutARequest) {
  int requests = 0;
  // Counts what reaches the test server. Several of the refused URLs carry its real port, so a
  // request sent despite the scheme would show up here.
  server_.set_logger([&](const httplib::Request&, const httplib::Response&) { ++requests; });
  CurlWebFetch fetch;
  std::vector<WebReply> replies;
  const std::string hostPort = "127.0.0.1:" + std::to_string(port_);
  for (const std::string& url : {"ftp://" + hostPort + "/date", std::string("file:///etc/hostname"),
                                 "gopher://" + hostPort, hostPort + "/date", std::string("not a url")})
    fetch.Get(url, [&](const WebReply& r) { replies.push_back(r); });
  EXPECT_TRUE(replies.empty()) << "completions run in Poll, never inside Get";
  // One Poll is enough for all five, because a refusal waits on no network traffic.
  fetch.Poll();
  ASSERT_EQ(replies.size(), 5u);
  for (const WebReply& r : replies) {
    EXPECT_TRUE(r.error);
    EXPECT_TRUE(r.errorText.starts_with("unsupported scheme") || r.errorText.starts_with("bad URL")) << r.errorText;
  }
  EXPECT_EQ(requests, 0);
}

// A completion may start the next fetch (the date check does); it completes at a later Poll.
TEST_F(CurlWebFetchTest, CompletionCanStartAnotherFetch) {
  CurlWebFetch fetch;
  std::vector<std::string> bodies;
  fetch.Get(Url("/date"), [&](const WebReply& first) {
    bodies.push_back(first.body);
    // The new fetch has to count as pending by the time this Poll returns, otherwise PollUntilDone
    // would stop after the first body.
    fetch.Get(Url("/teapot"), [&](const WebReply& second) { bodies.push_back(second.body); });
  });
  ASSERT_TRUE(PollUntilDone(fetch));
  EXPECT_EQ(bodies, (std::vector<std::string>{"2025-05-17/09:30:00", "short and stout"}));
}

TEST_F(CurlWebFetchTest, DestroyingCancelsWithoutCompleting) {
  RawPort silent(true);
  // Declared outside the block so that it outlives the fetch, and a completion run by the
  // destructor could still set it.
  bool called = false;
  {
    CurlWebFetch fetch;
    fetch.Get("http://127.0.0.1:" + std::to_string(silent.port) + "/", [&](const WebReply&) { called = true; });
    fetch.Get(Url("/date"), [&](const WebReply&) { called = true; });
    fetch.Get("ftp://127.0.0.1/", [&](const WebReply&) { called = true; });
    for (int i = 0; i < 5; ++i) {
      fetch.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    called = false;  // /date may well have completed by now; what matters is what the destructor does
  }
  EXPECT_FALSE(called);
}

TEST(CurlWebFetchReachability, LoopbackHostsAreAlwaysReachable) {
  CurlWebFetch fetch;
  // Covers the whole 127.x.x.x range, host names in any letter case, and the bracketed IPv6 form.
  // No server is started here, so the answer can't depend on something listening at the port.
  for (const char* url : {"http://127.0.0.1:8642/date", "http://127.200.3.4/", "http://localhost/date",
                          "https://LOCALHOST:99/", "http://[::1]:8642/date"})
    EXPECT_TRUE(fetch.IsReachable(url)) << url;
  // Names that only look like loopback depend on the interfaces, as any outside host does.
  const bool outside = fetch.IsReachable("http://192.0.2.1/date");
  for (const char* url :
       {"http://127.0.0.1.example.com/", "http://localhost.example.com/", "http://[::2]/", "not a url"})
    EXPECT_EQ(fetch.IsReachable(url), outside) << url;
}

}  // namespace
}  // namespace sg
