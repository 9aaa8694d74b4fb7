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
// Layout at the reference resolution, in layout units: the card is centred in the play area right
// of the heart and the bubble, and under the top bar; it grows from its centre with its column of
// stars, content, info line and buttons.
constexpr float kScreenWidth = ScreenSizeManager::referenceResolution.x;
constexpr engine::Vector2 kCardCentre{(TemplateKit::kPlayAreaLeft + kScreenWidth) / 2 - kScreenWidth / 2,
                                      -TemplateKit::kTopBarHeight / 2};
constexpr engine::Vector2 kCardSize{ResultPanelTemplate::kCardWidth, 700};
constexpr float kCardSide = 80;
constexpr engine::RectOffset kCardPadding{kCardSide, kCardSide, 44, 48};
constexpr float kColumnSpacing = 22;
constexpr float kTextWidth = ResultPanelTemplate::kCardWidth - 2 * kCardSide;
constexpr engine::Vector2 kStarsSize{560, 120};
// Visual content in a row, each object at its own size; the text content instead of it.
constexpr float kContentHeight = 120, kContentSpacing = 24;
constexpr float kContentTextHeight = 110, kContentFontSize = 72;
constexpr float kInfoHeight = 70, kInfoFontSize = 48;
constexpr engine::Vector2 kButtonSize{180, 180};
constexpr float kButtonSpacing = 160;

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

  const std::string folder = TemplateKit::InterfaceFolder("ResultPanel");
  engine::Image* card = PanelParts::Card(root.get(), folder, ctx, kCardSize);
  UiFactory::Place(card->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, kCardCentre, kCardSize);
  auto* column = card->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  column->padding = kCardPadding;
  column->spacing = kColumnSpacing;
  column->childAlignment = engine::TextAnchor::UpperCenter;
  card->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;

  engine::Image* stars = UiFactory::CreateImage("Stars", card->gameObject(), engine::Color::White());
  stars->preserveAspect = true;
  stars->raycastTarget = false;
  stars->gameObject()->transform().SetSizeDelta(kStarsSize);
  stars->gameObject()->AddComponent<ResultStarsDisplay>();

  engine::GameObject* container = UiFactory::CreateObject("ContentContainer", card->gameObject());
  container->transform().SetSizeDelta({kTextWidth, kContentHeight});
  auto* row = container->AddComponent<engine::HorizontalLayoutGroup>();
  row->childAlignment = engine::TextAnchor::MiddleCenter;
  row->spacing = kContentSpacing;
  // Visual content is often shown scaled down (the activity planner's days, the master chef's
  // plates): it takes up the room it is drawn in.
  row->childScaleWidth = true;
  row->childScaleHeight = true;
  container->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;
  panel->contentContainer = container;
  engine::Text* content = CentredText("ContentText", container, kContentFontSize, true, ctx);
  content->gameObject()->transform().SetSizeDelta({kTextWidth, kContentTextHeight});
  content->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;

  engine::Text* info = CentredText("InfoText", card->gameObject(), kInfoFontSize, false, ctx);
  info->gameObject()->transform().SetSizeDelta({kTextWidth, kInfoHeight});
  info->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;
  panel->infoText = info;

  engine::GameObject* buttons = UiFactory::CreateObject("Buttons", card->gameObject());
  buttons->transform().SetSizeDelta({2 * kButtonSize.x + kButtonSpacing, kButtonSize.y});
  auto* buttonRow = buttons->AddComponent<engine::HorizontalLayoutGroup>();
  buttonRow->spacing = kButtonSpacing;
  buttonRow->childAlignment = engine::TextAnchor::MiddleCenter;
  const InterfaceArt::Palette& p = ctx.palette();
  panel->btnReplay = PanelParts::PictureButton("ButtonReplay", buttons, folder, "ButtonReplay", ctx,
                                               InterfaceArt::ArrowIcon(true), p.accent, kButtonSize);
  panel->btnHome = PanelParts::PictureButton("ButtonHome", buttons, folder, "ButtonHome", ctx, InterfaceArt::PlayIcon(),
                                             p.button, kButtonSize);
  return root;
}

}  // namespace plateful
