/*
 * Runs the game menu: answers taps on locked games and announces a newly opened one. Start and
 * every later OnEnable lead to CelebrateNewGame, which asks NewlyOpenGame for a candidate and
 * records it in the game state before showing anything. During playback both reactions are
 * switched off, and their records are consumed without effect.
 */
#include "game/screens/MenuMiniGame.h"

#include "engine/ui/Text.h"
#include "game/core/GameControl.h"
#include "game/localization/Language.h"
#include "game/log/LogEventBase.h"
#include "game/screens/ButtonMiniGame.h"
#include "game/screens/MiniGameButtonPanel.h"
#include "game/screens/ScreenStack.h"
#include "game/state/GameState.h"
#include "game/state/MiniGameStats.h"
#include "game/widgets/FxScaleCycle.h"

namespace plateful {

bool MenuMiniGame::isOnTop() {
  ScreenBase* top = ScreenStack::top();
  return top && top->IsA<MenuMiniGame>();
}

// With an empty stack the cast gets nullptr and yields nullptr, so nothing happens.
void MenuMiniGame::TryRefresh() {
  if (auto* menu = dynamic_cast<MenuMiniGame*>(ScreenStack::top())) menu->Refresh();
}

namespace {
// How long the bubble keeps a locked game's answer, and how the opened game's button pulses.
constexpr float kLockedHintSec = 5;
constexpr float kCheerPulseScale = 1.12f, kCheerPulseSec = 0.8f;
}  // namespace

// The cheer must follow the base start, which puts the start text in the bubble; in the other
// order that text would replace the cheer.
void MenuMiniGame::Start() {
  Super::Start();
  if (engine::Text* t = title.get()) t->SetText(GameControl::language().GetScreenTexts(TypeName()).prettyName);
  started_ = true;
  CelebrateNewGame();
}

// The first enable comes before Start, when the screen is not yet on the stack; started_ leaves
// that first cheer to Start.
void MenuMiniGame::OnEnable() {
  Super::OnEnable();
  if (started_) CelebrateNewGame();
}

void MenuMiniGame::OnLockedGameTap(std::string_view typeName) {
  if (playback_) return;
  AddLogEvent(evtLockedGameTap, typeName);
  AudioControl::PlaySfx(sfxLocked);
  // An empty hint leaves the bubble's current text in place; the record and the sound have already
  // gone out.
  if (const std::string hint = ButtonMiniGame::LockedHint(typeName); !hint.empty()) {
    SetSpeechBubbleText(hint, kLockedHintSec);
  }
}

// Yields one game per call, in menu order: if two games opened together, the first is cheered now
// and the second the next time the menu is switched on.
std::string MenuMiniGame::NewlyOpenGame() {
  for (const std::string& type : GameControl::orderedMiniGameTypeNames()) {
    const MiniGameStats& stats = MiniGameStats::Get(type);
    // The first game is open from the start: there is nothing to cheer.
    if (!stats.prev() || !stats.unlocked() || stats.PlayCnt() > 0) continue;
    if (!GameState::newGameCelebrated(type)) return type;
  }
  return {};
}

void MenuMiniGame::CelebrateNewGame() {
  if (playback_ || isPrefabish() || GameState::readOnly) return;
  const std::string type = NewlyOpenGame();
  if (type.empty()) return;
  // Marked and saved before the cheer is shown, so leaving the game during the cheer does not
  // bring it back at the next start.
  GameState::MarkNewGameCelebrated(type);
  GameState::Save();
  AddLogEvent(evtNewGameOpen, type);
  if (AudioControl* audio = AudioControl::instance()) AudioControl::PlaySfx(audio->sfxWin);
  const Language& lang = GameControl::language();
  SetSpeechBubbleText(Language::Format(lang.newGameOpenFmt, std::string_view(lang.GetScreenTexts(type).prettyName)),
                      -1);
  for (ButtonMiniGame* button : GetComponentsInChildren<ButtonMiniGame>()) {
    if (button->name() != type) continue;
    FxScaleCycle* pulse = FxScaleCycle::Begin(button->gameObject(), 1, nullptr);
    pulse->maxScale = kCheerPulseScale;
    pulse->duration = kCheerPulseSec;
  }
}

bool MenuMiniGame::HandlePlaybackEvent(const LogEventBase& logEvent) {
  const auto* e = dynamic_cast<const LogEvent*>(&logEvent);
  if (e && e->src == name() && (e->eventName == evtLockedGameTap || e->eventName == evtNewGameOpen)) return true;
  return Super::HandlePlaybackEvent(logEvent);
}

void MenuMiniGame::Rebuild() {
  Super::Rebuild();
  miniGameButtonPanel = GetComponentInChildren<MiniGameButtonPanel>(true);
  if (MiniGameButtonPanel* panel = miniGameButtonPanel.get()) panel->Rebuild();
}

void MenuMiniGame::SetGraphicAlternative(GraphicAlternative alt) {
  Super::SetGraphicAlternative(alt);
  Refresh();
}

void MenuMiniGame::Refresh() {
  for (ButtonMiniGame* button : GetComponentsInChildren<ButtonMiniGame>()) button->Refresh();
}

}  // namespace plateful
