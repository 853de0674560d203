// The folder the date service serves beside /date (the web edition's build): a request path in, an opened
// regular file beneath the folder out, or nothing.
//
// A path is percent-decoded once and then split at '/'. It names nothing when it holds a NUL, a backslash,
// a segment that starts with a dot (".", "..", ".git"), a bad escape, or more than `kMaxPathBytes`; a path
// ending in '/' names that folder's index.html, and a folder itself is never listed. When the browser
// accepts gzip and "NAME.gz" lies beside NAME, the twin is served with NAME's type and Content-Encoding gzip.
// NOTE: the file is opened one folder at a time from the root with O_NOFOLLOW, so a symbolic link is never
// followed, neither out of the root nor within it (a link swapped in while a request resolves cannot lead
// out either). FIFOs, devices and sockets are refused without blocking; files over the size cap too.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sg {

struct WebFile {
  int fd = -1;  // the open file, owned by the caller; -1: nothing to serve (404)
  size_t size = 0;
  std::string contentType;
  bool gzip = false;  // the .gz twin of the file asked for
};

class WebRoot {
 public:
  static constexpr size_t kMaxPathBytes = 1024;
  static constexpr size_t kDefaultMaxFileBytes = size_t{64} << 20;

  explicit WebRoot(std::string folder, size_t maxFileBytes = kDefaultMaxFileBytes);

  // `path` is the request target without its query.
  WebFile Open(std::string_view path, bool acceptsGzip) const;

  // The decoded segments of `path`; empty when it names nothing beneath the root.
  static std::vector<std::string> Segments(std::string_view path);
  // Whether an Accept-Encoding value lets the answer be gzip (a zero q refuses it).
  static bool AcceptsGzip(std::string_view acceptEncoding);
  // The Content-Type for a file name, by its extension; application/octet-stream when unknown.
  static const char* ContentType(std::string_view name);

 private:
  int OpenBeneath(const std::vector<std::string>& segments, const std::string& last, size_t& size) const;

  std::string folder_;
  size_t maxFileBytes_;
};

}  // namespace sg
