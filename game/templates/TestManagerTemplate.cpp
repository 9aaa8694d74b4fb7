/*
 * Builds the test menu as a detached tree and hands its parts to the TestManager component on the
 * root: the player id text, the column for the entries, one button and one switch as patterns, and
 * the close button. The column is left empty here, and the patterns wait in an inactive holder
 * beside it. The component's references point into the tree, so they are good only as long as the
 * returned root lives.
 */
#include "game/templates/TestManagerTemplate.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/screens/TestManager.h"
#include "game/templates/PanelParts.h"

namespace plateful {

using engine::UiFactory;

namespace {
// Layout at the reference resolution, in layout units: the card with its header, the player id
// large below it (read aloud to a researcher's list), the column of entries and the close
// button in its top right corner.
constexpr engine::Vector2 kCardSize{1200, 1040};
// The header and the id are anchored across the card's top, so a negative width is taken off the
// card's: 1200 − 300 = 900 for the header.
constexpr engine::Vector2 kHeaderAt{0, -40}, kHeaderSize{-300, 80};
constexpr float kHeaderFontSize = 56;
// The id reaches from 130 to 250 below the card's top; the entries start at 275, which leaves a
// gap of 25.
constexpr engine::Vector2 kPlayerIdAt{0, -130}, kPlayerIdSize{-120, 120};
constexpr float kPlayerIdFontSize = 96;
// Left, right, top, bottom: on the 1200 x 1040 card this leaves 1020 x 725. At 94 units each with
// gaps of 12, six entries take 624, while seven would need 730.
constexpr engine::RectOffset kContentArea{90, 90, 275, 40};
constexpr float kEntrySpacing = 12;
constexpr engine::Vector2 kEntrySize{900, 94};
constexpr float kEntryFontSize = 46;
// A switch's box, big, with its label right of it.
constexpr engine::Vector2 kBoxAt{50, 0}, kBoxSize{80, 80};
// The box spans x = 10 to 90 (centre 50, width 80), so the label begins 20 to its right; the check
// mark is 80 − 2 x 14 = 52 square.
constexpr engine::RectOffset kCheckMargins{14, 14, 14, 14}, kLabelMargins{110, 0, 0, 0};
constexpr engine::Vector2 kCloseAt{-30, -30}, kCloseSize{150, 150};
}  // namespace

std::unique_ptr<engine::GameObject> TestManagerTemplate::Build(const TemplateContext& ctx) {
  auto root = PanelParts::ModalRoot("TestManager");
  auto* menu = root->AddComponent<TestManager>();
  const InterfaceArt::Palette& p = ctx.palette();
  const std::string folder = TemplateKit::InterfaceFolder("Dialogs");
  engine::GameObject* card = PanelParts::Card(root.get(), folder, ctx, kCardSize)->gameObject();
  engine::Text* header = TemplateKit::Label("Header", card, "Test menu", kHeaderFontSize, p.ink, true);
  UiFactory::Place(header->gameObject(), {0, 1}, {1, 1}, kHeaderAt, kHeaderSize, {0.5f, 1});
  header->alignment = engine::TextAlign::Center;
  engine::Text* playerId = TemplateKit::Label("PlayerIdText", card, "", kPlayerIdFontSize, p.ink, true);
  UiFactory::Place(playerId->gameObject(), {0, 1}, {1, 1}, kPlayerIdAt, kPlayerIdSize, {0.5f, 1});
  playerId->alignment = engine::TextAlign::Center;
  menu->playerIdText = playerId;

  engine::GameObject* content = UiFactory::CreateObject("Content", card);
  TemplateKit::Stretch(content, kContentArea);
  auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
  column->spacing = kEntrySpacing;
  // The column sets the entries' widths, so they fill its 1020 units and do not keep the 900 of
  // kEntrySize.
  column->childControlWidth = true;
  column->childForceExpandWidth = true;
  menu->contentPanel = content;

  engine::GameObject* templates = UiFactory::CreateObject("Templates", card);
  // Keeps the patterns from being shown or pressed while the component can still reach them.
  templates->SetActive(false);
  engine::Button* button = UiFactory::CreateButton("ButtonTemplate", templates, "", InterfaceArt::Panel(), p.button);
  button->gameObject()->transform().SetSizeDelta(kEntrySize);
  // `true` includes inactive objects in the search; the holder is switched off, so the caption
  // could be passed over without it. If there is no text, only the styling is skipped.
  if (auto* caption = button->gameObject()->GetComponentInChildren<engine::Text>(true)) {
    caption->fontSize = kEntryFontSize;
    caption->bold = true;
    caption->SetColor(p.inkOnButton);
  }
  engine::Toggle* toggle = UiFactory::CreateToggle("ToggleTemplate", templates, "", InterfaceArt::Panel(), false);
  toggle->gameObject()->transform().SetSizeDelta(kEntrySize);
  menu->buttonTemplate = button;
  menu->toggleTemplate = toggle;
  if (auto* label = toggle->gameObject()->GetComponentInChildren<engine::Text>(true)) {
    label->fontSize = kEntryFontSize;
    label->SetColor(p.ink);
    TemplateKit::Stretch(label->gameObject(), kLabelMargins);
  }
  // A big box in the art set's colours, visible on a white card.
  if (engine::Graphic* box = toggle->targetGraphic.get()) {
    UiFactory::Place(box->gameObject(), {0, 0.5f}, {0, 0.5f}, kBoxAt, kBoxSize);
    box->SetColor(p.buttonLocked);
    if (engine::Graphic* check = toggle->graphic.get()) {
      check->SetColor(p.accent);
      TemplateKit::Stretch(check->gameObject(), kCheckMargins);
    }
  }

  // The close picture is taken from the SettingsPanel folder, while the card uses Dialogs, so a
  // change to that picture shows here as well.
  engine::Button* close =
      PanelParts::PictureButton("ButtonClose", card, TemplateKit::InterfaceFolder("SettingsPanel"), "ButtonClose", ctx,
                                InterfaceArt::CloseIcon(), p.buttonLocked, kCloseSize);
  // Anchor and pivot are both the top right corner, so the offset is the gap of 30 between the
  // button's corner and the card's.
  UiFactory::Place(close->gameObject(), {1, 1}, {1, 1}, kCloseAt, kCloseSize, {1, 1});
  menu->btnClose = close;
  return root;
}

}  // namespace plateful
