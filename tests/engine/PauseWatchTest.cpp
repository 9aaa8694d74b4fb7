// The pause watch sees a pause as SDL takes the event in, before any poll, and runs a pause
// pushed by another thread on its own thread only.
#include "engine/input/PauseWatch.h"

#include <gtest/gtest.h>

#include <thread>

namespace engine {
namespace {

SDL_Event WindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

SDL_Event EventOf(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

class PauseWatchTest : public ::testing::Test {
 protected:
  // Only SDL's event subsystem is started, so these tests need no window; if it fails, the test
  // body is skipped.
  void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
  void TearDown() override {
    // Nothing here polls, so pushed events stay queued; flushing keeps them out of the next test.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }
};

// Five of the nine cases are pauses. Each push is measured against the count just before it, so a
// wrong case is named by its trace instead of only upsetting the total.
TEST_F(PauseWatchTest, PausesAreSeenWhenPushedOthersNot) {
  const struct {
    const char* what;
    SDL_Event event;
    bool pause;
  } cases[] = {
      {"will enter background", EventOf(SDL_APP_WILLENTERBACKGROUND), true},
      {"did enter background", EventOf(SDL_APP_DIDENTERBACKGROUND), true},
      {"terminating", EventOf(SDL_APP_TERMINATING), true},
      {"window hidden", WindowEvent(SDL_WINDOWEVENT_HIDDEN), true},
      {"window minimised", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), true},
      {"window shown", WindowEvent(SDL_WINDOWEVENT_SHOWN), false},
      {"focus lost", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), false},
      {"will enter foreground", EventOf(SDL_APP_WILLENTERFOREGROUND), false},
      {"quit", EventOf(SDL_QUIT), false},
  };
  int pauses = 0;
  PauseWatch watch([&] { ++pauses; });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PauseWatch::IsPauseEvent(c.event), c.pause);
    const int before = pauses;
    // SDL_PushEvent takes a non-const pointer, so the const table entry is copied first.
    SDL_Event e = c.event;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    EXPECT_EQ(pauses - before, c.pause ? 1 : 0) << "counted before any poll";
  }
  // Pushes from the watch's own thread have already run the callback, so this must add nothing and
  // the total stays 5.
  watch.RunDeferred();
  EXPECT_EQ(pauses, 5) << "nothing was left for later";
}

// Two pushes before one RunDeferred collapse into a single callback.
TEST_F(PauseWatchTest, APauseFromAnotherThreadRunsOnceOnTheWatchersThread) {
  int pauses = 0;
  std::thread::id ranOn;
  PauseWatch watch([&] {
    ++pauses;
    ranOn = std::this_thread::get_id();
  });
  std::thread system([] {
    for (int i = 0; i < 2; ++i) {
      SDL_Event e = EventOf(SDL_APP_WILLENTERBACKGROUND);
      SDL_PushEvent(&e);
    }
  });
  // Joining first means both pushes have finished, so the zero below shows the callback was held
  // back, not that it was still to come.
  system.join();
  EXPECT_EQ(pauses, 0);
  watch.RunDeferred();
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  // A second run finds nothing pending, since the first one used up the request.
  watch.RunDeferred();
  EXPECT_EQ(pauses, 1);
}

TEST_F(PauseWatchTest, AWatchThatIsGoneIsNotCalled) {
  int pauses = 0;
  {
    // The inner scope destroys the watch before the push, so a callback still registered would
    // raise the count.
    PauseWatch watch([&] { ++pauses; });
  }
  SDL_Event e = EventOf(SDL_APP_DIDENTERBACKGROUND);
  SDL_PushEvent(&e);
  EXPECT_EQ(pauses, 0);
}

}  // namespace
}  // namespace engine
