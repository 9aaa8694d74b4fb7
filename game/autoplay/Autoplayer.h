#pragma once
// Autoplayer: the game playing itself through real pointer events. Run Tick once before every
// frame of the UI system; it looks at what is on screen (the top of the screen stack, the
// menu's buttons, a result panel) and queues taps and drags on its PointerScript, which hands one
// frame of SDL events to the UI system per tick: the start screen's button, the menu's button of
// the game (scrolling the list with its push buttons, or a drag, until the button shows), the
// game's moves through its AutoplayStrategy, and the result panel's home button. With `upload`,
// once the plays are done it taps the settings button, the upload button and the dialog's OK,
// waits for the upload dialog's last text and closes it.
//
// With a game name it plays that game once; with "all" it plays the games in menu order, each
// until the next one is unlocked (the last until it has a star), and stops at the first game
// without a screen template. It is a plain object outside the scene, so it never writes into a
// screen's log; the logs are the game's own.
//
// It marks the data folder as its own (AutoplayFolder) when it is made.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/RandomStream.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerScript.h"
#include "game/autoplay/AutoplayOptions.h"
#include "game/autoplay/AutoplayStrategy.h"

namespace engine {
class GameObject;
class UiSystem;
}  // namespace engine

namespace plateful {

class MiniGame;

class Autoplayer {
 public:
  enum class State { Running, Finished, Failed };

  // One finished play, when its result panel showed.
  struct Play {
    std::string game;
    int stars = 0;
    float accuracy = 0;
    int items = 0;
    float duration = 0;  // seconds of play on the frame clock
    AutoplayStrategy::Tally tally;
    // "NameTheFood stars=4 accuracy=0.8 items=25 duration=41.2s drops: right=25 wrong=7 out=3"
    std::string Line() const;
  };

  // Frames to wait after a tap that changes the screen, and after a push of the menu's list.
  static constexpr int kSettleFrames = 10;
  static constexpr int kScrollSettleFrames = 45;
  static constexpr int kMaxScrollAttempts = 30;

  // Seeds the game's shared random source with the options' seed (the games shuffle when they
  // start) and the autoplayer's own choices with a stream derived from it.
  Autoplayer(engine::UiSystem& ui, AutoplayOptions options);

  // Called before each frame: decides and hands the pointer's next frame to the UI system.
  State Tick();
  State state() const { return state_; }
  // Why the run failed, or what ended it ("SugarRush is not built yet"); empty while running.
  const std::string& message() const { return message_; }
  const std::vector<Play>& plays() const { return plays_; }
  const AutoplayOptions& options() const { return options_; }
  // With options().upload, once finished: the upload dialog's last text, and whether every
  // archive was stored.
  const std::string& uploadText() const { return uploadText_; }
  bool uploadSucceeded() const { return uploadSucceeded_; }
  // Called with each finished play's line; by default nothing (the program prints them).
  std::function<void(const Play&)> onPlay;

 private:
  void OnStartScreen();
  void OnMenu();
  void OnGame(MiniGame& game);
  // The upload through the settings panel, one step per call.
  void OnUpload();
  // The game to play next; empty when the run is done.
  std::string NextGame() const;
  // Taps the object's centre, or scrolls the menu until it can; false with a failure.
  bool TapMenuButton(engine::GameObject* button);
  bool IsUnderPointer(engine::GameObject* object, engine::Vector2 pixel) const;
  void Wait(int frames) { waitFrames_ = frames; }
  void Finish(std::string message);
  void Fail(std::string message);

  engine::UiSystem& ui_;
  AutoplayOptions options_;
  engine::RandomStream random_;
  engine::PointerScript pointer_;
  State state_ = State::Running;
  std::string message_;
  std::vector<Play> plays_;

  int waitFrames_ = 0;
  int framesSincePlay_ = 0;
  int scrollAttempts_ = 0;
  // The game screen being played and its strategy; the home tap leaves it.
  engine::Ref<MiniGame> game_;
  std::unique_ptr<AutoplayStrategy> strategy_;
  bool resultRecorded_ = false;

  enum class UploadStep { OpenSettings, TapUpload, Confirm, Waiting, Done };
  UploadStep uploadStep_ = UploadStep::OpenSettings;
  std::string uploadText_;
  bool uploadSucceeded_ = false;
};

}  // namespace plateful
