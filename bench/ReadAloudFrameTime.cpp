// plateful_read_aloud_frames: whether frames keep their pace while journal chapters are being
// synthesised. The game runs in the offscreen harness, drawing every frame, on the journal,
// paced at 60 frames a second as on a device (each frame sleeps out the rest of its 16.7 ms);
// first 300 frames without speech (the baseline), then the frames from the reading of the
// longest chapter, with every other chapter queued behind it, until the last sentence is made.
// Prints each phase's longest, 99th percentile and mean frame time (the frame's own work), the
// frames over 16.7 ms, the ratio of the means (speaking / quiet) and how long the first sentence
// took to sound. A measurement to read, not a test.
#include "bench/FramePhase.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/SpeechSynthesizer.h"
#include "engine/audio/SpeechText.h"
#include "engine/harness/Harness.h"
#include "engine/resources/Resources.h"
#include "game/GameScene.h"
#include "game/screens/Journal.h"
#include "game/screens/JournalItem.h"
#include "game/screens/ScreenStack.h"
#include "game/widgets/AudioControl.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameMs = 1000.0 / 60;

// One frame's work, then a sleep to the end of its 1/60 s.
double PacedStep(engine::Harness& h) {
  const auto t0 = Clock::now();
  h.Step();
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  if (ms < kFrameMs) std::this_thread::sleep_until(t0 + std::chrono::duration<double, std::milli>(kFrameMs));
  return ms;
}

}  // namespace

int main() {
  using namespace plateful;
  engine::HarnessOptions options;
  options.resourceRoot = PLATEFUL_RESOURCES_DIR;
  engine::Harness h(options);
  GameScene::Build();
  h.Step(2);
  h.Tap("ButtonStart");
  h.Step(30);
  h.Tap("ButtonJournal");
  h.Step(30);
  auto* journal = dynamic_cast<Journal*>(ScreenStack::top());
  if (!journal) {
    std::fprintf(stderr, "the journal did not open\n");
    return 1;
  }
  JournalItem* longest = nullptr;
  for (JournalItem* item : journal->items()) {
    if (!longest || item->textStr.size() > longest->textStr.size()) longest = item;
  }
  if (engine::SpeechSynthesizer::Shared().WaitUntilStarted() != engine::SpeechSynthesizer::State::On) {
    std::fprintf(stderr, "speech is off here\n");
    return 1;
  }
  const std::string text = longest->gameObject()->name() + ". " + longest->textStr;
  std::printf("chapter \"%s\": %zu characters, %zu sentences\n", longest->gameObject()->name().c_str(), text.size(),
              engine::SpeechText::Sentences(text).size());

  plateful_bench::FramePhase quiet{"quiet", kFrameMs, {}}, speaking{"speaking", kFrameMs, {}};
  for (int i = 0; i < 300; ++i) quiet.ms.push_back(PacedStep(h));

  // The speaker button's own action: the chapter read aloud; the other chapters are asked for
  // behind it, so the synthesis thread stays busy for a while.
  const auto started = Clock::now();
  AudioControl::Speak(text);
  std::vector<std::shared_future<engine::SpeechSynthesizer::Clip>> made;
  for (JournalItem* item : journal->items()) {
    for (const std::string& s : engine::SpeechText::Sentences(item->gameObject()->name() + ". " + item->textStr)) {
      made.push_back(engine::SpeechSynthesizer::Shared().Request(engine::SpeechLanguage::English, s));
    }
  }
  auto allMade = [&] {
    return std::all_of(made.begin(), made.end(),
                       [](const auto& f) { return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
  };
  double firstSoundMs = -1;
  while (!allMade() && Clock::now() - started < std::chrono::minutes(2)) {
    speaking.ms.push_back(PacedStep(h));
    if (firstSoundMs < 0 && !h.audio().PlayedClips("PlayerVoice").empty()) {
      firstSoundMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    }
  }
  const double synthMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
  quiet.Print();
  speaking.Print();
  std::printf("%zu sentences made in %.0f ms; the first sounding after %.0f ms\n", made.size(), synthMs, firstSoundMs);
  std::printf("mean frame speaking / quiet: %.2f\n", quiet.Mean() > 0 ? speaking.Mean() / quiet.Mean() : 0.0);
  engine::Resources::Reset();  // the loaded templates go before the statics they use
  return 0;
}
