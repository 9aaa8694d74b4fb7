#pragma once
// Waiting for what is read aloud: the synthesis runs on its own thread in real time, the frames
// in fake time, so the frames are stepped with a little real time between them.

#include <chrono>
#include <thread>

#include "engine/harness/Harness.h"
#include "game/widgets/AudioControl.h"
#include "game/widgets/SpeechBubble.h"

namespace plateful::testing {

// Frames until nothing is being read and the bubble is at rest (at most 10 s of real time).
inline void StepUntilQuiet(engine::Harness& h) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  h.Step(2);
  auto busy = [] {
    const SpeechBubble* bubble = SpeechBubble::instance();
    return AudioControl::isSpeaking() || (bubble && bubble->curTransition != SpeechBubble::Transition::Done);
  };
  while (busy() && std::chrono::steady_clock::now() < until) {
    h.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace plateful::testing
