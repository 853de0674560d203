// The built tools/date_service as a child process of a test: started with its arguments, asked where it
// listens, stopped with SIGTERM at the end of its scope.
#pragma once

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <string>
#include <vector>

extern char** environ;

namespace sg::test {

inline const std::string kService = std::string(SEAGULL_BIN_DIR) + "/date_service";

// One running date service; stopped (SIGTERM, then waited for) at the end of its scope.
class DateService {
 public:
  explicit DateService(std::vector<std::string> args) {
    args.insert(args.begin(), kService);
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&files, out[0]);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, kService.c_str(), &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&files);
    close(out[1]);
    port_ = ReadPort(out[0]);
    close(out[0]);
  }
  ~DateService() { Stop(); }
  DateService(const DateService&) = delete;
  DateService& operator=(const DateService&) = delete;

  // 0 when the service did not say where it listens within 5 s.
  int Port() const { return port_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/date"; }
  // The exit status after SIGTERM; -1 when it did not exit by itself.
  int Stop() {
    if (pid_ <= 0) return status_;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return status_;
  }

 private:
  // Reads "…serving http://HOST:PORT/date…" from the service's first line.
  static int ReadPort(int fd) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      char buffer[256];
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n <= 0) break;
      line.append(buffer, static_cast<size_t>(n));
    }
    std::smatch m;
    return std::regex_search(line, m, std::regex("http://[0-9.]+:(\\d+)/date")) ? std::stoi(m[1]) : 0;
  }

  pid_t pid_ = -1;
  int port_ = 0;
  int status_ = -1;
};

}  // namespace sg::test
