#pragma once
// The one place that plays sound: the menu and mini-game music on "PlayerMusic", the game
// effects one at a time on "PlayerSfx", and the tick and heartbeat over them on "PlayerExtra".
// The music and sound preferences of the game state switch the music and effect players on and
// off. Used through static operations, which do nothing when the scene has no control.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace plateful {

class AudioPlayer;

class AudioControl : public engine::Component {
  PLATEFUL_COMPONENT(AudioControl, engine::Component)

  using Clip = std::shared_ptr<const engine::AudioClip>;

  static AudioControl* instance();

  static void StartMiniGameMusic();
  // Back to the menu music.
  static void StopMiniGameMusic();
  // Applies the music and sound preferences; music that has just been switched on starts the
  // piece for the screen on top (mini-game or menu).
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

  // Template step: fills the pop and correct lists from the effects folder (a missing clip
  // stays in its place as none), then finds the players.
  void Rebuild();
  void InitComponents();

  std::vector<Clip> sfxPops;
  std::vector<Clip> sfxCorrects;
  Clip sfxFail, sfxWin, sfxHeartBeat, sfxTick;
  Clip musicMiniGame, musicMenu;

  void VisitRefs(engine::RefVisitor& v) { v(playerMusic), v(playerSfx), v(playerExtra); }

 protected:
  // Start step: finds the players, applies the preferences and starts the menu music.
  void Start() override;

 private:
  void StartMusic(const Clip& music);
  // Whether the screen on top of the stack is a mini-game.
  static bool MiniGameOnTop();

  engine::Ref<AudioPlayer> playerMusic;
  engine::Ref<AudioPlayer> playerSfx;
  engine::Ref<AudioPlayer> playerExtra;
};

}  // namespace plateful
