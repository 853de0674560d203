// seagull: the game's executable. See app/CommandLine.h for the options.
#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
  // Skips argv[0], the program's own name, so argc 3 gives the parser two strings.
  const std::vector<std::string> args(argv + 1, argv + argc);
  sg::ParseResult parsed = sg::ParseCommandLine(args);
  // Tested before help and version, so a parse error exits with 2 whatever else was asked.
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "seagull: %s\n%s", parsed.error.c_str(), sg::UsageText());
    return 2;
  }
  if (parsed.options.help) {
    std::printf("%s", sg::UsageText());
    return 0;
  }
  if (parsed.options.version) {
    std::printf("seagull-days %s\n", SEAGULL_VERSION);
    return 0;
  }
  sg::App app(std::move(parsed.options));
  // Quit takes Run's result; were it to return, main would end with status 0.
  app.Quit(app.Run());
}
