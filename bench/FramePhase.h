#pragma once
// The frame times of one phase of a paced or timed run, for the frame measurements printed for a
// person (plain programs, not Google Benchmarks).

#include <algorithm>
#include <cstdio>
#include <vector>

namespace plateful_bench {

// The frame times of one phase of a paced or timed run, printed for a person: count, longest
// (and which frame it was: the first of a phase often does more), 99th percentile, mean and how
// many frames took longer than `limitMs`.
struct FramePhase {
  const char* name;
  double limitMs;
  std::vector<double> ms;

  double Mean() const {
    double sum = 0;
    for (double m : ms) sum += m;
    return ms.empty() ? 0 : sum / static_cast<double>(ms.size());
  }
  void Print() const {
    if (ms.empty()) {
      std::printf("%-9s no frames\n", name);
      return;
    }
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    const auto over = std::count_if(ms.begin(), ms.end(), [this](double m) { return m > limitMs; });
    const auto longest = std::max_element(ms.begin(), ms.end()) - ms.begin();
    std::printf("%-9s frames %5zu  longest %7.2f ms (frame %td)  p99 %7.2f ms  mean %6.2f ms  over %.1f ms: %td\n",
                name, ms.size(), sorted.back(), longest, sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)],
                Mean(), limitMs, over);
  }
};

}  // namespace plateful_bench
