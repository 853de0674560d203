// A recorded run, as --record writes it and --replay reads it back (app/RunRecorder.h, app/RunReplay.h):
// everything from outside the game that made it go the way it went. Text, one record a line:
//
//   seagull-recording 1
//   scene Boot                          the first scene (--scene)
//   mission %                           the --mission key ("%": none)
//   location 1                          the --location (absent: none)
//   seed 7                              the random numbers' seed
//   clock 1766650000123000000           an analytics time stamp (system clock ticks), in the order read
//   reach 1                             a reachability answer of the web fetch, in the order asked
//   screen 1080 1920                    the screen's size in pixels from the next frame on
//   pause 1                             the window lost (1) or got back (0) the focus before the next frame
//   frame 0x1.1111111111111p-6 ...      a frame: its length in seconds, then its input (InputLine below),
//                                       or "=" when it is the same as the frame before's
//   reply 12 0 <url> <body> <error>     a web reply, delivered in frame 12 (0-based), error flag
//   end 1351 0 9f86d081884c7d65         frames, the run's exit code, FNV-1a 64 of every byte above
//
// Numbers that must come back exactly are C hexadecimal floats (%a); texts are %-escaped (space, %,
// control bytes), an empty text is "%". A file without its end line is truncated, one whose check value
// differs is damaged, one without frames (--frames 0) has nothing to play: Load refuses each with one line,
// and the replay does not start. Load reads only a regular file of at most kMaxBytes, and of any other
// file no more than the header's length (a device, a FIFO or a huge file is refused without reading it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/services/WebFetch.h"

namespace sg {

struct RecordedFrame {
  double seconds = 0.0;
  InputState input;
  Vec2 screen{1080.0f, 1920.0f};
  std::vector<bool> focusChanges;  // pause (true) / resume (false) moments before this frame, in order
};

struct RecordedReply {
  int frame = 0;  // the frame whose web poll delivered it
  std::string url;
  WebReply reply;
};

struct Recording {
  static constexpr const char* kHeader = "seagull-recording 1";
  // NOTE: an autoplayed day takes about 50 KB, a minute of steady dragging about 0.5 MB: this is hours of
  // play, and it bounds what a replay holds in memory.
  static constexpr size_t kMaxBytes = 64u << 20;

  uint64_t seed = 0;
  std::string scene = "Boot";
  std::string mission;  // empty: the career's own missions
  int location = -1;    // -1: the save's own "SceneSelect"
  std::vector<RecordedFrame> frames;
  std::vector<RecordedReply> replies;  // in delivery order
  std::vector<bool> reachable;         // in the order asked
  std::vector<int64_t> clock;          // in the order read
  int exitCode = 0;

  // Null, with `error` one line naming the file (and the line) and what is wrong.
  static std::optional<Recording> Load(const std::string& path, std::string& error);
};

// The text forms shared by the writer and the reader.
namespace recording {
std::string Escape(const std::string& text);
bool Unescape(const std::string& word, std::string& text);
std::string Float(double value);
// A frame's input as its line gives it after the length: the two pointers, the keys and the axes.
std::string InputLine(const InputState& input);
bool ParseFrame(const std::vector<std::string>& words, RecordedFrame& frame);
bool ParseDouble(const std::string& word, double& out);
bool ParseInt(const std::string& word, long long& out, long long low, long long high);
uint64_t Fnv1a(const std::string& bytes, uint64_t hash = 14695981039346656037ull);
}  // namespace recording

}  // namespace sg
