// Service costs: save-store writes and commits on a real disk (the store's folder is under the system's
// temporary folder; synchronous=FULL makes every commit wait for the disk), one analytics line, and the web
// fetch's per-frame poll. Targets: 10,000 writes over 1,000 frames <= 1 s in all; one frame's commit of
// 20 keys <= 2 ms.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/services/AnalyticsLog.h"
#include "engine/services/CurlWebFetch.h"
#include "engine/services/SqliteSaveStore.h"
#include "game/common/SaveKeys.h"
#include "tests/engine/services/TempDir.h"

namespace sg {
namespace {

std::vector<SaveKey> Keys(int count) {
  std::vector<SaveKey> keys;
  for (int i = 0; i < count; ++i) keys.push_back(save_keys::Upgrade(i));
  return keys;
}

// One iteration is 1,000 frames of 10 changed keys each (out of 100), each frame committed.
void BM_SaveWrites10kOver1kFrames(benchmark::State& state) {
  test::TempDir dir;
  SqliteSaveStore store(dir.path);
  const std::vector<SaveKey> keys = Keys(100);
  int value = 0;
  for (auto _ : state) {
    for (int frame = 0; frame < 1000; ++frame) {
      for (int w = 0; w < 10; ++w) store.SetInt(keys[(frame * 10 + w) % keys.size()], ++value);
      store.Commit();
    }
  }
}
// Real time: the commits wait for the disk, which CPU time does not show.
BENCHMARK(BM_SaveWrites10kOver1kFrames)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// One frame that changed 20 keys (ints and floats), and its commit.
void BM_CommitOf20Keys(benchmark::State& state) {
  test::TempDir dir;
  SqliteSaveStore store(dir.path);
  const std::vector<SaveKey> keys = Keys(20);
  int value = 0;
  for (auto _ : state) {
    ++value;
    for (size_t k = 0; k < keys.size(); ++k) {
      if (k % 4 == 0)
        store.SetFloat(keys[k], value * 0.5f);
      else
        store.SetInt(keys[k], value);
    }
    store.Commit();
  }
}
BENCHMARK(BM_CommitOf20Keys)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_AnalyticsDesignEvent(benchmark::State& state) {
  test::TempDir dir;
  AnalyticsLog analytics(dir.path);
  for (auto _ : state) analytics.Design("DayCompleted", 1.0f);
}
BENCHMARK(BM_AnalyticsDesignEvent)->Unit(benchmark::kMicrosecond);

// The web fetch's poll at the start of every frame, idle and with one request waiting on a silent server.
void BM_WebPoll(benchmark::State& state) {
  const int silent = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  bind(silent, reinterpret_cast<sockaddr*>(&a), sizeof a);
  getsockname(silent, reinterpret_cast<sockaddr*>(&a), &len);
  listen(silent, 4);
  CurlWebFetch fetch({.timeoutMs = 3600 * 1000});
  if (state.range(0) > 0) fetch.Get("http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/", nullptr);
  for (auto _ : state) fetch.Poll();
  close(silent);
}
BENCHMARK(BM_WebPoll)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sg

BENCHMARK_MAIN();
