#include "app/LazyWebFetch.h"

#include <system_error>
#include <utility>
#include <vector>

#include "app/RunTimeModule.h"
#include "engine/base/Log.h"
#include "engine/services/WebFetchModule.h"

namespace sg {
namespace {

// What answers when the module could not be loaded: every request fails, at the next Poll.
class UnavailableWebFetch : public WebFetch {
 public:
  explicit UnavailableWebFetch(std::string reason) : reason_(std::move(reason)) {}
  void Get(const std::string&, Done done) override { waiting_.push_back(std::move(done)); }
  bool IsReachable(std::string_view) const override { return false; }
  void Poll() override {
    std::vector<Done> ready = std::exchange(waiting_, {});
    for (Done& done : ready)
      if (done) done(WebReply{true, "", reason_});
  }

 private:
  std::string reason_;
  std::vector<Done> waiting_;
};

}  // namespace

LazyWebFetch::LazyWebFetch() {
  const auto load = [this] {
    const WebFetchModuleTable* table =
        RunTimeModule::Load<WebFetchModuleTable>(SEAGULL_WEB_MODULE_FILE, kWebFetchModuleEntry, loadError_);
    if (table) real_ = table->make();
  };
  // NOTE: started here, not in the member list, so that what it writes exists before it runs. Without a
  // thread to be had, the load happens here and now.
  try {
    loader_ = std::thread(load);
  } catch (const std::system_error&) {
    load();
  }
}

LazyWebFetch::~LazyWebFetch() {
  if (loader_.joinable()) loader_.join();
}

WebFetch& LazyWebFetch::Real() const {
  if (loader_.joinable()) loader_.join();
  if (!real_) {
    Log::Warning("the web fetch is unavailable: cannot load its module " + loadError_);
    real_ = std::make_unique<UnavailableWebFetch>("the web fetch is unavailable");
  }
  return *real_;
}

void LazyWebFetch::Get(const std::string& url, Done done) {
  asked_ = true;
  Real().Get(url, std::move(done));
}

bool LazyWebFetch::IsReachable(std::string_view url) const { return Real().IsReachable(url); }

void LazyWebFetch::Poll() {
  if (asked_) real_->Poll();
}

}  // namespace sg
