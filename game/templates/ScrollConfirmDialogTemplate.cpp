#include "game/templates/ScrollConfirmDialogTemplate.h"

#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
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
  engine::ScrollRect* scroll = TemplateKit::TextScroll("Scroll", card.card, kTextPadding);
  TemplateKit::Stretch(scroll->gameObject(), kScrollArea);
  engine::Text* info = TemplateKit::Label("InfoText", scroll->content.get(), "", kInfoFontSize, ctx.palette().ink);
  info->alignment = engine::TextAlign::Left;
  dialog->infoText = info;
  return root;
}

}  // namespace plateful
