/*
 * Plays music, sound effects and speech through separate child players, switched on and off by the
 * preferences and settings. The static calls look up the current control and do nothing when there
 * is none. Speech takes the longest path: Speak logs the text, StartSpeech requests a clip for
 * each sentence, and Update plays the clips in order as they become ready. During log playback
 * Speak stays silent and the recorded events drive the same path through HandlePlaybackEvent.
 */
#include "game/widgets/AudioControl.h"

#include <algorithm>
#include <string>

#include "engine/audio/SpeechSynthesizer.h"
#include "engine/audio/SpeechText.h"
#include "engine/core/Random.h"
#include "engine/io/FieldVisitor.h"
#include "engine/resources/Resources.h"
#include "engine/text/RichText.h"
#include "game/core/GameControl.h"
#include "game/core/GameServices.h"
#include "game/core/Paths.h"
#include "game/core/Settings.h"
#include "game/log/LogManager.h"
#include "game/log/LogPlayback.h"
#include "game/screens/ScreenBase.h"
#include "game/screens/ScreenStack.h"
#include "game/state/Preferences.h"
#include "game/widgets/AudioPlayer.h"

namespace plateful {

namespace {

// Whatever is not "sv", an empty name included, is read as English.
engine::SpeechLanguage LanguageOfVoice(std::string_view voice) {
  return voice == "sv" ? engine::SpeechLanguage::Swedish : engine::SpeechLanguage::English;
}

// Empty text counts as blank as well.
bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

}  // namespace

AudioControl::LogEvent::LogEvent(std::string text_, std::string voice_)
    : LogEventBase(evtSpeak), text(std::move(text_)), voice(std::move(voice_)) {}

void AudioControl::LogEvent::Describe(engine::FieldVisitor& v) {
  LogEventBase::Describe(v);
  v.Field("text", text);
  v.Field("voice", voice);
}

AudioControl* AudioControl::instance() {
  GameServices* services = GameServices::current();
  return services ? services->audioControl() : nullptr;
}

void AudioControl::StartMiniGameMusic() {
  if (AudioControl* control = instance()) control->StartMusic(control->musicMiniGame);
}

// Goes over to the menu music instead of falling silent.
void AudioControl::StopMiniGameMusic() {
  if (AudioControl* control = instance()) control->StartMusic(control->musicMenu);
}

void AudioControl::OnPrefsUpdate() {
  AudioControl* control = instance();
  if (!control) return;
  const Preferences& prefs = Preferences::instance();
  // Acts only on a change, so that an update of some other preference does not restart the track.
  if (AudioPlayer* music = control->playerMusic.get(); music && music->enabled() != prefs.music) {
    music->SetEnabled(prefs.music);
    // Comes after SetEnabled, since StartMusic starts nothing on a disabled player.
    if (prefs.music) control->StartMusic(MiniGameOnTop() ? control->musicMiniGame : control->musicMenu);
  }
  if (AudioPlayer* sfx = control->playerSfx.get()) sfx->SetEnabled(prefs.sfx);
  // The voice follows Settings, unlike music and effects, which follow Preferences.
  if (AudioPlayer* voice = control->playerVoice.get(); voice && voice->enabled() != Settings::Get().voice) {
    // The waiting sentences have to go too: Update does not ask whether the player is enabled and
    // would keep feeding it.
    if (!Settings::Get().voice) control->StopSpeech();
    voice->SetEnabled(Settings::Get().voice);
  }
}

// True also guarantees that the control and its voice player exist; Speak uses instance()
// unchecked on the strength of this.
bool AudioControl::voiceEnabled() {
  AudioControl* control = instance();
  return control && control->playerVoice && control->playerVoice->enabled();
}

std::string AudioControl::currentVoice() {
  const GameControl* game = GameControl::instance();
  const LanguageCode code = game ? game->langCode : GameControl::ConfiguredLangCode();
  return code == LanguageCode::SV ? "sv" : "en";
}

void AudioControl::Speak(std::string_view text) {
  // Blankness is judged without the markup, so a text made of tags alone is neither logged nor
  // spoken.
  if (LogPlayback::running || !voiceEnabled() || IsBlank(engine::RichText::Plain(text))) return;
  const std::string voice = currentVoice();
  // The log keeps the text with its markup, and the voice beside it, so that playback speaks the
  // language used then, whatever the current one is.
  LogManager::TryAddEvent(LogEvent(std::string(text), voice));
  instance()->StartSpeech(std::string(text), voice);
}

void AudioControl::StopSpeaking() {
  if (AudioControl* control = instance()) control->StopSpeech();
}

// Counts sentences still being prepared as speaking, so the gap before the first sound does not
// look like the end.
bool AudioControl::isSpeaking() {
  AudioControl* control = instance();
  if (!control) return false;
  return !control->sentences_.empty() || (control->playerVoice && control->playerVoice->isPlaying());
}

const std::string& AudioControl::lastReplayedText() {
  // Gives the returned reference something lasting to refer to when there is no control.
  static const std::string none;
  AudioControl* control = instance();
  return control ? control->replayedText_ : none;
}

// True tells the caller that the event was a spoken text and is dealt with; other events are left
// alone.
bool AudioControl::HandlePlaybackEvent(const LogEventBase& logEvent) {
  const auto* spoken = dynamic_cast<const LogEvent*>(&logEvent);
  if (!spoken || spoken->eventName != LogEvent::evtSpeak) return false;
  // Noted before the voice is checked, so lastReplayedText follows the log even when nothing is
  // heard.
  replayedText_ = spoken->text;
  // Consumed even with the voice off: the record is nobody else's.
  if (!voiceEnabled()) return true;
  // A record without a voice is spoken in the current language.
  StartSpeech(spoken->text, spoken->voice.empty() ? currentVoice() : spoken->voice);
  return true;
}

// A new text replaces the old one: the player and the waiting sentences are cleared first, then
// the new requests go in. Asking sentence by sentence lets the first be heard while later ones are
// still in the making.
void AudioControl::StartSpeech(const std::string& text, const std::string& voice) {
  StopSpeech();
  engine::SpeechSynthesizer& speech = engine::SpeechSynthesizer::Shared();
  // Sentences of an older text still queued would only delay this one.
  speech.DropQueued();
  const engine::SpeechLanguage language = LanguageOfVoice(voice);
  for (const std::string& sentence : engine::SpeechText::Sentences(engine::RichText::Plain(text))) {
    sentences_.push_back(speech.Request(language, sentence));
  }
}

void AudioControl::StopSpeech() {
  sentences_.clear();
  if (AudioPlayer* voice = playerVoice.get()) voice->Stop();
}

void AudioControl::Update() {
  Super::Update();
  AudioPlayer* voice = playerVoice.get();
  // The zero wait only polls, so a clip that is not ready never holds up the frame. Only the front
  // is looked at, which keeps the sentences in order even if a later one is ready sooner. After an
  // empty clip the loop goes straight on to the next sentence in the same frame.
  while (voice && !sentences_.empty() && !voice->isPlaying() &&
         sentences_.front().wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    const Clip clip = sentences_.front().get();
    sentences_.pop_front();
    // A sentence with nothing to say (or speech off) is skipped.
    if (clip) voice->PlayOneShot(clip);
  }
}

bool AudioControl::sfxEnabled() {
  AudioControl* control = instance();
  return control && control->playerSfx && control->playerSfx->enabled();
}

// Effects here share one player, and a new one cuts off the last. sfxEnabled has already made sure
// that the control and the player exist.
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
  // The streak picks the clip, starting from 1 and staying on the last: with 8 clips a streak of 1
  // gives index 0, 3 gives 2 and 12 gives 7. A streak of 0 also gives index 0.
  PlaySfx(control->sfxCorrects[static_cast<std::size_t>(std::clamp(hitStreak - 1, 0, last))]);
}

void AudioControl::PlayMissSfx() {
  if (AudioControl* control = instance()) PlaySfx(control->sfxFail);
}

// Uses the extra player, so the beat does not cut off an effect from PlaySfx, while still obeying
// the effects switch.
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
  // Cleared first, so that a second Rebuild does not double the lists.
  sfxPops.clear();
  for (int i = 1; i <= 3; ++i) sfxPops.push_back(engine::Resources::LoadAudioClip(folder + "Pop" + std::to_string(i)));
  sfxCorrects.clear();
  // The order matters: PlayHitSfx takes the position in this list as the length of the streak.
  for (int i = 1; i <= 8; ++i) {
    sfxCorrects.push_back(engine::Resources::LoadAudioClip(folder + "Correct" + std::to_string(i)));
  }
  InitComponents();
}

void AudioControl::InitComponents() {
  playerMusic = engine::GetChildComponentByName<AudioPlayer>(this, "PlayerMusic", true);
  playerSfx = engine::GetChildComponentByName<AudioPlayer>(this, "PlayerSfx", true);
  playerExtra = engine::GetChildComponentByName<AudioPlayer>(this, "PlayerExtra", true);
  playerVoice = engine::GetChildComponentByName<AudioPlayer>(this, "PlayerVoice", true);
}

void AudioControl::Start() {
  Super::Start();
  // The order counts: the players must be found before the preferences can reach them, and music
  // is started last because StartMusic goes by the enabled state just set.
  InitComponents();
  OnPrefsUpdate();
  StartMusic(musicMenu);
}

void AudioControl::StartMusic(const Clip& music) {
  AudioPlayer* player = playerMusic.get();
  if (!player) return;
  // Stops the old track even when the player is disabled; only the start of the new one depends on
  // that.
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
  // Compares class names as text, so a mini-game is recognised only while its TypeName matches its
  // entry in that list.
  return std::find(games.begin(), games.end(), top->TypeName()) != games.end();
}

}  // namespace plateful
