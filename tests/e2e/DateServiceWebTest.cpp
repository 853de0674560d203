// The date service serving a folder beside /date (`--web-root`), as a browser meets it: the built service
// on a free loopback port, asked over raw sockets so that a request can carry exactly the bytes a hostile
// client would send (dots, escapes, a NUL, a backslash) and the answer is read as sent (no decompression).
// The folder is made by the test: a page, a script with a gzip twin, a module, a subfolder, a link out of
// the root, a FIFO, a file past the size cap, and a file outside the root.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "tests/e2e/DateServiceProcess.h"
#include "tests/engine/services/TempDir.h"

namespace sg {
namespace {

namespace fs = std::filesystem;
using test::DateService;

struct Reply {
  int status = 0;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

int Connect(int port, const char* host = "127.0.0.1") {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(port));
  inet_pton(AF_INET, host, &to.sin_addr);
  if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) return fd;
  if (fd >= 0) close(fd);
  return -1;
}

// Everything the service sends until it closes (at most 5 s).
std::string ReadAll(int fd) {
  timeval wait{5, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  std::string in;
  char buffer[65536];
  for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;) in.append(buffer, static_cast<size_t>(n));
  return in;
}

Reply Parse(const std::string& in) {
  Reply r;
  const size_t end = in.find("\r\n\r\n");
  if (end == std::string::npos || in.compare(0, 9, "HTTP/1.1 ") != 0) return r;
  r.status = std::stoi(in.substr(9, 3));
  r.body = in.substr(end + 4);
  for (size_t line = in.find("\r\n"); line < end; line = in.find("\r\n", line + 2)) {
    const size_t colon = in.find(':', line);
    std::string name = in.substr(line + 2, colon - line - 2);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const size_t next = in.find("\r\n", line + 2);
    r.headers[name] = in.substr(colon + 2, next - colon - 2);
  }
  return r;
}

Reply Send(int port, const std::string& request, const char* host = "127.0.0.1") {
  const int fd = Connect(port, host);
  if (fd < 0) return {};
  (void)!send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  const Reply r = Parse(ReadAll(fd));
  close(fd);
  return r;
}

Reply Ask(int port, const std::string& method, const std::string& target, const std::string& acceptEncoding = "") {
  std::string request = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  if (!acceptEncoding.empty()) request += "Accept-Encoding: " + acceptEncoding + "\r\n";
  return Send(port, request + "\r\n");
}

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

const std::string kWasm("\0asm\1\0\0\0", 8);
const std::string kTwin("\x1f\x8b\x08\0twin-of-app.js", 18);  // bytes the client must get as they are

// The folder the service serves, and a secret beside it.
struct Site {
  test::TempDir dir;
  fs::path root = fs::path(dir.path) / "site";
  fs::path outside = fs::path(dir.path) / "outside";

  Site() {
    fs::create_directories(root / "sub");
    fs::create_directories(root / "empty");
    fs::create_directories(outside);
    Write(outside / "secret.txt", "secret");
    Write(root / "index.html", "<html>seagull</html>");
    Write(root / "app.js", "var seagull = 1;");
    Write(root / "app.js.gz", kTwin);
    Write(root / "app.wasm", kWasm);
    Write(root / "style.css.gz", "css-twin");
    Write(root / "date", "a file named date");
    Write(root / ".hidden", "hidden");
    Write(root / "sub" / "index.html", "sub index");
    Write(root / "sub" / "page.html", "sub page");
    fs::create_symlink(outside / "secret.txt", root / "link-out.txt");
    fs::create_directory_symlink(outside, root / "linkdir");
    mkfifo((root / "fifo").c_str(), 0600);
    // Sparse: past the 64 MB cap without writing it.
    std::ofstream(root / "huge.data").close();
    fs::resize_file(root / "huge.data", (size_t{64} << 20) + 1);
  }
};

struct Case {
  const char* method;
  std::string target;
  const char* acceptEncoding;
  int status;
  const char* contentType;      // "" when none is expected or it does not matter (errors)
  const char* contentEncoding;  // "" for none
  std::string body;             // the body starts with this; its length is the Content-Length
};

TEST(DateServiceWebTest, ServesTheFolderAndNothingElse) {
  Site site;
  DateService service({"--port", "0", "--date", "03-17-2025", "--web-root", site.root.string()});
  ASSERT_GT(service.Port(), 0);
  const char* html = "text/html; charset=utf-8";
  const char* js = "text/javascript; charset=utf-8";
  const Case cases[] = {
      {"GET", "/", "", 200, html, "", "<html>seagull</html>"},
      {"GET", "/index.html?v=3", "", 200, html, "", "<html>seagull</html>"},
      {"GET", "/app.wasm", "gzip", 200, "application/wasm", "", kWasm},
      {"GET", "/app.js", "", 200, js, "", "var seagull = 1;"},
      {"GET", "/app.js", "gzip, deflate, br", 200, js, "gzip", kTwin},
      {"GET", "/app.js", "deflate, GZip;q=0.8", 200, js, "gzip", kTwin},
      {"GET", "/app.js", "br, *", 200, js, "gzip", kTwin},
      {"GET", "/app.js", "gzip;q=0, deflate", 200, js, "", "var seagull = 1;"},
      {"GET", "/app.js", "identity", 200, js, "", "var seagull = 1;"},
      {"GET", "/app.js.gz", "gzip", 200, "application/gzip", "", kTwin},
      {"GET", "/style.css", "gzip", 200, "text/css; charset=utf-8", "gzip", "css-twin"},
      {"GET", "/style.css", "", 404, "", "", ""},
      {"GET", "/sub/page.html", "", 200, html, "", "sub page"},
      {"GET", "/sub/", "", 200, html, "", "sub index"},
      {"GET", "/sub//page.html", "", 200, html, "", "sub page"},
      {"GET", "/%73ub/page.html", "", 200, html, "", "sub page"},
      {"HEAD", "/app.wasm", "", 200, "application/wasm", "", ""},
      {"GET", "/date", "", 200, "text/plain", "", "03-17-2025/"},
      {"HEAD", "/date", "", 200, "text/plain", "", ""},
      // Folders are not listed.
      {"GET", "/sub", "", 404, "", "", ""},
      {"GET", "/empty/", "", 404, "", "", ""},
      // Nothing outside the root, however it is spelt.
      {"GET", "/../outside/secret.txt", "", 404, "", "", ""},
      {"GET", "/sub/../../outside/secret.txt", "", 404, "", "", ""},
      {"GET", "/%2e%2e/outside/secret.txt", "", 404, "", "", ""},
      {"GET", "/%2E%2E%2Foutside%2Fsecret.txt", "", 404, "", "", ""},
      {"GET", "/sub/..%2f..%2foutside/secret.txt", "", 404, "", "", ""},
      {"GET", "/link-out.txt", "", 404, "", "", ""},
      {"GET", "/linkdir/secret.txt", "", 404, "", "", ""},
      {"GET", "/.hidden", "", 404, "", "", ""},
      {"GET", "http://127.0.0.1/index.html", "", 404, "", "", ""},
      // Names no file can have here.
      {"GET", "/app.js%00.html", "", 404, "", "", ""},
      {"GET", std::string("/app.js\0", 8), "", 404, "", "", ""},
      {"GET", "/sub\\page.html", "", 404, "", "", ""},
      {"GET", "/sub%5cpage.html", "", 404, "", "", ""},
      {"GET", "/%zz", "", 404, "", "", ""},
      {"GET", "/" + std::string(2000, 'a'), "", 404, "", "", ""},
      // Only regular files within the cap; a FIFO would hang a service that opened it to read.
      {"GET", "/fifo", "", 404, "", "", ""},
      {"GET", "/huge.data", "", 404, "", "", ""},
      {"GET", "/missing.js", "", 404, "", "", ""},
      // GET and HEAD only, /date too.
      {"POST", "/index.html", "", 405, "", "", ""},
      {"PUT", "/new.html", "", 405, "", "", ""},
      {"DELETE", "/date", "", 405, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.target + " [" + c.acceptEncoding + "]");
    Reply r = Ask(service.Port(), c.method, c.target, c.acceptEncoding);
    EXPECT_EQ(r.status, c.status);
    if (*c.contentType) {
      EXPECT_EQ(r.headers["content-type"], c.contentType);
    }
    EXPECT_EQ(r.headers["content-encoding"], c.contentEncoding);
    EXPECT_TRUE(r.body.starts_with(c.body)) << r.body.substr(0, 80);
    if (c.status == 405) {
      EXPECT_EQ(r.headers["allow"], "GET, HEAD");
    }
    if (c.status == 200 && std::string(c.method) == "GET") {
      EXPECT_EQ(r.headers["content-length"], std::to_string(r.body.size()));
      EXPECT_EQ(r.headers["x-content-type-options"], c.target == "/date" ? "" : "nosniff");
    }
    if (std::string(c.method) == "HEAD") {
      EXPECT_EQ(r.body, "");
    }
  }
  EXPECT_EQ(Ask(service.Port(), "HEAD", "/app.wasm").headers["content-length"], "8");
  EXPECT_EQ(Send(service.Port(), "GARBAGE\r\n\r\n").status, 400);
  EXPECT_EQ(Ask(service.Port(), "GET", "/date").status, 200) << "still serving after all that";
}

// A browser fetching the big module over a slow link: the file goes out in pieces as the socket takes
// them, /date and the other files are answered meanwhile, and the slow reader still gets every byte.
TEST(DateServiceWebTest, ABigDownloadDoesNotHoldUpTheOthers) {
  Site site;
  std::string big(24 << 20, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 131) >> 7);
  Write(site.root / "game.wasm", big);
  DateService service({"--port", "0", "--date", "03-17-2025", "--web-root", site.root.string()});
  ASSERT_GT(service.Port(), 0);
  const int slow = Connect(service.Port());
  ASSERT_GE(slow, 0);
  const std::string request = "GET /game.wasm HTTP/1.1\r\nHost: x\r\n\r\n";
  (void)!send(slow, request.data(), request.size(), MSG_NOSIGNAL);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(Ask(service.Port(), "GET", "/date").body.starts_with("03-17-2025/"));
  EXPECT_EQ(Ask(service.Port(), "GET", "/app.wasm").body, kWasm);
  Reply r = Parse(ReadAll(slow));
  close(slow);
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.headers["content-type"], "application/wasm");
  EXPECT_TRUE(r.body == big) << "got " << r.body.size() << " of " << big.size() << " bytes";
}

// The bounds of /date hold for file requests too: a request past the size limit is refused, and one that
// never ends is let go once its time to ask is up.
TEST(DateServiceWebTest, OversizedAndSlowRequestsForFiles) {
  Site site;
  DateService service({"--port", "0", "--web-root", site.root.string()});
  ASSERT_GT(service.Port(), 0);
  const std::string huge = "GET /index.html HTTP/1.1\r\nX-Padding: " + std::string(20000, 'x') + "\r\n\r\n";
  EXPECT_EQ(Send(service.Port(), huge).status, 431);
  const int slow = Connect(service.Port());
  ASSERT_GE(slow, 0);
  (void)!send(slow, "GET /index.ht", 13, MSG_NOSIGNAL);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ReadAll(slow), "") << "closed without an answer";
  close(slow);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
}

TEST(DateServiceWebTest, ListensWhereItIsTold) {
  Site site;
  const std::string get = "GET /date HTTP/1.1\r\n\r\n";
  DateService loopback({"--port", "0", "--web-root", site.root.string()});
  ASSERT_GT(loopback.Port(), 0);
  EXPECT_EQ(Send(loopback.Port(), get).status, 200);
  EXPECT_EQ(Connect(loopback.Port(), "127.0.0.2"), -1) << "127.0.0.1 only, unless told otherwise";
  DateService other({"--port", "0", "--host", "127.0.0.2", "--web-root", site.root.string()});
  ASSERT_GT(other.Port(), 0);
  EXPECT_EQ(Send(other.Port(), get, "127.0.0.2").status, 200);
  EXPECT_EQ(Send(other.Port(), "GET / HTTP/1.1\r\n\r\n", "127.0.0.2").body, "<html>seagull</html>");
  EXPECT_EQ(Connect(other.Port(), "127.0.0.1"), -1);
}

}  // namespace
}  // namespace sg
