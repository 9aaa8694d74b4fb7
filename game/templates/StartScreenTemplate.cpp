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

std::unique_ptr<engine::GameObject> StartScreenTemplate::Build(const TemplateContext& ctx) {
  ScreenTemplate<StartScreen> t(ctx);
  engine::GameObject* screen = t.root();
  const std::string& folder = t.folder();
  const InterfaceArt::Palette& p = ctx.palette();

  const float areaWidth = ScreenSizeManager::referenceResolution.x - TemplateKit::kPlayAreaLeft;
  const float centreX = TemplateKit::kPlayAreaLeft + areaWidth / 2;
  // The logo picture carries the name; without it, a drawn plate above the name in text.
  bool logoLoaded = false;
  AlterableScreenImage* logo =
      TemplateKit::Picture("Logo", screen, folder, ctx, InterfaceArt::Circle(), p.accent, false, &logoLoaded);
  logo->raycastTarget = false;
  if (logoLoaded) {
    UiFactory::Place(logo->gameObject(), {0, 0}, {0, 0}, {centreX, 700}, {1140, 380});
  } else {
    UiFactory::Place(logo->gameObject(), {0, 0}, {0, 0}, {centreX, 790}, {200, 200});
    engine::Image* plate = UiFactory::CreateImage("Plate", logo->gameObject(), engine::Color::White());
    plate->sprite = InterfaceArt::Circle();
    plate->raycastTarget = false;
    UiFactory::Stretch(plate->gameObject(), 14, 14, 14, 14);
    engine::Image* well = UiFactory::CreateImage("PlateWell", plate->gameObject(), p.backgroundBand);
    well->sprite = InterfaceArt::Circle();
    well->raycastTarget = false;
    UiFactory::Stretch(well->gameObject(), 30, 30, 30, 30);
    engine::Text* title = TemplateKit::Label("Title", screen, "Plateful", 150, p.ink, true);
    title->alignment = engine::TextAlign::Center;
    title->verticalAlignment = engine::VerticalAlign::Middle;
    UiFactory::Place(title->gameObject(), {0, 0}, {0, 0}, {centreX, 600}, {areaWidth - 80, 190});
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
    UiFactory::Place(panel->gameObject(), {0, 0}, {0, 0}, {centreX, 330}, {624, 264});
  } else {
    UiFactory::Place(panel->gameObject(), {0, 0}, {0, 0}, {centreX, 330}, {620, 230});
    engine::Image* icon = UiFactory::CreateImage("IconStart", panel->gameObject(), p.inkOnButton);
    icon->sprite = InterfaceArt::PlayIcon();
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    UiFactory::Place(icon->gameObject(), {0, 0.5f}, {0, 0.5f}, {120, 0}, {150, 150});
    engine::Text* caption =
        TemplateKit::Label("Caption", panel->gameObject(), "", 96, p.inkOnButton, true);
    caption->alignment = engine::TextAlign::Center;
    caption->verticalAlignment = engine::VerticalAlign::Middle;
    caption->bestFit = true;
    caption->minSize = 48;
    UiFactory::Stretch(caption->gameObject(), 200, 30, 20, 20);
    t.screen()->startCaption = caption;
  }
  return t.Finish();
}

}  // namespace plateful
