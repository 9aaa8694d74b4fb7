/*
 * Assembles the audio object: four child players, each with its volume and loop setting, and an
 * AudioControl on the root that holds the music and effect clips. The players are added before the
 * control, and Rebuild runs once the clips are assigned. A clip that fails to load is logged and
 * left null, and the build goes on.
 */
#include "game/templates/AudioControlTemplate.h"

#include <string>

#include "engine/io/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiFactory.h"
#include "game/core/Paths.h"
#include "game/widgets/AudioControl.h"
#include "game/widgets/AudioPlayer.h"

namespace plateful {

namespace {

AudioControl::Clip LoadClip(std::string_view folder, std::string_view name) {
  // Joined without a separator, so `folder` has to end in a slash, as the "Music/" path in Build
  // does.
  const std::string path = std::string(folder) + std::string(name);
  AudioControl::Clip clip = engine::Resources::LoadAudioClip(path);
  // Only logs: the null clip is still returned, so it must be tested before use, as Build does
  // with musicMenu.
  if (!clip) engine::Debug::LogError("Missing sound " + path);
  return clip;
}

AudioPlayer* AddPlayer(engine::GameObject* parent, const char* name, float volume, bool loop) {
  engine::GameObject* object = engine::UiFactory::CreateObject(name, parent);
  auto* player = object->AddComponent<AudioPlayer>();
  player->volume = volume;
  player->loop = loop;
  return player;
}

}  // namespace

std::unique_ptr<engine::GameObject> AudioControlTemplate::Build() {
  auto root = engine::GameObject::CreateDetached("AudioControl");
  AddPlayer(root.get(), "PlayerMusic", 0.5f, true);
  AddPlayer(root.get(), "PlayerSfx", 1.0f, false);
  AddPlayer(root.get(), "PlayerExtra", 0.8f, false);
  AddPlayer(root.get(), "PlayerVoice", 1.0f, false);

  auto* control = root->AddComponent<AudioControl>();
  const std::string music = std::string(Paths::audio) + "Music/";
  control->musicMenu = LoadClip(music, "MusicMenu");
  // The start screen plays it in the first frame: read while the rest of the scene is built.
  if (control->musicMenu) control->musicMenu->ReadInBackground();
  control->musicMiniGame = LoadClip(music, "MusicMiniGame");
  control->sfxFail = LoadClip(Paths::audioSfx, "Fail");
  control->sfxWin = LoadClip(Paths::audioSfx, "Win");
  control->sfxHeartBeat = LoadClip(Paths::audioSfx, "HeartBeat");
  control->sfxTick = LoadClip(Paths::audioSfx, "Tick");
  // Further players or clips belong above this call, which runs here on the finished set.
  control->Rebuild();
  return root;
}

void AudioControlTemplate::Register() { engine::Resources::RegisterTemplate(std::string(path), &Build); }

}  // namespace plateful
