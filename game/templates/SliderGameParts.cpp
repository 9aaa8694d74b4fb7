/*
 * Builds the slider and the next button straight into a screen the caller already has. Slider
 * takes the engine's stock slider, recolours it, enlarges its handle, and adds a mark or keeps the
 * fill according to the track kind; the widget's visuals are refreshed once all sizes are set, and
 * only then is the LumoSlider added. NextButton makes an icon button with an empty caption hanging
 * below it. Both return plain pointers to components that the screen's tree owns.
 */
#include "game/templates/SliderGameParts.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/minigames/FoodSliderGame.h"
#include "game/minigames/LumoSlider.h"

namespace plateful {

using engine::UiFactory;
using engine::Vector2;

namespace {
// Radii and the diameter are passed to the functions that make the sprites; the sizes on screen
// come from the layout values.
constexpr int kTrackRadius = 40;
constexpr int kHandleDiameter = 160;
constexpr Vector2 kHandleShadowOffset{0, -6};
constexpr float kCaptionHeight = 70;
constexpr int kMarkRadius = 6;
constexpr float kMarkWidth = 14, kMarkOverhang = 30;
}  // namespace

LumoSlider* SliderGameParts::Slider(engine::GameObject* screen, Vector2 centre, Vector2 trackSize,
                                    engine::SliderDirection direction, Track track, const TemplateContext& ctx) {
  const InterfaceArt::Palette& p = ctx.palette();
  engine::Slider* slider =
      UiFactory::CreateSlider("Slider", screen, direction, UiFactory::RoundedPanelSprite(kTrackRadius));
  engine::GameObject* o = slider->gameObject();
  UiFactory::Place(o, {0, 0}, {0, 0}, centre, trackSize);
  if (auto* background = o->GetComponent<engine::Image>()) background->SetColor(p.buttonLocked);
  if (engine::GameObject* fill = slider->fillRect.get()) {
    if (auto* image = fill->GetComponent<engine::Image>()) {
      image->SetColor(p.accent);
      // A bar growing from one end would misread a balance whose zero is in the middle, so only
      // its image is switched off there; the fill object stays part of the slider.
      image->SetEnabled(track == Track::Filled);
    }
  }
  if (track == Track::MiddleMark) {
    // The mark lies across the track and is longer than the track is thick: on a 900 × 60
    // horizontal track it is 14 wide and 60 + 30 = 90 high. A vertical track swaps the two.
    engine::Image* mark = UiFactory::CreateImage("MiddleMark", o, p.ink);
    mark->sprite = UiFactory::RoundedPanelSprite(kMarkRadius);
    mark->type = engine::ImageType::Sliced;
    mark->raycastTarget = false;
    const bool horizontal = slider->isHorizontal();
    UiFactory::Place(mark->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                     horizontal ? Vector2{kMarkWidth, trackSize.y + kMarkOverhang}
                                : Vector2{trackSize.x + kMarkOverhang, kMarkWidth});
    // Beneath the handle.
    mark->gameObject()->SetSiblingIndex(1);
  }
  if (engine::GameObject* handle = slider->handleRect.get()) {
    // The handle reaches beyond the track on both sides, so a finger finds it easily; the slide
    // area keeps it inside the track's ends.
    const bool horizontal = slider->isHorizontal();
    // The size delta is added to the track's own thickness on this axis, so the track is
    // subtracted first: for a 60-unit track the delta is 150 - 60 = 90, and the handle ends up 150
    // thick. Along the track the length is used as it is.
    const float across = kHandleThickness - (horizontal ? trackSize.y : trackSize.x);
    handle->transform().SetSizeDelta(horizontal ? Vector2{kHandleLength, across} : Vector2{across, kHandleLength});
    if (engine::GameObject* area = handle->parent()) {
      // Half a handle at each end: on a 900-unit track the slide area is 780 long, the handle's
      // centre runs from 60 to 840, and its edges just meet the track's ends.
      const float inset = kHandleLength / 2;
      UiFactory::Stretch(area, horizontal ? inset : 0, horizontal ? inset : 0, horizontal ? 0 : inset,
                         horizontal ? 0 : inset);
    }
    if (auto* image = handle->GetComponent<engine::Image>()) {
      image->sprite = UiFactory::CircleSprite(kHandleDiameter);
      // The handle's rectangle is not square, 120 by 150, so without this the circle would be
      // stretched into an oval.
      image->preserveAspect = true;
      image->SetColor(p.button);
      auto* shadow = handle->AddComponent<engine::Shadow>();
      shadow->effectColor = engine::Color(0.1f, 0.1f, 0.2f, 0.3f);
      shadow->effectDistance = kHandleShadowOffset;
    }
  }
  // Must follow the changes to the handle and its slide area, so that the handle is placed by the
  // new sizes.
  slider->UpdateVisuals();
  return o->AddComponent<LumoSlider>();
}

engine::Button* SliderGameParts::NextButton(engine::GameObject* screen, Vector2 centre, const std::string& folder,
                                            const TemplateContext& ctx) {
  const InterfaceArt::Palette& p = ctx.palette();
  // The object's name comes from FoodSliderGame's own constant, so the two cannot drift apart.
  engine::Button* button = TemplateKit::IconButton(std::string(FoodSliderGame::btnNextName), screen, folder, ctx,
                                                   InterfaceArt::PlayIcon(), p.button);
  UiFactory::Place(button->gameObject(), {0, 0}, {0, 0}, centre, kButtonSize);
  // The caption adds to the button's height on screen: with the centre at y 190, the 138-unit
  // button ends at 121 and the 70-unit caption below it reaches down to 51. Keep that room when
  // placing the button.
  engine::Text* caption = TemplateKit::Label("Caption", button->gameObject(), "", kCaptionFontSize, p.ink, true);
  caption->alignment = engine::TextAlign::Center;
  // Under the picture, as wide as it.
  UiFactory::Place(caption->gameObject(), {0, 0}, {1, 0}, {0, 0}, {0, kCaptionHeight}, {0.5f, 1});
  return button;
}

}  // namespace plateful
