// The web fetch module's entry point (WebFetchModule.h).
#include <memory>

#include "engine/services/CurlWebFetch.h"
#include "engine/services/WebFetchModule.h"

namespace sg {
namespace {

std::unique_ptr<WebFetch> MakeCurlWebFetch() { return std::make_unique<CurlWebFetch>(); }

const WebFetchModuleTable kTable{WebFetchModuleTable::kVersion, &MakeCurlWebFetch};

}  // namespace
}  // namespace sg

extern "C" __attribute__((visibility("default"))) const sg::WebFetchModuleTable* SeagullWebFetchModule() {
  return &sg::kTable;
}
