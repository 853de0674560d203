/*
 * Holds the text form of a recorded run: the words and input lines it is made of, and the loader
 * that turns a file back into a Recording. Load checks the kind of file, its size, its header and
 * the start of its last line, then hands the lines to Reader one by one while hashing them. Reader
 * carries input and screen size from frame to frame, since a line may leave out what has not
 * changed. The end line's frame count and hash must match before a Recording is returned.
 */
#include "app/Recording.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "game/game_flow/MissionTable.h"

namespace sg {
namespace recording {

// The whole word must be a number, in decimal or in the hexadecimal form Float writes. strtod sets
// errno but does not clear it, hence the reset before the call.
bool ParseDouble(const std::string& word, double& out) {
  char* end = nullptr;
  errno = 0;
  out = std::strtod(word.c_str(), &end);
  return !word.empty() && end == word.c_str() + word.size() && errno == 0;
}

// On overflow strtoll returns the nearest limit, which a caller that allows the full 64-bit range
// would accept; errno tells the two apart.
bool ParseInt(const std::string& word, long long& out, long long low, long long high) {
  char* end = nullptr;
  errno = 0;
  out = std::strtoll(word.c_str(), &end, 10);
  return !word.empty() && end == word.c_str() + word.size() && errno == 0 && out >= low && out <= high;
}

namespace {

constexpr size_t kKeys = static_cast<size_t>(Key::Count);

// Five words: down, held and up as 0 or 1, then x and y. ParsePointer reads them in the same
// order.
std::string Pointer(const PointerState& p) {
  return std::to_string(p.down) + " " + std::to_string(p.held) + " " + std::to_string(p.up) + " " +
         Float(p.position.x) + " " + Float(p.position.y);
}

// Reads w[at] to w[at + 4] without checking the size, which is up to the caller. `p` changes only
// when all five words are good.
bool ParsePointer(const std::vector<std::string>& w, size_t at, PointerState& p) {
  long long flags[3];
  double x = 0.0, y = 0.0;
  for (int i = 0; i < 3; ++i)
    if (!ParseInt(w[at + i], flags[i], 0, 1)) return false;
  if (!ParseDouble(w[at + 3], x) || !ParseDouble(w[at + 4], y)) return false;
  p = {flags[0] == 1, flags[1] == 1, flags[2] == 1, Vec2(static_cast<float>(x), static_cast<float>(y))};
  return true;
}

// Key i becomes bit i: keys 0 and 2 give 1 + 4 = 5.
unsigned Bits(const std::array<bool, kKeys>& keys) {
  unsigned bits = 0;
  for (size_t i = 0; i < kKeys; ++i) bits |= keys[i] ? 1u << i : 0u;
  return bits;
}

// A mask with a bit beyond the last key is refused. The limit is computed as an int, so kKeys must
// stay below 31.
bool ParseBits(const std::string& word, std::array<bool, kKeys>& keys) {
  long long bits = 0;
  if (!ParseInt(word, bits, 0, (1 << kKeys) - 1)) return false;
  for (size_t i = 0; i < kKeys; ++i) keys[i] = (bits >> i) & 1;
  return true;
}

bool ParseAxes(const std::vector<std::string>& w, size_t at, InputState& input) {
  long long count = 0;
  // The count must account for the words exactly: with `at` 15 and two axes, w has 15 + 1 + 4 = 20
  // words.
  if (!ParseInt(w[at], count, 0, 64) || w.size() != at + 1 + 2 * static_cast<size_t>(count)) return false;
  // `input` still holds the axes of the frame before, and one that is not listed now must not live
  // on.
  input.axes.clear();
  for (size_t i = at + 1; i < w.size(); i += 2) {
    std::string name;
    double value = 0.0;
    if (!Unescape(w[i], name) || !ParseDouble(w[i + 1], value)) return false;
    input.axes[name] = static_cast<float>(value);
  }
  return true;
}

// Upper case only, as Escape writes it: "%2F" can be read, "%2f" cannot.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// The result has no spaces and is never empty, so it stays one word when a line is split: "a b"
// becomes "a%20b". A lone "%" can stand for the empty text because a real percent sign becomes
// "%25".
std::string Escape(const std::string& text) {
  if (text.empty()) return "%";
  std::string out;
  for (unsigned char c : text) {
    if (c > ' ' && c != '%' && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

bool Unescape(const std::string& word, std::string& text) {
  text.clear();
  if (word == "%") return true;
  for (size_t i = 0; i < word.size(); ++i) {
    if (word[i] != '%') {
      text += word[i];
      continue;
    }
    // Both digits must lie inside the word: in "a%2" the sign is at 1, and 1 + 2 is not below the
    // size 3, so the word is refused.
    const int high = i + 2 < word.size() ? HexDigit(word[i + 1]) : -1;
    const int low = i + 2 < word.size() ? HexDigit(word[i + 2]) : -1;
    if (high < 0 || low < 0) return false;
    text += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return true;
}

// Hexadecimal floating point gives back exactly the same value when read, which a short decimal
// form would not.
std::string Float(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%a", value);
  return text;
}

std::string InputLine(const InputState& input) {
  // The order of these words must match ParseFrame, which expects "frame" and the seconds in front
  // of them.
  std::string line = Pointer(input.pointer) + " " + Pointer(input.secondary) + " " +
                     std::to_string(Bits(input.keyDown)) + " " + std::to_string(Bits(input.keyHeld)) + " " +
                     std::to_string(Bits(input.keyUp)) + " " + std::to_string(input.axes.size());
  for (const auto& [name, value] : input.axes) line += " " + Escape(name) + " " + Float(value);
  return line;
}

// words: "frame", seconds, then "=" (the input as in the frame before) or 5 + 5 pointer words, 3 key
// masks, the axis count and its pairs. `frame` holds the frame before's input on entry.
bool ParseFrame(const std::vector<std::string>& w, RecordedFrame& frame) {
  // Only the seconds are written here, so the input of the frame before stays in place.
  if (w.size() == 3 && w[2] == "=") return ParseDouble(w[1], frame.seconds) && frame.seconds >= 0.0;
  // 2 words in front, 10 for the pointers, 3 masks and the axis count make 16. This makes the
  // fixed indexes below valid; ParseAxes checks the exact total.
  if (w.size() < 16) return false;
  return ParseDouble(w[1], frame.seconds) && frame.seconds >= 0.0 && ParsePointer(w, 2, frame.input.pointer) &&
         ParsePointer(w, 7, frame.input.secondary) && ParseBits(w[12], frame.input.keyDown) &&
         ParseBits(w[13], frame.input.keyHeld) && ParseBits(w[14], frame.input.keyUp) && ParseAxes(w, 15, frame.input);
}

// Passing in an earlier result continues it, so hashing line by line gives the same value as
// hashing the text in one go.
uint64_t Fnv1a(const std::string& bytes, uint64_t hash) {
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace recording

namespace {

// Appends up to `count` more bytes of `fd` to `text`, fewer at the end of the file. False on a read error.
bool ReadUpTo(int fd, size_t count, std::string& text) {
  char buffer[1 << 16];
  for (size_t left = count; left > 0;) {
    // read may return fewer bytes than asked for, so the loop goes on until the count is met or
    // the file ends.
    const ssize_t n = read(fd, buffer, std::min(left, sizeof buffer));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    text.append(buffer, static_cast<size_t>(n));
    left -= static_cast<size_t>(n);
  }
  return true;
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Reads the lines after the header, one at a time, into a recording; false with `why` set on a bad line.
class Reader {
 public:
  explicit Reader(Recording& r) : r_(r) {}

  bool Line(const std::vector<std::string>& w, std::string& why) {
    const std::string& kind = w.empty() ? "" : w[0];
    bool ok = false;
    // The number of words is part of each test, so a known kind with too few or too many words
    // ends as a bad line, just like an unknown kind.
    if (kind == "seed" && w.size() == 2)
      ok = Seed(w[1]);
    else if (kind == "scene" && w.size() == 2)
      ok = recording::Unescape(w[1], r_.scene) && !r_.scene.empty();
    else if (kind == "mission" && w.size() == 2)
      ok = recording::Unescape(w[1], r_.mission) && KnownMission();
    else if (kind == "location" && w.size() == 2)
      ok = Location(w[1]);
    else if (kind == "clock" && w.size() == 2)
      ok = Clock(w[1]);
    else if (kind == "reach" && w.size() == 2)
      ok = Flag(w[1], r_.reachable);
    else if (kind == "pause" && w.size() == 2)
      ok = Flag(w[1], next_.focusChanges);
    else if (kind == "screen" && w.size() == 3)
      ok = Screen(w);
    else if (kind == "frame")
      ok = Frame(w);
    else if (kind == "reply" && w.size() == 6)
      ok = Reply(w);
    if (!ok) why = kind.empty() ? "an empty line" : "a bad \"" + kind.substr(0, 20) + "\" line";
    return ok;
  }
  // Checks the end line against what was read.
  bool End(const std::vector<std::string>& w, uint64_t hash, std::string& why) {
    long long frames = 0, code = 0;
    if (w.size() != 4 || !recording::ParseInt(w[1], frames, 0, 1ll << 40) || !recording::ParseInt(w[2], code, 0, 255)) {
      why = "a bad end line";
      return false;
    }
    // The hash is compared as text, so the end line must hold 16 lower-case digits with leading
    // zeros.
    char hex[20];
    std::snprintf(hex, sizeof hex, "%016" PRIx64, hash);
    if (w[3] != hex || frames != static_cast<long long>(r_.frames.size())) {
      why = "it is damaged: what it holds does not match its end line";
      return false;
    }
    r_.exitCode = static_cast<int>(code);
    return true;
  }

 private:
  bool Seed(const std::string& word) {
    char* end = nullptr;
    errno = 0;
    r_.seed = std::strtoull(word.c_str(), &end, 10);
    // strtoull accepts a minus sign and wraps the value round, so "-1" would otherwise pass as the
    // largest seed.
    return end == word.c_str() + word.size() && errno == 0 && word[0] != '-';
  }
  bool KnownMission() const { return r_.mission.empty() || FindMission(r_.mission) != nullptr; }
  // The three locations: 0 the beach, 1 Egypt, 2 the night beach (as --location takes them).
  bool Location(const std::string& word) {
    long long n = 0;
    if (!recording::ParseInt(word, n, 0, 2)) return false;
    r_.location = static_cast<int>(n);
    return true;
  }
  bool Clock(const std::string& word) {
    long long ticks = 0;
    if (!recording::ParseInt(word, ticks, INT64_MIN, INT64_MAX)) return false;
    r_.clock.push_back(ticks);
    return true;
  }
  static bool Flag(const std::string& word, std::vector<bool>& into) {
    if (word != "0" && word != "1") return false;
    into.push_back(word == "1");
    return true;
  }
  bool Screen(const std::vector<std::string>& w) {
    double width = 0.0, height = 0.0;
    if (!recording::ParseDouble(w[1], width) || !recording::ParseDouble(w[2], height)) return false;
    next_.screen = Vec2(static_cast<float>(width), static_cast<float>(height));
    return width >= 1.0 && height >= 1.0;
  }
  bool Frame(const std::vector<std::string>& w) {
    // next_ still holds the frame before, which is what a "=" line repeats.
    if (!recording::ParseFrame(w, next_)) return false;
    r_.frames.push_back(next_);
    // Pause lines belong to the frame that follows them, so they must not carry over to the next
    // one.
    next_.focusChanges.clear();  // the screen's size stays until a new screen line
    return true;
  }
  bool Reply(const std::vector<std::string>& w) {
    RecordedReply reply;
    long long frame = 0;
    // A reply may name only a frame already read: after three frames 0 to 2 are valid, and before
    // the first the upper limit is -1, so nothing is.
    if (!recording::ParseInt(w[1], frame, 0, static_cast<long long>(r_.frames.size()) - 1)) return false;
    if (w[2] != "0" && w[2] != "1") return false;
    reply.frame = static_cast<int>(frame);
    reply.reply.error = w[2] == "1";
    if (!recording::Unescape(w[3], reply.url) || !recording::Unescape(w[4], reply.reply.body) ||
        !recording::Unescape(w[5], reply.reply.errorText))
      return false;
    r_.replies.push_back(std::move(reply));
    return true;
  }

  Recording& r_;
  RecordedFrame next_;
};

}  // namespace

namespace {

// The file's text when it is a regular file of at most kMaxBytes that starts with the header line; else
// null with `why` set. The header is read first, so that no other file is read further than that.
// NOTE: opened non-blocking, so that a FIFO at the path cannot hang the start (fstat then refuses it).
std::optional<std::string> ReadRecordingFile(const std::string& path, std::string& why) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = "cannot read the recording " + path + " (" + std::strerror(errno) + ")";
    return std::nullopt;
  }
  const std::string what = "the recording " + path + " cannot be replayed: ";
  const std::string header = std::string(Recording::kHeader) + "\n";
  struct stat st {};
  std::string text;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = what + "it is not a regular file";
  } else if (st.st_size > static_cast<off_t>(Recording::kMaxBytes)) {
    why = what + "it is too big for a recording (" + std::to_string(st.st_size) + " bytes, at most " +
          std::to_string(Recording::kMaxBytes) + ")";
  } else if (!ReadUpTo(fd, header.size(), text) || text != header) {
    why = what + "it is not a recording of this game (no \"" + std::string(Recording::kHeader) + "\" line first)";
  } else if (!ReadUpTo(fd, Recording::kMaxBytes + 1 - header.size(), text) || text.size() > Recording::kMaxBytes) {
    // The read asks for one byte more than the limit allows, so a file that grew after fstat shows
    // up as too long.
    why = what + (text.size() > Recording::kMaxBytes ? "it grew too big while it was read" : "it cannot be read");
  }
  close(fd);
  // An empty `why` is the sign of success, so the caller must pass in an empty string.
  if (!why.empty()) return std::nullopt;
  return text;
}

}  // namespace

std::optional<Recording> Recording::Load(const std::string& path, std::string& error) {
  const std::optional<std::string> text = ReadRecordingFile(path, error);
  if (!text) return std::nullopt;
  const std::string what = "the recording " + path + " cannot be replayed: ";
  // Starting at size - 2 skips the newline that ends the file and finds the one before the last
  // line.
  const size_t lastLine = text->rfind('\n', text->size() - 2);
  if (!text->ends_with('\n') || text->compare(lastLine == std::string::npos ? 0 : lastLine + 1, 4, "end ") != 0) {
    error = what + "it is truncated (no end line; was the recorded run killed?)";
    return std::nullopt;
  }
  Recording r;
  Reader reader(r);
  uint64_t hash = recording::Fnv1a("");
  std::string why;
  int number = 0;
  for (size_t at = 0, next = 0; at < text->size(); at = next + 1) {
    // The text is known to end in a newline, so this search always finds one.
    next = text->find('\n', at);
    const std::string line = text->substr(at, next - at);
    const std::vector<std::string> words = Words(line);
    const bool end = !words.empty() && words[0] == "end";
    bool ok = ++number == 1;  // the header, checked as it was read
    if (end) {
      // An end line must also be the last line; if it is good but more follows, `why` is still
      // empty and gets its text below.
      ok = reader.End(words, hash, why) && next + 1 == text->size();
      if (!ok && why.empty()) why = "there is more after its end line";
    } else if (number > 1) {
      ok = reader.Line(words, why);
    }
    if (!ok) {
      error = what + "line " + std::to_string(number) + ": " + why;
      return std::nullopt;
    }
    if (end) break;
    // The newline is put back so that the hash covers the file's exact bytes. The break above
    // keeps the end line out of it.
    hash = recording::Fnv1a(line + "\n", hash);
  }
  // NOTE: what --frames 0 --record writes; a replay runs frame by frame, so there is nothing to play.
  if (r.frames.empty()) {
    error = what + "it holds no frames (its run ended before the first, as --frames 0 does)";
    return std::nullopt;
  }
  return r;
}

}  // namespace sg
