// Leaks one allocation on purpose. Built with the sanitizer build's leak suppressions, its run
// must still fail the leak check (LeakProbe.cmake): the suppressions never hide a leak of ours.
#include <cstdio>

namespace {
int* volatile kept = nullptr;
}

int main() {
  kept = new int[64];
  kept[0] = 1;
  std::printf("%d\n", kept[0]);
  kept = nullptr;  // the only pointer to it is gone
  return 0;
}
