#pragma once
// Two loaders run in turn on the same input, so that a busy machine slows
// them alike: the benchmark's time (manual) is the pair's; the counters give
// each one's mean time a load and their ratio (ours / the peer's).

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

// `ours()` and then `peer()` once an iteration; `peer` answers false, with
// the reason in `error`, to end the benchmark with that error.
template <typename Ours, typename Peer>
void RunSideBySide(benchmark::State& state, const std::string& peerName, Ours ours, Peer peer) {
  using TClock = std::chrono::steady_clock;
  std::string error;
  TClock::duration oursTime{}, peerTime{};
  for (auto _ : state) {
    const TClock::time_point start = TClock::now();
    ours();
    const TClock::time_point between = TClock::now();
    if (!peer(error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    const TClock::time_point end = TClock::now();
    oursTime += between - start;
    peerTime += end - between;
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = std::chrono::duration<double, std::milli>(oursTime).count() / n;
  state.counters[peerName + "_ms"] = std::chrono::duration<double, std::milli>(peerTime).count() / n;
  state.counters["ratio"] = std::chrono::duration<double>(oursTime) / std::chrono::duration<double>(peerTime);
}
