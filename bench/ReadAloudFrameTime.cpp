// plateful_read_aloud_frames: whether frames keep their pace while a long journal chapter is
// being synthesised. The game runs in the offscreen harness, drawing every frame, on the journal
// with its longest chapter; first 300 frames without speech (the baseline), then the frames from
// a tap on that chapter's speaker button until its last sentence is made. Prints each phase's
// longest, 99th percentile and mean frame, the ratio of the means (speaking / baseline) and how
// long the first sentence took to start. A measurement to read, not a test.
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

struct Phase {
  const char* name;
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
    std::printf("%-9s frames %5zu  longest %7.2f ms  p99 %7.2f ms  mean %6.2f ms\n", name, ms.size(), sorted.back(),
                sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)], Mean());
  }
};

double TimedStep(engine::Harness& h) {
  const auto t0 = Clock::now();
  h.Step();
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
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

  Phase quiet{"quiet", {}}, speaking{"speaking", {}};
  for (int i = 0; i < 300; ++i) quiet.ms.push_back(TimedStep(h));

  // The speaker button's own action: the chapter read aloud.
  const auto started = Clock::now();
  AudioControl::Speak(text);
  double firstSoundMs = -1;
  // Until the last sentence is made: each sentence is asked for again, ready once it is cached.
  std::vector<std::shared_future<engine::SpeechSynthesizer::Clip>> made;
  for (const std::string& s : engine::SpeechText::Sentences(text)) {
    made.push_back(engine::SpeechSynthesizer::Shared().Request(engine::SpeechLanguage::English, s));
  }
  auto allMade = [&] {
    return std::all_of(made.begin(), made.end(),
                       [](const auto& f) { return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
  };
  while (!allMade() && Clock::now() - started < std::chrono::minutes(2)) {
    speaking.ms.push_back(TimedStep(h));
    if (firstSoundMs < 0 && !h.audio().PlayedClips("PlayerVoice").empty()) {
      firstSoundMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    }
  }
  const double synthMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
  quiet.Print();
  speaking.Print();
  std::printf("first sentence sounding after %.0f ms; whole chapter made in %.0f ms\n", firstSoundMs, synthMs);
  std::printf("mean frame speaking / quiet: %.2f\n", quiet.Mean() > 0 ? speaking.Mean() / quiet.Mean() : 0.0);
  engine::Resources::Reset();  // the loaded templates go before the statics they use
  return 0;
}
