#pragma once
// The hidden test menu for testers and researchers, and its program-wide switches (off at every
// program start and never saved: they are the scene's RunSwitches). It unlocks for the rest of
// the run when the heart (`h`) and the top bar's settings button (`s`) are tapped in the order
// of the setting "testMenuUnlockSequence" while the mini-game menu is on top; the settings panel
// then offers it whenever the menu is on top. The menu is a modal panel built anew at each
// opening.

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "game/core/RunSwitch.h"
#include "game/screens/ModalFullScreenPanel.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Toggle;
}  // namespace engine

namespace plateful {

class TestManager : public ModalFullScreenPanel {
  PLATEFUL_COMPONENT(TestManager, ModalFullScreenPanel)

  // Every food game but the master chef presents 5 items per play.
  static constexpr RunSwitch<&RunSwitches::shortGames> shortGames{};
  // Every mini-game counts as unlocked.
  static constexpr RunSwitch<&RunSwitches::overrideGameLock> overrideGameLock{};
  // The master chef shows its information tables.
  static constexpr RunSwitch<&RunSwitches::masterChefCheatTables> masterChefCheatTables{};
  // The taps entered so far in this attempt, and whether the menu has been unlocked.
  static constexpr RunSwitch<&RunSwitches::curUnlockSequence> curUnlockSequence{};
  static constexpr RunSwitch<&RunSwitches::unlocked> unlocked{};

  // The object named "Content" that holds the entries.
  engine::Ref<engine::GameObject> contentPanel;
  // The switched-off entry templates "ButtonTemplate" and "ToggleTemplate", and "ButtonClose".
  engine::Ref<engine::Button> buttonTemplate;
  engine::Ref<engine::Toggle> toggleTemplate;
  engine::Ref<engine::Button> btnClose;
  // "PlayerIdText": the player id, large, for a researcher's list.
  engine::Ref<engine::Text> playerIdText;

  static constexpr const char* kPlayerIdFmt = "Player id: #";
  static constexpr const char* kAskPlayerId = "Player id now: #\nNew id: ";
  static constexpr const char* kPlayerIdSet = "Player id set to #";

  // The taps that unlock the menu (the setting "testMenuUnlockSequence").
  static const std::string& unlockSequence();
  // Unlocked and the mini-game menu on top.
  static bool showable();
  // Called at every screen start: the attempt starts over.
  static void ClearUnlockSequence();
  // One tap: `h` on the heart, `s` on the settings button.
  static void AddToUnlockSequence(char c);
  // Opens "Prefabs/TestManager"; nullptr (with an error) when it cannot.
  static TestManager* Show();

  // Called by the close button and the back key: closes, then refreshes the menu so that a
  // changed lock override shows at once.
  void Close() override;

  void VisitRefs(engine::RefVisitor& v) {
    v(contentPanel);
    v(buttonTemplate);
    v(toggleTemplate);
    v(btnClose);
    v(playerIdText);
  }

 private:
  // Called when the menu opens: the parts its template did not set, by name, then the entries
  // made anew in "Content" and the close button's action.
  void InitComponents();
  // Shows the current id in playerIdText.
  void RefreshPlayerId();
  // "Player id": the input dialog; a refused text says why and changes nothing.
  void AskPlayerId();
  engine::Button* InitButton(const engine::Button* tmpl, const std::string& name, const std::string& caption,
                             std::function<void()> action);
  engine::Toggle* InitToggle(const engine::Toggle* tmpl, const std::string& name, const std::string& caption,
                             bool state, std::function<void(bool)> action);
};

}  // namespace plateful
