/*
 * Turns a page's query into the words of a command line and lets ParseCommandLine judge them.
 * SplitQuery cuts and decodes the whole query first; only when that leaves no error are the names
 * looked at, in query order, for repeats and then by AddArguments. The first error ends the work
 * and is returned in the result, so ParseCommandLine sees only a list that passed the checks here.
 */
#include "app/UrlParameters.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace sg {
namespace {

constexpr std::array<std::string_view, 6> kFlags{"autoplay", "autoplay-clumsy", "autoplay-idle",
                                                 "verbose",  "headless",        "mute"};
constexpr std::array<std::string_view, 8> kDesktopOnly{"save-dir", "record", "replay",  "screenshot",
                                                       "date-url", "scene",  "timings", "help"};

// The page's own switches, which the command line has not (PageParameters).
constexpr std::array<std::string_view, 1> kPageFlags{"adaptive"};

template <size_t N>
bool Holds(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Empty when `text` holds a '%' without two hex digits after it.
std::optional<std::string> PercentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] != '%') {
      out += text[i];
    } else {
      // Both digits must lie inside the text: "%4" has size 2 and 0 + 2 >= 2 refuses it, while
      // "%41" has size 3 and goes on.
      if (i + 2 >= text.size()) return std::nullopt;
      const int hi = HexDigit(text[i + 1]);
      const int lo = HexDigit(text[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      out += static_cast<char>(hi * 16 + lo);
      // Steps over the two digits, so what was decoded is not decoded again: "%2541" gives "%41",
      // not "A".
      i += 2;
    }
  }
  return out;
}

struct Parameter {
  std::string name;
  std::string value;
};

// The query's pieces, decoded; `error` set on the first that cannot be.
std::vector<Parameter> SplitQuery(std::string_view query, std::string& error) {
  if (query.starts_with('?')) query.remove_prefix(1);
  std::vector<Parameter> parameters;
  while (!query.empty() && error.empty()) {
    const size_t end = std::min(query.find('&'), query.size());
    const std::string_view piece = query.substr(0, end);
    // Drops the piece and its '&': "a=1&b=2" has end 3, so 4 characters go and "b=2" stays. The
    // last piece has no '&' after it, and the min keeps the count within the view.
    query.remove_prefix(std::min(end + 1, query.size()));
    if (piece.empty()) continue;
    const size_t equals = std::min(piece.find('='), piece.size());
    auto name = PercentDecode(piece.substr(0, equals));
    // Only the first '=' divides, so "a=b=c" is a with "b=c". Without one the start is held at the
    // size, since substr throws beyond it, and the value is empty.
    auto value = PercentDecode(piece.substr(std::min(equals + 1, piece.size())));
    if (!name || !value)
      error = "URL parameter \"" + std::string(piece) + "\" has a '%' without two hex digits after it";
    else if (name->empty())
      error = "URL parameter \"" + std::string(piece) + "\" has no name";
    else
      parameters.push_back({std::move(*name), std::move(*value)});
  }
  return parameters;
}

// The flag's value of `p` into `on`; false with `error` set when it is neither on nor off.
bool ReadFlag(const Parameter& p, bool& on, std::string& error) {
  if (p.value == "1" || p.value == "true" || p.value == "0" || p.value == "false") {
    on = p.value == "1" || p.value == "true";
    return true;
  }
  error = "URL parameter \"" + p.name + "\" takes 1 or true (on), 0 or false (off), not \"" + p.value + "\"";
  return false;
}

// Appends the command line's words for `p`, or sets the page's own switch; false with `error` set when the
// page refuses it.
bool AddArguments(const Parameter& p, std::vector<std::string>& args, PageParameters* page, std::string& error) {
  if (page && Holds(kPageFlags, p.name)) return ReadFlag(p, page->adaptive, error);
  if (Holds(kDesktopOnly, p.name)) {
    error = "URL parameter \"" + p.name + "\" is for the desktop's command line only, not for a page";
    return false;
  }
  if (!Holds(kFlags, p.name)) {
    // An empty value is still pushed as a word of its own, which keeps the next option's name from
    // standing in its place.
    args.push_back("--" + p.name);
    args.push_back(p.value);
    return true;
  }
  bool on = false;
  if (!ReadFlag(p, on, error)) return false;
  if (on) args.push_back("--" + p.name);
  return true;
}

}  // namespace

ParseResult ParseUrlParameters(std::string_view query, PageParameters* page) {
  ParseResult r;
  const std::vector<Parameter> parameters = SplitQuery(query, r.error);
  if (!r.error.empty()) return r;
  std::vector<std::string> args;
  for (size_t i = 0; i < parameters.size(); ++i) {
    const Parameter& p = parameters[i];
    const auto earlier = parameters.begin() + static_cast<std::ptrdiff_t>(i);
    // Looks only at the parameters before this one, and ahead of AddArguments, so a repeated flag
    // is caught even when its first value was off and added no word.
    if (std::any_of(parameters.begin(), earlier, [&](const Parameter& q) { return q.name == p.name; })) {
      r.error = "URL parameter \"" + p.name + "\" is given more than once";
      return r;
    }
    if (!AddArguments(p, args, page, r.error)) return r;
  }
  return ParseCommandLine(args);
}

}  // namespace sg
