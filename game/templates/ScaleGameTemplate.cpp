#include "game/templates/ScaleGameTemplate.h"

#include <string>

#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/minigames/scalegame/Scale.h"
#include "game/minigames/scalegame/ScaleBalance.h"
#include "game/minigames/scalegame/ScaleTray.h"
#include "game/screens/AlterableScreenImage.h"
#include "game/templates/SliderGameParts.h"
#include "game/templates/SortingZoneParts.h"

namespace plateful {

using engine::UiFactory;
using engine::Vector2;

namespace {
// Layout at the reference resolution, in layout units from the bottom-left. The stand's pivot
// (the knob near its top) carries the beam; the trays stand on the beam's ends, far enough
// apart for two foods and low enough that a raised tray stays clear of the top bar.
constexpr float kCentreX = 1180;
constexpr Vector2 kStandSize{256, 448};
constexpr float kStandBottom = 170;
constexpr float kKnobFromTop = 50;
constexpr Vector2 kBeamSize{1000, 64};
constexpr float kTrayOffset = 390;
constexpr Vector2 kTraySize{380, 147};
// The food stands in the bowl: its centre this high above the tray's bottom, at this scale of
// its built 220 units.
constexpr float kFoodAboveTray = 125;
constexpr float kFoodScale = 0.8f;
constexpr Vector2 kLabelSize{380, 60};
constexpr float kLabelFontSize = 44;
constexpr Vector2 kSliderAt{kCentreX, 80};
constexpr Vector2 kSliderTrack{900, 60};
constexpr Vector2 kButtonAt{1790, 190};  // its caption under it stays on screen

ScaleTray* Tray(const std::string& name, engine::GameObject* beam, float x, const std::string& folder,
                const TemplateContext& ctx) {
  engine::GameObject* o = UiFactory::CreateObject(name, beam);
  UiFactory::Place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, kBeamSize.y / 2 - 12}, kTraySize, {0.5f, 0});
  AlterableScreenImage* picture =
      TemplateKit::Picture("Tray", o, folder, ctx, InterfaceArt::Panel(), ctx.palette().backgroundBand);
  picture->raycastTarget = false;
  UiFactory::Stretch(picture->gameObject());
  engine::GameObject* container = UiFactory::CreateObject(std::string(ScaleTray::containerName), o);
  UiFactory::Place(container, {0.5f, 0}, {0.5f, 0}, {0, kFoodAboveTray}, {10, 10});
  container->transform().SetLocalScale({kFoodScale, kFoodScale, 1});
  engine::Text* label = TemplateKit::Label("Label", o, "", kLabelFontSize, ctx.palette().ink, true);
  label->alignment = engine::TextAlign::Center;
  UiFactory::Place(label->gameObject(), {0.5f, 0}, {0.5f, 0}, {0, -8}, kLabelSize, {0.5f, 1});
  return o->AddComponent<ScaleTray>();
}
}  // namespace

void ScaleGameTemplate::Dress(engine::GameObject* screen, const std::string& folder, const TemplateContext& ctx) {
  const InterfaceArt::Palette& p = ctx.palette();
  engine::GameObject* scaleObject = UiFactory::CreateObject("Scale", screen);
  UiFactory::Stretch(scaleObject);
  auto* scale = scaleObject->AddComponent<Scale>();
  scale->maxRot = kMaxRot;

  const float knobY = kStandBottom + kStandSize.y - kKnobFromTop;
  AlterableScreenImage* beam = TemplateKit::Picture("Beam", scaleObject, folder, ctx, InterfaceArt::Panel(), p.accent,
                                                    /*sliced=*/true);
  beam->raycastTarget = false;
  UiFactory::Place(beam->gameObject(), {0, 0}, {0, 0}, {kCentreX, knobY}, kBeamSize);
  beam->gameObject()->AddComponent<ScaleBalance>();
  Tray("LeftTray", beam->gameObject(), -kTrayOffset, folder, ctx);
  Tray("RightTray", beam->gameObject(), kTrayOffset, folder, ctx);

  // After the beam, so that the stand's knob covers the beam's middle like a pivot.
  AlterableScreenImage* stand =
      TemplateKit::Picture("Stand", scaleObject, folder, ctx, InterfaceArt::Panel(), p.button);
  stand->raycastTarget = false;
  UiFactory::Place(stand->gameObject(), {0, 0}, {0, 0}, {kCentreX, kStandBottom}, kStandSize, {0.5f, 0});

  SliderGameParts::Slider(screen, kSliderAt, kSliderTrack, engine::SliderDirection::LeftToRight,
                          SliderGameParts::Track::MiddleMark, ctx);
  SliderGameParts::NextButton(screen, kButtonAt, folder, ctx);

  SortingZoneParts::Container(screen);
}

}  // namespace plateful
