/*
 * Runs a test menu that is unlocked by a sequence of taps. The taps are gathered in RunSwitches,
 * not in the menu object, so they can be counted while no menu exists. Show loads the menu, and
 * InitComponents fills its "Content" with clones of one button and one toggle template, each tied
 * to an action. The actions change the game state, the player id or static test switches, or leave
 * for another screen, and Close also refreshes the mini-game menu.
 */
#include "game/screens/TestManager.h"

#include "engine/io/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/Settings.h"
#include "game/core/TextUtils.h"
#include "game/core/Utils.h"
#include "game/localization/Language.h"
#include "game/screens/ConfirmDialog.h"
#include "game/screens/InputDialog.h"
#include "game/screens/MenuMiniGame.h"
#include "game/screens/ScreenPrefabManager.h"
#include "game/state/GameState.h"
#include "game/state/PlayerIdFormat.h"
#include "game/upload/NewPlayer.h"

namespace plateful {

const std::string& TestManager::unlockSequence() { return Settings::Get().testMenuUnlockSequence; }

bool TestManager::showable() { return unlocked && MenuMiniGame::isOnTop(); }

void TestManager::ClearUnlockSequence() { RunSwitches::current().curUnlockSequence.clear(); }

// The taps so far must be a prefix of the target. With a target "ABC", the taps A, B, C grow to
// "ABC" and unlock the menu; A, X falls back to "X", and a following A makes "XA", which falls
// back to "A". While the mini-game menu is not on top, the taps are likewise cut to the latest
// one.
void TestManager::AddToUnlockSequence(char c) {
  std::string& taps = RunSwitches::current().curUnlockSequence;
  taps += c;
  const std::string& target = unlockSequence();
  if (MenuMiniGame::isOnTop() && target.starts_with(taps)) {
    if (target == taps) {
      unlocked = true;
      engine::Debug::Log("Test menu unlocked");
    }
    // A completed sequence is left in place: the next tap makes it longer than the target, so the
    // prefix test fails and a new attempt begins.
    return;
  }
  // The wrong tap is the first tap of a new attempt.
  taps = std::string(1, c);
}

TestManager* TestManager::Show() {
  TestManager* menu = LoadInstance<TestManager>();
  if (menu) menu->InitComponents();
  return menu;
}

// References already set by the template are kept, and the search by name only fills the gaps.
// "Content" is emptied before the entries are added, so running this again does not double them.
// The emptying needs DestroyImmediate, since its loop ends only when childCount drops; a deferred
// removal would keep it going.
void TestManager::InitComponents() {
  if (!contentPanel) contentPanel = gameObject()->FindDescendant("Content", true);
  engine::GameObject* content = contentPanel.get();
  if (!content) {
    engine::Debug::LogError("TestManager: its template has no 'Content'");
    return;
  }
  // The entry templates are switched-off objects outside "Content".
  if (!buttonTemplate) buttonTemplate = Utils::GetChildComponentByName<engine::Button>(this, "ButtonTemplate", true);
  if (!toggleTemplate) toggleTemplate = Utils::GetChildComponentByName<engine::Toggle>(this, "ToggleTemplate", true);
  if (!btnClose) btnClose = Utils::GetChildComponentByName<engine::Button>(this, "ButtonClose", true);
  if (!playerIdText) playerIdText = Utils::GetChildComponentByName<engine::Text>(this, "PlayerIdText", true);
  RefreshPlayerId();
  const engine::Button* b = buttonTemplate.get();
  const engine::Toggle* t = toggleTemplate.get();
  while (content->childCount() > 0) DestroyImmediate(content->GetChild(content->childCount() - 1));
  // The setup goes on after this error: InitButton and InitToggle return nullptr for a missing
  // template, so entries of the other kind still appear.
  if (!b || !t) engine::Debug::LogError("TestManager: its template lacks 'ButtonTemplate' or 'ToggleTemplate'");

  InitButton(b, "ResetGameState", "Reset gamestate", [] { GameState::Clear(); });
  // "LogPlayback" is compared with the class names of the screen templates; without a match,
  // CreateInstance logs an error and nothing opens.
  InitButton(b, "LogPlayer", "Log Player", [this] {
    Close();
    ScreenPrefabManager::CreateInstance("LogPlayback");
  });
  InitButton(b, "PlayerId", "Player id", [this] { AskPlayerId(); });
  InitButton(b, "NewPlayer", "New player", [this] {
    // The new player starts on the start screen, where the test menu is not offered.
    Close();
    NewPlayer::Ask();
  });
  // The current value sets how the toggle first looks, and the action writes changes back. The
  // switch is static, so it keeps its value after the menu is closed.
  InitToggle(t, "ShortGames", "Short games (result testing)", shortGames, [](bool on) { shortGames = on; });
  InitToggle(t, "OverrideGameLock", "Unlock all games", overrideGameLock, [](bool on) { overrideGameLock = on; });
  InitToggle(t, "MasterChefCheat", "Master Chef cheat tables", masterChefCheatTables,
             [](bool on) { masterChefCheatTables = on; });

  Utils::SetButtonClickAction(btnClose.get(), [this] { Close(); });
}

void TestManager::RefreshPlayerId() {
  if (engine::Text* text = playerIdText.get()) text->SetText(Language::Format(kPlayerIdFmt, GameState::GetPlayerId()));
}

void TestManager::AskPlayerId() {
  // The menu may be gone by the time the dialog answers. The id is then still set, and only the
  // refresh of its text is left out.
  engine::Ref<TestManager> self(this);
  InputDialog::Show(Language::Format(kAskPlayerId, GameState::GetPlayerId()) + PlayerIdFormat::Description(),
                    [self](const std::optional<std::string>& typed) {
                      if (!typed) return;
                      // Blanks around a code copied from a list are not part of it.
                      const std::string id = TextUtils::TrimBlanks(*typed);
                      // The trimmed text is what gets checked, stored and shown. A value here is
                      // the reason for refusing it; no value means that the id is accepted.
                      if (std::optional<std::string> refusal = PlayerIdFormat::Refusal(id)) {
                        engine::Debug::Log("Player id refused: " + *refusal);
                        ConfirmDialog::Show(*refusal + "\nThe player id stays " + GameState::GetPlayerId() + ".",
                                            nullptr);
                        return;
                      }
                      // Must come before RefreshPlayerId, which reads the id back from GameState.
                      GameState::SetPlayerId(id);
                      if (TestManager* menu = self.get()) menu->RefreshPlayerId();
                      ConfirmDialog::Show(Language::Format(kPlayerIdSet, id), nullptr);
                    });
}

namespace {
void Caption(engine::GameObject* entry, const std::string& caption) {
  if (auto* text = entry->GetComponentInChildren<engine::Text>(true)) text->SetText(caption);
}
}  // namespace

engine::Button* TestManager::InitButton(const engine::Button* tmpl, const std::string& name, const std::string& caption,
                                        std::function<void()> action) {
  if (!tmpl || !contentPanel.get()) return nullptr;
  engine::GameObject* clone = Instantiate(tmpl->gameObject(), contentPanel.get());
  clone->SetName(name);
  // The templates are switched off, so a clone has to be switched on to be seen.
  clone->SetActive(true);
  Caption(clone, caption);
  // Needs no null check: the clone is made from the object that carries `tmpl`, so it has a button
  // too.
  auto* button = clone->GetComponent<engine::Button>();
  // Drops whatever listeners came along from the template, leaving `action` as the only one.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(action));
  clone->transform().SetLocalScale(engine::Vector3::One());
  return button;
}

engine::Toggle* TestManager::InitToggle(const engine::Toggle* tmpl, const std::string& name, const std::string& caption,
                                        bool state, std::function<void(bool)> action) {
  if (!tmpl || !contentPanel.get()) return nullptr;
  engine::GameObject* clone = Instantiate(tmpl->gameObject(), contentPanel.get());
  clone->SetName(name);
  clone->SetActive(true);
  Caption(clone, caption);
  auto* toggle = clone->GetComponent<engine::Toggle>();
  toggle->onValueChanged.RemoveAllListeners();
  // Set silently and before the listener is added, so building the menu does not run `action`;
  // only a later change does.
  toggle->SetIsOnWithoutNotify(state);
  toggle->onValueChanged.AddListener(std::move(action));
  clone->transform().SetLocalScale(engine::Vector3::One());
  return toggle;
}

// The close button and the "LogPlayer" and "NewPlayer" entries all leave through here, so the
// mini-game menu is refreshed on each of these ways out.
void TestManager::Close() {
  Super::Close();
  MenuMiniGame::TryRefresh();
}

}  // namespace plateful
