// seagull in the browser: the page's one program. The options come from the page's URL (UrlParameters.h);
// the page (web/page.js) has mounted the save folder's storage before this runs. main returns once the
// first scene is loaded, and the page's animation frames play on (BrowserLoop.h).
#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/App.h"
#include "app/UrlParameters.h"

namespace {

sg::App* app = nullptr;  // lives as long as the page: the browser ends the program, not main

// clang-format off
EM_JS(char*, PageQuery, (), { return stringToNewUTF8(location.search || ""); });
EM_JS(char*, PageOrigin, (), { return stringToNewUTF8(location.origin || ""); });
// clang-format on

std::string TakeString(char* text) {
  std::string s = text ? text : "";
  std::free(text);
  return s;
}

// SDL keeps the page's audio context in Module.SDL2: a hidden page's sound stops with it, and its mixing
// stops costing the phone anything; it picks up where it was when the page shows again.
// clang-format off
EM_JS(void, SuspendAudio, (int suspend), {
  const audio = Module.SDL2 && Module.SDL2.audioContext;
  if (!audio) return;
  if (suspend) audio.suspend();
  else audio.resume();
});
// clang-format on

void Over(int code) {
  std::printf("seagull: run over (exit %d)\n", code);
  std::fflush(stdout);
  // clang-format off
  EM_ASM({ if (Module.seagullOver) Module.seagullOver($0); }, code);
  // clang-format on
}

}  // namespace

// The user interface as drawn now, for window.seagull.layout() (web/page.js): its JSON is left in
// Module.seagullLayoutText, empty before the game plays.
extern "C" EMSCRIPTEN_KEEPALIVE void seagull_layout() {
  const std::string json = app ? app->LayoutJson() : std::string();
  // clang-format off
  EM_ASM({ Module.seagullLayoutText = UTF8ToString($0); }, json.c_str());
  // clang-format on
}

// The page calls this on visibilitychange and pagehide: hidden is 1 when the page goes out of sight.
extern "C" EMSCRIPTEN_KEEPALIVE void seagull_page_hidden(int hidden) {
  if (app) app->PageHidden(hidden != 0);
  SuspendAudio(hidden);
}

int main() {
  sg::PageParameters page;
  sg::ParseResult parsed = sg::ParseUrlParameters(TakeString(PageQuery()), &page);
  if (!parsed.error.empty()) {
    std::printf("seagull: %s\n", parsed.error.c_str());
    Over(2);
    return 2;
  }
  // The calendar asks the server that served the page.
  if (const std::string origin = TakeString(PageOrigin()); origin.starts_with("http"))
    parsed.options.dateUrl = origin + "/date";
  app = new sg::App(std::move(parsed.options));
  if (const int code = app->Prepare(); code >= 0) {
    Over(code);
    return code;
  }
  app->PlayInBrowser(&Over, page.adaptive);
  return 0;
}
