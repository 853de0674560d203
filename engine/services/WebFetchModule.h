// The web fetch as a module: libengine_web.so holds CurlWebFetch and links libcurl, which maps thirty-odd
// libraries of its own (TLS, Kerberos, LDAP, SSH, ...) and initialises OpenSSL. The game loads it at run
// time on a thread of its own while it starts (app/LazyWebFetch.h) instead of having the dynamic loader
// map it before main; tests of the fetch link the library as usual.
//
// Its one C entry point, `SeagullWebFetchModule`, returns this table (WebFetchModuleEntry.cpp).
#pragma once

#include <memory>

#include "engine/services/WebFetch.h"

namespace sg {

struct WebFetchModuleTable {
  // NOTE: changes whenever this table changes shape (app/RunTimeModule.h checks it).
  static constexpr int kVersion = 1;
  int version = kVersion;
  // The real fetch (CurlWebFetch), with libcurl initialised. Any thread; use it on one thread at a time.
  std::unique_ptr<WebFetch> (*make)() = nullptr;
};

inline constexpr const char* kWebFetchModuleEntry = "SeagullWebFetchModule";

}  // namespace sg
