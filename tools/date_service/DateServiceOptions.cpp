/*
 * Turns the argument list into options in one left-to-right pass that stops at the first bad
 * argument. `ParseDateServiceArgs` pairs an option with the argument after it, and the small
 * helpers check the value's form. A failure returns the options as filled so far, the rejected
 * host or folder included, so a caller must look at `error` before using them.
 */
#include "tools/date_service/DateServiceOptions.h"

#include <arpa/inet.h>

#include <charconv>
#include <filesystem>
#include <system_error>

namespace sg {
namespace {

// from_chars skips no leading space and takes no '+', and the end test refuses trailing text:
// "80x" stops at the x. A number too large for int sets `ec`.
bool ReadInt(const std::string& text, int& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

bool IsIpv4(const std::string& text) {
  in_addr address{};
  return inet_pton(AF_INET, text.c_str(), &address) == 1;
}

bool IsFolder(const std::string& path) {
  std::error_code error;
  // The error_code overload makes a missing path or a failed lookup answer false instead of
  // throwing.
  return !path.empty() && std::filesystem::is_directory(path, error);
}

}  // namespace

const char* DateServiceUsage() {
  return "usage: date_service [--port N] [--host ADDR] [--web-root DIR] [--date MM-DD-YYYY] [--shift-days N]\n"
         "Answers GET /date on 127.0.0.1 with today's UTC date and time, MM-DD-YYYY/HH:MM:SS.\n"
         "  --port N          port to listen on (default 8642; 0 takes a free one)\n"
         "  --host ADDR       IPv4 address to listen on (default 127.0.0.1; 0.0.0.0: every network)\n"
         "  --web-root DIR    also serve the files of DIR (GET and HEAD; / is index.html; a NAME.gz beside\n"
         "                    NAME is sent to browsers that accept gzip; no folder listings, no links\n"
         "                    followed, nothing outside DIR; files up to 64 MB; other methods: 405).\n"
         "                    /date wins over a file named date\n"
         "  --date D          report this date instead of today's\n"
         "  --shift-days N    move the reported date by N days (negative: back)\n";
}

DateServiceArgs ParseDateServiceArgs(const std::vector<std::string>& args) {
  DateServiceArgs out;
  DateServiceOptions& o = out.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Parsing goes on after --help, so a bad argument behind it is still an error.
    if (a == "--help" || a == "-h") {
      o.help = true;
      continue;
    }
    // Tested before the missing-value check, so a misspelled last option is reported as unknown.
    if (a != "--port" && a != "--host" && a != "--web-root" && a != "--date" && a != "--shift-days") {
      out.error = "unknown option " + a;
      return out;
    }
    if (i + 1 >= args.size()) {
      out.error = a + " needs a value";
      return out;
    }
    // The next argument is taken whatever it looks like, which lets "--shift-days -3" through. A
    // repeated option overwrites its earlier value.
    const std::string& v = args[++i];
    if (a == "--port" && (!ReadInt(v, o.port) || o.port < 0 || o.port > 65535)) {
      out.error = "--port takes a number 0..65535, got \"" + v + "\"";
    } else if (a == "--host" && !IsIpv4(o.host = v)) {
      out.error = "--host takes an IPv4 address such as 127.0.0.1 or 0.0.0.0, got \"" + v + "\"";
    } else if (a == "--web-root" && !IsFolder(o.webRoot = v)) {
      out.error = "--web-root takes a folder, got \"" + v + "\"";
    } else if (a == "--date" && !(o.fixedDate = ParseServiceDate(v))) {
      out.error = "--date takes a real day as MM-DD-YYYY, got \"" + v + "\"";
    } else if (a == "--shift-days" && (!ReadInt(v, o.shiftDays) || o.shiftDays < -100000 || o.shiftDays > 100000)) {
      out.error = "--shift-days takes a whole number of days within 100000, got \"" + v + "\"";
    }
    if (!out.error.empty()) return out;
  }
  return out;
}

}  // namespace sg
