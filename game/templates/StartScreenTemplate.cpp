#include "game/templates/StartScreenTemplate.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/localization/Language.h"
#include "game/screens/AlterableScreenImage.h"
#include "game/screens/ScreenSizeManager.h"
#include "game/screens/StartScreen.h"
#include "game/templates/ScreenTemplate.h"

namespace plateful {

using engine::UiFactory;
using engine::Vector2;

namespace {
// Layout at the reference resolution, in layout units from the bottom-left: the logo above the
// start button, both centred in the play area right of the mascot.
constexpr float kAreaWidth = ScreenSizeManager::referenceResolution.x - TemplateKit::kPlayAreaLeft;
constexpr float kCentreX = TemplateKit::kPlayAreaLeft + kAreaWidth / 2;
constexpr Vector2 kLogoAt{kCentreX, 700}, kLogoSize{1140, 380};
// Without the logo picture: a drawn plate above the name in text.
constexpr Vector2 kPlateAt{kCentreX, 790}, kPlateSize{200, 200};
constexpr engine::RectOffset kPlateRim{14, 14, 14, 14}, kPlateWell{30, 30, 30, 30};
constexpr Vector2 kTitleAt{kCentreX, 600}, kTitleSize{kAreaWidth - 80, 190};
constexpr float kTitleFontSize = 150;
// The button picture, or the drawn panel with a play icon left of the caption.
constexpr Vector2 kButtonAt{kCentreX, 330}, kButtonPictureSize{624, 264}, kButtonPanelSize{620, 230};
constexpr Vector2 kIconAt{120, 0}, kIconSize{150, 150};
constexpr engine::RectOffset kCaptionMargins{200, 30, 20, 20};
constexpr float kCaptionFontSize = 96, kCaptionMinSize = 48;
}  // namespace

std::unique_ptr<engine::GameObject> StartScreenTemplate::Build(const TemplateContext& ctx) {
  ScreenTemplate<StartScreen> t(ctx);
  engine::GameObject* screen = t.root();
  const std::string& folder = t.folder();
  const InterfaceArt::Palette& p = ctx.palette();

  // The logo picture carries the name; without it, a drawn plate above the name in text.
  bool logoLoaded = false;
  AlterableScreenImage* logo =
      TemplateKit::Picture("Logo", screen, folder, ctx, InterfaceArt::Circle(), p.accent, false, &logoLoaded);
  logo->raycastTarget = false;
  if (logoLoaded) {
    UiFactory::Place(logo->gameObject(), {0, 0}, {0, 0}, kLogoAt, kLogoSize);
  } else {
    UiFactory::Place(logo->gameObject(), {0, 0}, {0, 0}, kPlateAt, kPlateSize);
    engine::Image* plate = UiFactory::CreateImage("Plate", logo->gameObject(), engine::Color::White());
    plate->sprite = InterfaceArt::Circle();
    plate->raycastTarget = false;
    TemplateKit::Stretch(plate->gameObject(), kPlateRim);
    engine::Image* well = UiFactory::CreateImage("PlateWell", plate->gameObject(), p.backgroundBand);
    well->sprite = InterfaceArt::Circle();
    well->raycastTarget = false;
    TemplateKit::Stretch(well->gameObject(), kPlateWell);
    engine::Text* title = TemplateKit::Label("Title", screen, "Plateful", kTitleFontSize, p.ink, true);
    title->alignment = engine::TextAlign::Center;
    title->verticalAlignment = engine::VerticalAlign::Middle;
    UiFactory::Place(title->gameObject(), {0, 0}, {0, 0}, kTitleAt, kTitleSize);
  }

  // The button picture is a big play sign; without it, a panel with a play icon and the caption.
  bool buttonLoaded = false;
  AlterableScreenImage* panel =
      TemplateKit::Picture("ButtonStart", screen, folder, ctx, InterfaceArt::Panel(), p.button, true, &buttonLoaded);
  auto* button = panel->gameObject()->AddComponent<engine::Button>();
  button->targetGraphic = panel;
  if (buttonLoaded) {
    panel->type = engine::ImageType::Simple;
    panel->preserveAspect = true;
    UiFactory::Place(panel->gameObject(), {0, 0}, {0, 0}, kButtonAt, kButtonPictureSize);
  } else {
    UiFactory::Place(panel->gameObject(), {0, 0}, {0, 0}, kButtonAt, kButtonPanelSize);
    engine::Image* icon = UiFactory::CreateImage("IconStart", panel->gameObject(), p.inkOnButton);
    icon->sprite = InterfaceArt::PlayIcon();
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    UiFactory::Place(icon->gameObject(), {0, 0.5f}, {0, 0.5f}, kIconAt, kIconSize);
    engine::Text* caption =
        TemplateKit::Label("Caption", panel->gameObject(), "", kCaptionFontSize, p.inkOnButton, true);
    caption->alignment = engine::TextAlign::Center;
    caption->verticalAlignment = engine::VerticalAlign::Middle;
    caption->bestFit = true;
    caption->minSize = kCaptionMinSize;
    TemplateKit::Stretch(caption->gameObject(), kCaptionMargins);
    t.screen()->startCaption = caption;
  }
  return t.Finish();
}

}  // namespace plateful
