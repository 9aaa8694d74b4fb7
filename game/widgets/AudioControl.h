#pragma once
// The one place that plays sound: the menu and mini-game music on "PlayerMusic", the game
// effects one at a time on "PlayerSfx", the tick and heartbeat over them on "PlayerExtra", and
// texts read aloud on "PlayerVoice". The music and sound preferences of the game state switch
// the music and effect players on and off; the voice switch of settings.json the voice player.
// Used through static operations, which do nothing when the scene has no control.
//
// Speech: Speak logs a "speak" record and hands the text, sentence by sentence, to the shared
// synthesizer; each frame plays the next sentence once it is made and the one before has ended,
// so no frame waits for synthesis and a long text starts with its first sentence. A new text
// replaces the one being spoken. The log player speaks the records again.

#include <deque>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/log/LogEventBase.h"
#include "game/log/PlaybackEventHandler.h"

namespace plateful {

class AudioPlayer;

class AudioControl : public engine::Component, public PlaybackEventHandler {
  PLATEFUL_COMPONENT(AudioControl, engine::Component)

  using Clip = std::shared_ptr<const engine::AudioClip>;

  // A text read aloud: as shown (tags and all) and the voice ("en", "sv") it was spoken in.
  struct LogEvent final : LogEventBase {
    PLATEFUL_LOG_RECORD(AudioControl, LogEvent)
    static constexpr std::string_view evtSpeak = "speak";
    LogEvent() = default;
    LogEvent(std::string text_, std::string voice_);
    std::string text;
    std::string voice;
    void Describe(engine::FieldVisitor& v) override;
  };

  static AudioControl* instance();

  static void StartMiniGameMusic();
  // Back to the menu music.
  static void StopMiniGameMusic();
  // Applies the music and sound preferences and the voice switch; music that has just been
  // switched on starts the piece for the screen on top (mini-game or menu), a voice switched off
  // stops reading.
  static void OnPrefsUpdate();
  // Stops the effect playing and plays `sfx` once; nothing when effects are off or `sfx` is none.
  static void PlaySfx(const Clip& sfx);
  static void PlayRandomPop();
  // The correct sound for the hitStreak-th hit in a row: the first for 1 (and below), the last
  // for the list's length and above.
  static void PlayHitSfx(int hitStreak);
  static void PlayMissSfx();
  // Over whatever plays; nothing when effects are off.
  static void PlayHeartBeat();
  static void PlayTick();
  // Effects are on exactly while the effect player is enabled.
  static bool sfxEnabled();
  // Reads `text` aloud in the language's voice, replacing what is being read; nothing when the
  // voice is off, the text is blank, or a log is being replayed (its records speak instead).
  static void Speak(std::string_view text);
  // Stops reading aloud, and forgets what was still to come.
  static void StopSpeaking();
  // The voice is on exactly while the voice player is enabled.
  static bool voiceEnabled();
  // Whether a text is being read (or is about to be: its first sentence is still being made).
  static bool isSpeaking();
  // The voice of the program's language: "sv" or "en".
  static std::string currentVoice();

  // The text of the last "speak" record replayed ("" before the first), for the log player.
  static const std::string& lastReplayedText();

  // Plays a "speak" record in its own voice; the log player's handler.
  bool HandlePlaybackEvent(const LogEventBase& logEvent) override;
  void PreparePlayback() override {
    StopSpeech();
    replayedText_.clear();
  }

  // Template step: fills the pop and correct lists from the effects folder (a missing clip
  // stays in its place as none), then finds the players.
  void Rebuild();
  void InitComponents();

  std::vector<Clip> sfxPops;
  std::vector<Clip> sfxCorrects;
  Clip sfxFail, sfxWin, sfxHeartBeat, sfxTick;
  Clip musicMiniGame, musicMenu;

  void VisitRefs(engine::RefVisitor& v) { v(playerMusic), v(playerSfx), v(playerExtra), v(playerVoice); }

 protected:
  // Start step: finds the players, applies the preferences and starts the menu music.
  void Start() override;
  // Every frame: the next sentence of the text being read, once it is made and the last is over.
  void Update() override;

 private:
  void StartMusic(const Clip& music);
  void StartSpeech(const std::string& text, const std::string& voice);
  void StopSpeech();
  // Whether the screen on top of the stack is a mini-game.
  static bool MiniGameOnTop();

  engine::Ref<AudioPlayer> playerMusic;
  engine::Ref<AudioPlayer> playerSfx;
  engine::Ref<AudioPlayer> playerExtra;
  engine::Ref<AudioPlayer> playerVoice;
  // The sentences of the text being read that have not been played yet, in order.
  std::deque<std::shared_future<Clip>> sentences_;
  std::string replayedText_;
};

}  // namespace plateful
