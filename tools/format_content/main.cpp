// format_content [--check] FILE_OR_FOLDER...
// Rewrites each content JSON file (folders: every *.json below them) in the one layout of ContentFormat.h.
// With --check nothing is written: each file that is not in that layout is named, and the exit code is 1.
// Exit 2 with one line on a file that is not JSON or cannot be read or written.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/format_content/ContentFormat.h"

namespace fs = std::filesystem;

namespace {

bool Read(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

void Collect(const fs::path& path, std::vector<fs::path>& files) {
  if (!fs::is_directory(path)) {
    files.push_back(path);
    return;
  }
  for (const auto& entry : fs::recursive_directory_iterator(path))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
}

}  // namespace

int main(int argc, char** argv) {
  bool check = false;
  std::vector<fs::path> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::printf("usage: format_content [--check] FILE_OR_FOLDER...\n");
      return 0;
    }
    if (arg == "--check") {
      check = true;
    } else if (!arg.empty() && arg[0] == '-') {
      std::fprintf(stderr, "format_content: unknown option %s\n", arg.c_str());
      return 2;
    } else {
      Collect(arg, files);
    }
  }
  if (files.empty()) {
    std::fprintf(stderr, "format_content: no files given\n");
    return 2;
  }
  std::sort(files.begin(), files.end());
  int unformatted = 0;
  for (const fs::path& file : files) {
    std::string text, error;
    if (!Read(file, text)) {
      std::fprintf(stderr, "format_content: cannot read %s\n", file.c_str());
      return 2;
    }
    const std::string formatted = sg::content::Format(text, error);
    if (!error.empty()) {
      std::fprintf(stderr, "format_content: %s: %s\n", file.c_str(), error.c_str());
      return 2;
    }
    if (formatted == text) continue;
    ++unformatted;
    if (check) {
      std::printf("not in the content layout: %s (run format_content on it)\n", file.c_str());
      continue;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!(out << formatted)) {
      std::fprintf(stderr, "format_content: cannot write %s\n", file.c_str());
      return 2;
    }
  }
  return check && unformatted > 0 ? 1 : 0;
}
