/*
 * Resolves a request path in two stages: `Segments` works on the text alone, then `OpenBeneath`
 * walks the resulting names from the root, descriptor by descriptor. `Open` joins them, trying the
 * .gz twin first if the caller allows it and the plain file after that. The object holds only the
 * folder name and the size cap, and the const methods change neither, so the root is opened afresh
 * for each attempt.
 */
#include "tools/date_service/WebRoot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace sg {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The path with its %XX escapes decoded; false on a bad escape, a NUL or a backslash (raw or encoded).
bool Decode(std::string_view path, std::string& out) {
  for (size_t i = 0; i < path.size(); ++i) {
    char c = path[i];
    if (c == '%') {
      // Both digits must lie within the path, so "%4" at its end is a bad escape. "%41" gives 4 *
      // 16 + 1 = 65, an 'A'. The result is not decoded again: "%2541" becomes the text "%41".
      const int high = i + 2 < path.size() ? HexDigit(path[i + 1]) : -1;
      const int low = high >= 0 ? HexDigit(path[i + 2]) : -1;
      if (low < 0) return false;
      c = static_cast<char>(high * 16 + low);
      i += 2;
    }
    // A NUL would end the name early once it is passed to openat as a C string.
    if (c == '\0' || c == '\\') return false;
    out += c;
  }
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // tolower is undefined for negative values other than EOF, which a plain char may hold,
           // hence the casts.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The q of one Accept-Encoding entry's parameters ("q=0.5"); 1 when it has none, 0 when it is unreadable.
double Quality(std::string_view params) {
  const size_t q = params.find("q=");
  if (q == std::string_view::npos) return 1;
  const std::string text(Trim(params.substr(q + 2)));
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // When strtod reads no number it leaves `end` at the start of the text. Text after a number is
  // ignored.
  return end == text.c_str() ? 0 : value;
}

}  // namespace

WebRoot::WebRoot(std::string folder, size_t maxFileBytes) : folder_(std::move(folder)), maxFileBytes_(maxFileBytes) {}

WebFile WebRoot::Open(std::string_view path, bool acceptsGzip) const {
  const std::vector<std::string> segments = Segments(path);
  if (segments.empty()) return {};
  WebFile file;
  file.contentType = ContentType(segments.back());
  if (acceptsGzip) file.fd = OpenBeneath(segments, segments.back() + ".gz", file.size);
  // Set between the two attempts, while `fd` can only be the twin's; after the fallback a plain
  // file would be marked gzip as well.
  file.gzip = file.fd >= 0;
  if (file.fd < 0) file.fd = OpenBeneath(segments, segments.back(), file.size);
  return file;
}

std::vector<std::string> WebRoot::Segments(std::string_view path) {
  std::string decoded;
  // The length limit counts the path as sent, before decoding. The leading '/' survives decoding,
  // so `decoded` is not empty and starting at 1 is valid.
  if (path.empty() || path.front() != '/' || path.size() > kMaxPathBytes || !Decode(path, decoded)) return {};
  std::vector<std::string> segments;
  size_t start = 1;
  // Splitting follows decoding, so "%2F" separates segments and "%2e%2e" meets the dot test. Empty
  // segments are dropped: "/a//b/" gives a, b and index.html, and "/" gives index.html alone.
  for (size_t slash = decoded.find('/', start);; slash = decoded.find('/', start)) {
    const std::string segment = decoded.substr(start, slash == std::string::npos ? slash : slash - start);
    if (!segment.empty() && segment.front() == '.') return {};
    if (!segment.empty()) segments.push_back(segment);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  if (decoded.back() == '/') segments.push_back("index.html");
  return segments;
}

// Walks all segments but the final one, which `last` replaces, so a twin is looked for in the same
// folder as its file. The root is opened without O_NOFOLLOW and may itself be a link. `size` is
// written only on success.
int WebRoot::OpenBeneath(const std::vector<std::string>& segments, const std::string& last, size_t& size) const {
  int dir = open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (size_t i = 0; dir >= 0 && i + 1 < segments.size(); ++i) {
    const int next = openat(dir, segments[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // The parent is closed whether or not the step worked; a failed openat puts -1 in `dir`, which
    // ends the loop with no descriptor left open.
    close(dir);
    dir = next;
  }
  if (dir < 0) return -1;
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer, and the whole service with it.
  const int fd = openat(dir, last.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  close(dir);
  struct stat st {};
  // fstat asks about the descriptor already open, so the type and size belong to the very file
  // that is handed out, even if the name is replaced meanwhile.
  if (fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<size_t>(st.st_size) <= maxFileBytes_) {
    size = static_cast<size_t>(st.st_size);
    return fd;
  }
  if (fd >= 0) close(fd);
  return -1;
}

bool WebRoot::AcceptsGzip(std::string_view acceptEncoding) {
  // -1 stands for "not mentioned". An entry for gzip outranks "*": "gzip;q=0, *" refuses,
  // "*;q=0.5" accepts, and an empty value refuses.
  double gzip = -1, any = -1;
  while (!acceptEncoding.empty()) {
    const size_t comma = acceptEncoding.find(',');
    const std::string_view entry = acceptEncoding.substr(0, comma);
    acceptEncoding = comma == std::string_view::npos ? std::string_view{} : acceptEncoding.substr(comma + 1);
    const size_t semicolon = entry.find(';');
    const std::string_view name = Trim(entry.substr(0, semicolon));
    const double q = semicolon == std::string_view::npos ? 1 : Quality(entry.substr(semicolon + 1));
    if (SameLetters(name, "gzip") || SameLetters(name, "x-gzip")) gzip = std::max(gzip, q);
    if (name == "*") any = q;
  }
  return gzip >= 0 ? gzip > 0 : any > 0;
}

const char* WebRoot::ContentType(std::string_view name) {
  static constexpr std::pair<std::string_view, const char*> kTypes[] = {
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".wasm", "application/wasm"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json"},
      {".webmanifest", "application/manifest+json"},
      {".txt", "text/plain; charset=utf-8"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".svg", "image/svg+xml"},
      {".ico", "image/x-icon"},
      {".ogg", "audio/ogg"},
      {".wav", "audio/wav"},
      {".mp3", "audio/mpeg"},
      {".gz", "application/gzip"},
      {".data", "application/octet-stream"},
  };
  // Only the last dot counts, so "app.js.gz" asked for by name is application/gzip.
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return "application/octet-stream";
  for (const auto& [extension, type] : kTypes)
    if (SameLetters(name.substr(dot), extension)) return type;
  return "application/octet-stream";
}

}  // namespace sg
