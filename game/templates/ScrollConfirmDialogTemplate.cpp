#include "game/templates/ScrollConfirmDialogTemplate.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/screens/ScrollConfirmDialog.h"
#include "game/templates/ConfirmDialogTemplate.h"
#include "game/templates/PanelParts.h"

namespace plateful {

using engine::UiFactory;

namespace {
// Layout at the reference resolution, in layout units: the confirm dialog's card made taller,
// the scrolling text in the area above the buttons.
constexpr float kCardHeight = 900;
constexpr engine::RectOffset kScrollArea{60, 60, 50, 220};
constexpr engine::RectOffset kTextPadding{10, 10, 10, 10};
constexpr float kInfoFontSize = 44;
}  // namespace

std::unique_ptr<engine::GameObject> ScrollConfirmDialogTemplate::Build(const TemplateContext& ctx) {
  auto root = PanelParts::ModalRoot("ScrollConfirmDialog");
  auto* dialog = root->AddComponent<ScrollConfirmDialog>();
  const ConfirmDialogTemplate::Card card = ConfirmDialogTemplate::CardWithButtons(root.get(), ctx, kCardHeight);
  dialog->btnOk = card.ok;
  dialog->btnCancel = card.cancel;
  engine::ScrollRect* scroll = UiFactory::CreateScrollView("Scroll", card.card, InterfaceArt::Panel());
  scroll->GetComponent<engine::Image>()->SetColor(engine::Color(1, 1, 1, 0));
  TemplateKit::Stretch(scroll->gameObject(), kScrollArea);
  engine::GameObject* content = scroll->content.get();
  auto* list = content->AddComponent<engine::VerticalLayoutGroup>();
  list->padding = kTextPadding;
  list->childControlWidth = true;
  list->childControlHeight = true;
  list->childForceExpandWidth = true;
  content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;
  engine::Text* info = TemplateKit::Label("InfoText", content, "", kInfoFontSize, ctx.palette().ink);
  info->alignment = engine::TextAlign::Left;
  dialog->infoText = info;
  return root;
}

}  // namespace plateful
