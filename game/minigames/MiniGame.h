#pragma once
// The base of every mini-game screen: the start of play, the reaction to each right or wrong
// answer (sound, heart, speech bubble, streak), and the end of a play, which turns an accuracy
// into one to five stars, updates the game's statistics record and time challenge, saves, and
// logs the outcome and shows the result panel. Also closes and restarts the screen and makes it a
// passive replay target.

#include <string>

#include "engine/io/Serializable.h"
#include "game/minigames/ResultPanelContent.h"
#include "game/screens/ScreenBase.h"
#include "game/widgets/IItemDropReceiver.h"

namespace plateful {

class MiniGameStats;

class MiniGame : public ScreenBase, public IItemDropReceiver {
  PLATEFUL_COMPONENT(MiniGame, ScreenBase)

  // The outcome of one play, logged as JSON in "result" and read back in playback.
  struct Result final : engine::Serializable {
    Result() = default;
    // Stars: accuracy × 5 rounded down, at least 1; an accuracy a rounding error below a
    // fifth counts as that fifth.
    explicit Result(float accuracy_);
    int32_t starCnt = 0;
    float accuracy = 0;
    std::string infoText;
    void Describe(engine::FieldVisitor& v) override;
  };

  static constexpr std::string_view evtStartPlaying = "startPlaying";
  static constexpr std::string_view evtOnHit = "onHit";
  static constexpr std::string_view evtOnMiss = "onMiss";
  static constexpr std::string_view evtDone = "done";
  static constexpr std::string_view evtDuration = "duration";
  static constexpr std::string_view evtGameStats = "gameStats";
  static constexpr std::string_view evtResult = "result";
  static constexpr std::string_view evtRestart = "restart";

  // Called by a subclass after it has rebuilt its content; nothing here.
  virtual void OnRebuilt() {}
  // Called by a dragged item below this screen when its drag ends; the base takes no drop.
  bool OnItemDropped(Draggable& item, DropZone* dropZone) override;

  bool isPlaying() const { return startTime >= 0; }
  // This game's record in the game state, keyed by the class name; made on first use.
  MiniGameStats& gameStats();
  ScreenStats& screenStats() override;

  // Called by the result panel for its content area: the accuracy line in the base; games that
  // show visual objects there return those.
  virtual ResultPanelContent GetResultPanelContent(const Result& result);
  // Called to leave the mini-game (result panel, settings home, back key); removes the result
  // panels.
  void Close() override;
  // Called by the result panel's replay button: closes and opens a fresh instance.
  virtual void Restart();
  // Called by the log player before replaying: no pointer input on the screen any more, and no
  // result panel left on it.
  void PreparePlayback() override;
  // Called by the log player for each replayed record; consumes the screen's "start", and its
  // "result" by showing the result panel when the replay asks for panels.
  bool HandlePlaybackEvent(const LogEventBase& logEvent) override;

  // The time challenge after a play of `starCnt` stars that took `duration` seconds: updates
  // the record's unlock and best time, and returns the result panel's info line.
  static std::string ApplyTimeChallenge(MiniGameStats& stats, int starCnt, float duration);

  float startTimeSec() const { return startTime; }
  int hitStreak() const { return hitStreak_; }

 protected:
  // Called by a subclass at the child's first play action; marks the start once.
  virtual void BeginIfNotPlaying();
  // Called by a subclass for each right answer.
  virtual void OnHit();
  // Called by a subclass for each wrong answer.
  virtual void OnMiss();
  void OnHitOrMiss(bool hit);
  // Called once by a subclass at the end of a play with its accuracy in 0..1.
  void OnDone(float accuracy);

  // Start step: the screen's start, then the mini-game music and a pop; its frame time is kept
  // as the start of a play that ends without having begun.
  void Start() override;

 private:
  float FrameTime() const;

  float startTime = -1;
  // Frame-clock time of the start step; -1 before it.
  float startStepTime_ = -1;
  int hitStreak_ = 0;
};

}  // namespace plateful
