/*
 * Builds the long-text confirm dialog as a detached tree and wires its component to the parts.
 * ConfirmDialogTemplate supplies the card with its two buttons, a scroll view is laid into that
 * card, and the text goes into the view's content. A LumoScroll on the view receives the view
 * itself and the two push buttons. The dialog and the LumoScroll hold plain pointers into the
 * tree, which the returned root owns.
 */
#include "game/templates/ScrollConfirmDialogTemplate.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/screens/ScrollConfirmDialog.h"
#include "game/templates/ConfirmDialogTemplate.h"
#include "game/templates/PanelParts.h"
#include "game/widgets/LumoScroll.h"

namespace plateful {

using engine::UiFactory;

namespace {
// Layout at the reference resolution, in layout units: the confirm dialog's card made taller,
// the scrolling text in the area above the buttons.
constexpr float kCardHeight = 900;
// The text's right margin holds the push buttons that show there is more above or below.
constexpr engine::RectOffset kScrollArea{60, 200, 50, 220};
constexpr engine::Vector2 kScrollButtonSize{120, 120};
// The push buttons start this far right of the text area: 12 + 120 = 132 units, which leaves 68 of
// the 200-unit right margin free.
constexpr float kScrollButtonGap = 12;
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
  // The label's parent is the view's content, not the view, so the text moves when the content
  // scrolls.
  engine::Text* info = TemplateKit::Label("InfoText", scroll->content.get(), "", kInfoFontSize, ctx.palette().ink);
  info->alignment = engine::TextAlign::Left;
  dialog->infoText = info;
  auto* lumo = scroll->gameObject()->AddComponent<LumoScroll>();
  lumo->scroll = scroll;
  // The push buttons' pictures come from the MenuMiniGame folder, not from one named after this
  // dialog.
  const std::string folder = TemplateKit::InterfaceFolder("MenuMiniGame");
  for (bool up : {true, false}) {
    engine::Button* b = PanelParts::PictureButton(up ? "ButtonUp" : "ButtonDown", scroll->gameObject(), folder,
                                                  up ? "ButtonUp" : "ButtonDown", ctx, InterfaceArt::ArrowIcon(up),
                                                  ctx.palette().accent, kScrollButtonSize);
    // Anchor and pivot share the same height, so the up button's top edge lines up with the view's
    // top and the down button's bottom edge with its bottom. A pivot x of 0 on an anchor x of 1
    // puts both outside the view.
    UiFactory::Place(b->gameObject(), {1, up ? 1.0f : 0.0f}, {1, up ? 1.0f : 0.0f}, {kScrollButtonGap, 0},
                     kScrollButtonSize, {0, up ? 1.0f : 0.0f});
    (up ? lumo->btnUp : lumo->btnDn) = b;
  }
  return root;
}

}  // namespace plateful
