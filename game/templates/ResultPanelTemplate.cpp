#include "game/templates/ResultPanelTemplate.h"

#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/minigames/ResultPanel.h"
#include "game/minigames/ResultStarsDisplay.h"
#include "game/screens/ScreenSizeManager.h"
#include "game/templates/PanelParts.h"

namespace plateful {

using engine::UiFactory;

namespace {
constexpr float kTextWidth = ResultPanelTemplate::kCardWidth - 2 * 80;
constexpr engine::Vector2 kButtonSize{180, 180};

engine::Text* CentredText(const std::string& name, engine::GameObject* parent, float size, bool bold,
                          const TemplateContext& ctx) {
  engine::Text* t = TemplateKit::Label(name, parent, "", size, ctx.palette().ink, bold);
  t->alignment = engine::TextAlign::Center;
  t->verticalAlignment = engine::VerticalAlign::Middle;
  return t;
}
}  // namespace

std::unique_ptr<engine::GameObject> ResultPanelTemplate::Build(const TemplateContext& ctx) {
  auto root = engine::GameObject::CreateDetached("ResultPanel");
  UiFactory::Stretch(root.get());
  // The dimming cover is the root's own image: the card has to be the root's first child.
  auto* dim = root->AddComponent<engine::Image>();
  dim->SetColor(PanelParts::BackdropColor());
  auto* panel = root->AddComponent<ResultPanel>();

  // Centred in the play area right of the heart and the bubble, and under the top bar; the
  // card grows from its centre with its content.
  const float screenWidth = ScreenSizeManager::referenceResolution.x;
  const engine::Vector2 centre{(TemplateKit::kPlayAreaLeft + screenWidth) / 2 - screenWidth / 2,
                               -TemplateKit::kTopBarHeight / 2};
  const std::string folder = TemplateKit::InterfaceFolder("ResultPanel");
  engine::Image* card = PanelParts::Card(root.get(), folder, ctx, {kCardWidth, 700});
  UiFactory::Place(card->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, centre, {kCardWidth, 700});
  auto* column = card->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  column->padding = {80, 80, 44, 48};
  column->spacing = 22;
  column->childAlignment = engine::TextAnchor::UpperCenter;
  card->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;

  engine::Image* stars = UiFactory::CreateImage("Stars", card->gameObject(), engine::Color::White());
  stars->preserveAspect = true;
  stars->raycastTarget = false;
  stars->gameObject()->transform().SetSizeDelta({560, 120});
  stars->gameObject()->AddComponent<ResultStarsDisplay>();

  // Visual content is laid out in a row, each object at its own size.
  engine::GameObject* container = UiFactory::CreateObject("ContentContainer", card->gameObject());
  container->transform().SetSizeDelta({kTextWidth, 120});
  auto* row = container->AddComponent<engine::HorizontalLayoutGroup>();
  row->childAlignment = engine::TextAnchor::MiddleCenter;
  row->spacing = 24;
  container->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;
  panel->contentContainer = container;
  engine::Text* content = CentredText("ContentText", container, 72, true, ctx);
  content->gameObject()->transform().SetSizeDelta({kTextWidth, 110});
  content->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;

  engine::Text* info = CentredText("InfoText", card->gameObject(), 48, false, ctx);
  info->gameObject()->transform().SetSizeDelta({kTextWidth, 70});
  info->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;
  panel->infoText = info;

  engine::GameObject* buttons = UiFactory::CreateObject("Buttons", card->gameObject());
  buttons->transform().SetSizeDelta({2 * kButtonSize.x + 160, kButtonSize.y});
  auto* buttonRow = buttons->AddComponent<engine::HorizontalLayoutGroup>();
  buttonRow->spacing = 160;
  buttonRow->childAlignment = engine::TextAnchor::MiddleCenter;
  const InterfaceArt::Palette& p = ctx.palette();
  panel->btnReplay = PanelParts::PictureButton("ButtonReplay", buttons, folder, "ButtonReplay", ctx,
                                               InterfaceArt::ArrowIcon(true), p.accent, kButtonSize);
  panel->btnHome = PanelParts::PictureButton("ButtonHome", buttons, folder, "ButtonHome", ctx, InterfaceArt::PlayIcon(),
                                             p.button, kButtonSize);
  return root;
}

}  // namespace plateful
