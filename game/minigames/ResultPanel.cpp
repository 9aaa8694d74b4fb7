/*
 * Builds the panel that ends a play and looks after it in the frames that follow. Showing it
 * clones a template under the game, asks the game for its content, fills in the stars and the info
 * line, and wires the buttons; parts that the template does not link are searched for by name.
 * Speaking and layout are left to the frame update, which holds the line back until the speech
 * bubble is done and marks the layout for a rebuild while a short countdown runs.
 */
#include "game/minigames/ResultPanel.h"

#include <cmath>

#include <string>

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/io/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "game/core/GameControl.h"
#include "game/core/Paths.h"
#include "game/core/Utils.h"
#include "game/minigames/ResultStarsDisplay.h"
#include "game/widgets/AudioControl.h"
#include "game/widgets/SpeechBubble.h"

namespace plateful {

// Gives null when there is no game, no template or no ResultPanel on the template; the play then
// simply ends without a panel.
ResultPanel* ResultPanel::Show(MiniGame* miniGame, const MiniGame::Result& result) {
  if (!miniGame) {
    engine::Debug::LogError("ResultPanel: Show without a mini-game");
    return nullptr;
  }
  engine::Debug::Log("Show " + miniGame->name() + " (" + std::string(miniGame->TypeName()) + ")");

  const std::string path = std::string(Paths::prefabs) + "ResultPanel";
  const engine::GameObject* source = engine::Resources::LoadTemplate(path);
  if (!source) {
    engine::Debug::LogError("Cant load panel '" + path + "'");
    return nullptr;
  }
  engine::GameObject* clone = Instantiate(source, miniGame->gameObject());
  auto* panel = clone ? clone->GetComponent<ResultPanel>() : nullptr;
  if (!panel) {
    engine::Debug::LogError("Template '" + path + "' carries no ResultPanel");
    // The clone already hangs under the game, so it would stay on the screen if it were not
    // removed here.
    if (clone) Destroy(clone);
    return nullptr;
  }
  engine::RectTransform& t = clone->transform();
  t.SetLocalScale(engine::Vector3::One());
  t.SetLocalPosition({0, 0, 0});
  t.SetSizeDelta({0, 0});

  const ResultPanelContent content = miniGame->GetResultPanelContent(result);
  panel->SetContent(content);
  // The content line ends as a sentence, so the voice pauses before the info line.
  std::string line = content.isText() ? content.text() : std::string();
  // "Accuracy 80%" gets a full stop, while "Well done!" stays as it is. Without any mark the
  // search gives npos, which also differs from the last index; the test for empty text keeps
  // size() - 1 from wrapping.
  if (!line.empty() && line.find_last_of(".!?") != line.size() - 1) line += ".";
  // With visual objects as content there is no text to read, so the info line is spoken alone.
  panel->lineToSpeak = line.empty() ? result.infoText : line + " " + result.infoText;
  if (auto* stars = panel->GetComponentInChildren<ResultStarsDisplay>(true)) stars->SetStarCnt(result.starCnt);
  if (!panel->infoText) panel->infoText = Utils::GetChildComponentByName<engine::Text>(panel, "InfoText", true);
  if (engine::Text* info = panel->infoText.get()) {
    info->SetText(result.infoText);
    Utils::GetOrAddComponent<engine::ContentSizeFitter>(info->gameObject())->verticalFit =
        engine::FitMode::PreferredSize;
  }
  // The game is this panel's parent, so it outlives the buttons; the ref guards the order of
  // destruction at the end of a frame all the same.
  engine::Ref<MiniGame> game(miniGame);
  // Restart closes the game and with it this panel, so the action holds only the game reference
  // and nothing of the panel.
  panel->InitButton(panel->btnReplay, "ButtonReplay", [game] {
    if (MiniGame* g = game.get()) g->Restart();
  });
  panel->InitButton(panel->btnHome, "ButtonHome", [] { GameControl::GoHome(); });
  return panel;
}

void ResultPanel::Hide() {
  engine::Scene* scene = engine::Scene::current();
  if (!scene) return;
  // Covers the whole current scene, inactive panels included, not just those of one game.
  for (ResultPanel* panel : scene->FindObjectsOfType<ResultPanel>(true)) Destroy(panel->gameObject());
}

void ResultPanel::SetContent(const ResultPanelContent& content) {
  if (!contentContainer) contentContainer = gameObject()->FindDescendant("ContentContainer", true);
  engine::GameObject* container = contentContainer.get();
  engine::Text* text = container ? container->GetComponentInChildren<engine::Text>(true) : nullptr;
  if (!container) engine::Debug::LogError("ResultPanel " + name() + " has no ContentContainer");

  if (content.isText()) {
    if (text) text->SetText(content.text());
    layoutItr = kLayoutFrames;
    return;
  }
  if (text) text->gameObject()->SetActive(false);
  for (engine::GameObject* visual : content.visuals()) {
    if (!visual || !container) {
      engine::Debug::LogError("ResultPanel " + name() + ": a content object is missing or has nowhere to go");
      continue;
    }
    // Read before the change of parent and written back after it, so the visual keeps the scale
    // the game gave it, whatever reparenting does to it.
    const engine::Vector3 scale = visual->transform().localScale();
    visual->SetParent(container);
    visual->transform().SetLocalScale(scale);
  }
  // Needs every visual in place first, since the factor comes from their total width.
  if (container) FitVisuals(*container, content.visuals());
  layoutItr = kLayoutFrames;
}

// Shrinks a row that is too wide by one common factor and never enlarges one. Without spacing,
// three visuals 200 wide in a room of 450 give 450 / 600 = 0.75, so each ends 150 wide.
void ResultPanel::FitVisuals(engine::GameObject& container, const std::vector<engine::GameObject*>& visuals) {
  const auto* row = container.GetComponent<engine::HorizontalLayoutGroup>();
  float width = 0;
  int count = 0;
  for (const engine::GameObject* visual : visuals) {
    // Passes over visuals that SetContent could not place; the second loop must skip the same
    // ones.
    if (!visual || visual->parent() != &container) continue;
    // A mirrored visual has a negative x scale but takes up room all the same.
    width += visual->transform().rect().width * std::abs(visual->transform().localScale().x);
    ++count;
  }
  // There is one gap fewer than there are visuals: three with a spacing of 20 add 40.
  if (row && count > 1) width += row->spacing * static_cast<float>(count - 1);
  const float room = container.transform().rect().width;
  // A container without a width yet leaves the scales alone; a factor of 0 would make the visuals
  // vanish. Past this line the width is above 0, so the division holds.
  if (width <= room || room <= 0) return;
  const float f = room / width;
  for (engine::GameObject* visual : visuals) {
    if (!visual || visual->parent() != &container) continue;
    const engine::Vector3 s = visual->transform().localScale();
    visual->transform().SetLocalScale({s.x * f, s.y * f, s.z});
  }
}

void ResultPanel::InitButton(engine::Ref<engine::Button>& ref, std::string_view name, std::function<void()> action) {
  if (!ref) ref = Utils::GetChildComponentByName<engine::Button>(this, name);
  engine::Button* button = ref.get();
  if (!button) {
    engine::Debug::LogError("ResultPanel " + this->name() + " has no button " + std::string(name));
    return;
  }
  // Adds to the listeners already there, so a second call for the same button would run the action
  // twice per tap. It comes before the image is looked up, so a button without one still works.
  button->onClick.AddListener(std::move(action));
  auto* image = button->GetComponent<engine::Image>();
  if (!image) return;
  const std::string path = std::string(Paths::graphicsInterface) + "ResultPanel/" +
                           std::string(ToName(GameControl::CurrentGraphicAlternative())) + "/" + std::string(name);
  // Without a picture for the current graphic alternative the button keeps the template's sprite.
  if (std::optional<engine::Sprite> sprite = Utils::TryLoadSprite(path, std::nullopt)) image->sprite = *sprite;
}

void ResultPanel::Update() {
  Super::Update();
  // The panel's line is read once the bubble has said the finishing words.
  if (!lineToSpeak.empty()) {
    // Speech is handled ahead of the countdown's early return, because the bubble may need longer
    // than the layout frames. Without a bubble, only a voice still speaking holds the line back.
    const SpeechBubble* bubble = SpeechBubble::instance();
    if ((!bubble || bubble->curTransition == SpeechBubble::Transition::Done) && !AudioControl::isSpeaking()) {
      AudioControl::Speak(lineToSpeak);
      // The empty line marks it as spoken; otherwise it would start again as soon as the voice
      // fell silent.
      lineToSpeak.clear();
    }
  }
  // Counts down to 0 and stays there (rather than running negative for the screen's lifetime).
  if (layoutItr <= 0) return;
  --layoutItr;
  if (gameObject()->childCount() > 0) engine::LayoutRebuilder::MarkLayoutForRebuild(gameObject()->GetChild(0));
}

}  // namespace plateful
