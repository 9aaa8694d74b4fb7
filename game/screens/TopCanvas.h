#pragma once
// The bar drawn above every screen: the journal button, the journal's close button (shown
// instead while the journal is open) and the settings button. Modal panels open below its
// object, so they lie above every screen too.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/GraphicAlternative.h"

namespace engine {
class Button;
}

namespace plateful {

class TopCanvas : public engine::Component {
  PLATEFUL_COMPONENT(TopCanvas, engine::Component)

  static constexpr std::string_view kJournalType = "Journal";

  engine::Ref<engine::Button> btnJournal;
  engine::Ref<engine::Button> btnJournalClose;
  engine::Ref<engine::Button> btnSettings;

  // The scene's bar, switched off or not, kept (GameServices); nullptr when there is none.
  static TopCanvas* instance();
  // The journal calls it with true when it starts and false when it closes.
  static void ShowJournalCloseButton(bool show);
  static void SetGraphicAlternative(GraphicAlternative alt);
  // The settings button: hidden while the start screen is on.
  static void ShowSettingsButton(bool show);

  void VisitRefs(engine::RefVisitor& v) {
    v(btnJournal);
    v(btnJournalClose);
    v(btnSettings);
  }

 protected:
  // Once, at the scene's start: wires the three buttons and hides the settings panel.
  void Start() override;

 private:
  void ShowJournal(bool show);
  void OnSettingsClicked();
};

}  // namespace plateful
