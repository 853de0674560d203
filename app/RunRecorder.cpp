#include "app/RunRecorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/CommandLine.h"
#include "app/Recording.h"
#include "engine/core/Engine.h"

namespace sg {

namespace {

namespace fs = std::filesystem;

// The names of what the game keeps in its save folder; a file whose name starts with one is one of them,
// a journal of it (save.db-wal) or a copy moved aside (save.db.corrupt-...).
constexpr const char* kKeptFiles[] = {"save.db", "analytics.jsonl", "settings.json"};

bool IsKeptName(const std::string& name) {
  for (const char* kept : kKeptFiles)
    if (name.starts_with(kept)) return true;
  return false;
}

// The path with links resolved as far as it exists, "." and ".." taken out.
fs::path Resolved(const std::string& path) {
  std::error_code ignored;
  return fs::weakly_canonical(fs::absolute(path, ignored), ignored).lexically_normal();
}

// Whether `path` is, or names (through a link, another spelling, or as a hard link), a file the game keeps
// in `saveDir`.
bool IsSaveFolderFile(const std::string& path, const std::string& saveDir) {
  const fs::path file = Resolved(path), dir = Resolved(saveDir);
  if (file.parent_path() == dir && IsKeptName(file.filename().string())) return true;
  struct stat target {};
  if (stat(path.c_str(), &target) != 0) return false;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
    struct stat kept {};
    if (IsKeptName(entry.path().filename().string()) && stat(entry.path().c_str(), &kept) == 0 &&
        kept.st_dev == target.st_dev && kept.st_ino == target.st_ino)
      return true;
  }
  return false;
}

// The file opened for writing, emptied; null with `error` set.
// NOTE: non-blocking at first, so that a FIFO nobody reads fails at once instead of hanging the start; a
// pipe with a reader (a compressor, say) is fine, and writes to it wait again as usual.
std::FILE* OpenForWriting(const std::string& path, std::string& error) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
  std::FILE* file = nullptr;
  if (fd >= 0 && fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0) file = fdopen(fd, "w");
  if (file) return file;
  error = "cannot write the recording " + path + " (" +
          (errno == ENXIO ? std::string("a FIFO that nothing reads") : std::strerror(errno)) + ")";
  if (fd >= 0) close(fd);
  return nullptr;
}

}  // namespace

std::unique_ptr<RunRecorder> RunRecorder::Open(const std::string& path, const std::string& saveDir,
                                               std::string& error) {
  if (IsSaveFolderFile(path, saveDir)) {
    error = "--record " + path + " would replace one of the save folder's own files (" + saveDir +
            "); record to a file of its own";
    return nullptr;
  }
  std::FILE* file = OpenForWriting(path, error);
  if (!file) return nullptr;
  std::unique_ptr<RunRecorder> recorder(new RunRecorder(file, path));
  recorder->hash_ = recording::Fnv1a("");
  recorder->Write(Recording::kHeader);
  return recorder;
}

RunRecorder::~RunRecorder() {
  if (file_) std::fclose(file_);
}

void RunRecorder::Failed() const {
  if (failure_.empty()) failure_ = std::strerror(errno);
}

void RunRecorder::Write(const std::string& line) const {
  // NOTE: a reply after the end belongs to no frame of the run; after a failed write the file is incomplete
  // anyway, and a later write that succeeds would only leave a gap inside it.
  if (finished_ || !failure_.empty()) return;
  const std::string text = line + "\n";
  hash_ = recording::Fnv1a(text, hash_);
  if (std::fputs(text.c_str(), file_) < 0) Failed();
}

void RunRecorder::Adopt(Options& options) {
  Write("scene " + recording::Escape(options.scene));
  Write("mission " + recording::Escape(options.mission));
  if (options.location >= 0) Write("location " + std::to_string(options.location));
}

uint64_t RunRecorder::Seed(uint64_t wanted) {
  Write("seed " + std::to_string(wanted));
  return wanted;
}

WebFetch& RunRecorder::Web(WebFetch& real) {
  web_ = &real;
  return *this;
}

// The clock is read once, and the same value is noted and returned. The function holds this, so
// the recorder has to outlive it.
AnalyticsLog::Clock RunRecorder::Clock() {
  return [this] {
    const auto now = std::chrono::system_clock::now();
    Write("clock " + std::to_string(static_cast<int64_t>(now.time_since_epoch().count())));
    return now;
  };
}

void RunRecorder::Attach(Engine& engine) {
  engine_ = &engine;
  // Saved before it is replaced; the other way round input_ would be the recorder itself and Poll
  // would call itself without end.
  input_ = engine.GetInputBackend();
  engine.SetInputBackend(this);
}

double RunRecorder::FrameSeconds(Engine&, double measured) {
  seconds_ = measured;
  return measured;
}

void RunRecorder::Focus(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  Write(paused ? "pause 1" : "pause 0");
}

// NOTE: the screen's size is read here, after the window's events and before the frame uses it.
void RunRecorder::Poll(InputState& state) {
  if (input_) input_->Poll(state);
  if (engine_ && engine_->screenSize != screen_) {
    screen_ = engine_->screenSize;
    Write("screen " + recording::Float(screen_.x) + " " + recording::Float(screen_.y));
  }
  std::string input = recording::InputLine(state);
  // NOTE: most frames hold what the one before held; "=" keeps a day's recording to a few kilobytes.
  if (input == lastInput_)
    input = "=";
  else
    lastInput_ = input;
  Write("frame " + recording::Float(seconds_) + " " + input);
  ++frames_;
}

void RunRecorder::Get(const std::string& url, Done done) {
  web_->Get(url, [this, url, done = std::move(done)](const WebReply& reply) {
    Write("reply " + std::to_string(frames_ - 1) + (reply.error ? " 1 " : " 0 ") + recording::Escape(url) + " " +
          recording::Escape(reply.body) + " " + recording::Escape(reply.errorText));
    if (done) done(reply);
  });
}

bool RunRecorder::IsReachable(std::string_view url) const {
  const bool reachable = web_->IsReachable(url);
  Write(reachable ? "reach 1" : "reach 0");
  return reachable;
}

void RunRecorder::Poll() { web_->Poll(); }

std::string RunRecorder::Finish(int code) {
  if (finished_) return {};
  finished_ = true;
  char hex[20];
  std::snprintf(hex, sizeof hex, "%016" PRIx64, hash_);
  if (failure_.empty() && std::fprintf(file_, "end %lld %d %s\n", frames_, code, hex) < 0) Failed();
  if (std::fclose(file_) != 0) Failed();
  file_ = nullptr;
  if (failure_.empty()) return {};
  return "the recording " + path_ + " could not be written (" + failure_ + "); it is incomplete and will not replay";
}

}  // namespace sg
