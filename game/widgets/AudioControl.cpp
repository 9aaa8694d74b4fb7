#include "game/widgets/AudioControl.h"

#include <algorithm>
#include <string>

#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "game/core/GameControl.h"
#include "game/core/GameServices.h"
#include "game/core/Paths.h"
#include "game/screens/ScreenBase.h"
#include "game/screens/ScreenStack.h"
#include "game/state/Preferences.h"
#include "game/widgets/AudioPlayer.h"

namespace plateful {

AudioControl* AudioControl::instance() {
  GameServices* services = GameServices::current();
  return services ? services->audioControl() : nullptr;
}

void AudioControl::StartMiniGameMusic() {
  if (AudioControl* control = instance()) control->StartMusic(control->musicMiniGame);
}

void AudioControl::StopMiniGameMusic() {
  if (AudioControl* control = instance()) control->StartMusic(control->musicMenu);
}

void AudioControl::OnPrefsUpdate() {
  AudioControl* control = instance();
  if (!control) return;
  const Preferences& prefs = Preferences::instance();
  if (AudioPlayer* music = control->playerMusic.get(); music && music->enabled() != prefs.music) {
    music->SetEnabled(prefs.music);
    if (prefs.music) control->StartMusic(MiniGameOnTop() ? control->musicMiniGame : control->musicMenu);
  }
  if (AudioPlayer* sfx = control->playerSfx.get()) sfx->SetEnabled(prefs.sfx);
}

bool AudioControl::sfxEnabled() {
  AudioControl* control = instance();
  return control && control->playerSfx && control->playerSfx->enabled();
}

void AudioControl::PlaySfx(const Clip& sfx) {
  if (!sfxEnabled()) return;
  AudioPlayer* player = instance()->playerSfx.get();
  player->Stop();
  player->PlayOneShot(sfx);
}

void AudioControl::PlayRandomPop() {
  AudioControl* control = instance();
  if (!control || control->sfxPops.empty()) return;
  const int index = engine::Random::Range(0, static_cast<int>(control->sfxPops.size()));
  PlaySfx(control->sfxPops[static_cast<std::size_t>(index)]);
}

void AudioControl::PlayHitSfx(int hitStreak) {
  AudioControl* control = instance();
  if (!control || control->sfxCorrects.empty()) return;
  const int last = static_cast<int>(control->sfxCorrects.size()) - 1;
  PlaySfx(control->sfxCorrects[static_cast<std::size_t>(std::clamp(hitStreak - 1, 0, last))]);
}

void AudioControl::PlayMissSfx() {
  if (AudioControl* control = instance()) PlaySfx(control->sfxFail);
}

void AudioControl::PlayHeartBeat() {
  if (!sfxEnabled()) return;
  AudioControl* control = instance();
  if (AudioPlayer* extra = control->playerExtra.get()) extra->PlayOneShot(control->sfxHeartBeat);
}

void AudioControl::PlayTick() {
  if (!sfxEnabled()) return;
  AudioControl* control = instance();
  if (AudioPlayer* extra = control->playerExtra.get()) extra->PlayOneShot(control->sfxTick);
}

void AudioControl::Rebuild() {
  const std::string folder(Paths::audioSfx);
  sfxPops.clear();
  for (int i = 1; i <= 3; ++i) sfxPops.push_back(engine::Resources::LoadAudioClip(folder + "Pop" + std::to_string(i)));
  sfxCorrects.clear();
  for (int i = 1; i <= 8; ++i) {
    sfxCorrects.push_back(engine::Resources::LoadAudioClip(folder + "Correct" + std::to_string(i)));
  }
  InitComponents();
}

void AudioControl::InitComponents() {
  playerMusic = engine::GetChildComponentByName<AudioPlayer>(this, "PlayerMusic", true);
  playerSfx = engine::GetChildComponentByName<AudioPlayer>(this, "PlayerSfx", true);
  playerExtra = engine::GetChildComponentByName<AudioPlayer>(this, "PlayerExtra", true);
}

void AudioControl::Start() {
  Super::Start();
  InitComponents();
  OnPrefsUpdate();
  StartMusic(musicMenu);
}

void AudioControl::StartMusic(const Clip& music) {
  AudioPlayer* player = playerMusic.get();
  if (!player) return;
  player->Stop();
  if (!player->enabled()) return;
  player->clip = music;
  player->Play();
}

bool AudioControl::MiniGameOnTop() {
  const ScreenBase* top = ScreenStack::top();
  if (!top) return false;
  // The mini-games are exactly the classes of the fixed game order.
  const std::vector<std::string> games = GameControl::orderedMiniGameTypeNames();
  return std::find(games.begin(), games.end(), top->TypeName()) != games.end();
}

}  // namespace plateful
