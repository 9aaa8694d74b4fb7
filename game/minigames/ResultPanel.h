#pragma once
// The panel laid over a mini-game when a play ends (and again in a replay that asks for it):
// the star row, the content area (the accuracy text, or visual objects of the game), the info
// line about the time challenge, and the replay and home buttons. Made from the template
// "Prefabs/ResultPanel" as a child of the mini-game's screen, so it goes with the screen.
//
// The template's contract: its first child is the element whose layout is rebuilt; below it are
// "ContentContainer" (holding the default content text), an image with a ResultStarsDisplay, the
// text "InfoText" and the buttons "ButtonReplay" and "ButtonHome", each with an image.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/minigames/MiniGame.h"
#include "game/minigames/ResultPanelContent.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace plateful {

class ResultPanel : public engine::Component {
  PLATEFUL_COMPONENT(ResultPanel, engine::Component)

  static constexpr int kLayoutFrames = 30;

  // Creates a panel covering `miniGame` and fills it from `result`; nullptr, with an error in
  // the debug log, without a mini-game or a template. Each call makes a new panel.
  static ResultPanel* Show(MiniGame* miniGame, const MiniGame::Result& result);
  // Destroys every result panel in the scene, switched-off ones included.
  static void Hide();

  // Frames for which the first child's layout is still to be rebuilt.
  int layoutItr = 0;
  // The content text and the info line, read aloud once the bubble and the voice are quiet;
  // "" once read.
  std::string lineToSpeak;
  // The parts of the contract, set by the template; a template that leaves one unset has it
  // found by its name.
  engine::Ref<engine::GameObject> contentContainer;
  engine::Ref<engine::Text> infoText;
  engine::Ref<engine::Button> btnReplay;
  engine::Ref<engine::Button> btnHome;

  void VisitRefs(engine::RefVisitor& v) {
    v(contentContainer);
    v(infoText);
    v(btnReplay);
    v(btnHome);
  }

 protected:
  // Every frame: the first child's layout is marked for rebuilding while layoutItr counts down;
  // the line is read aloud when its turn has come.
  void Update() override;

 private:
  void SetContent(const ResultPanelContent& content);
  // Visual content wider than the content area (at the scale it came with) is shrunk, all of it
  // alike, until it fits.
  static void FitVisuals(engine::GameObject& container, const std::vector<engine::GameObject*>& visuals);
  // The button `name` (when unset, the one so named among the active descendants) gets `action`
  // and the art set's picture Graphics/Interface/ResultPanel/<art set>/<name>, when there is one.
  void InitButton(engine::Ref<engine::Button>& ref, std::string_view name, std::function<void()> action);
};

}  // namespace plateful
