#include "game/templates/SugarRushTemplate.h"

#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/minigames/sugarrush/SugarRush.h"
#include "game/templates/ScreenTemplate.h"
#include "game/templates/SliderGameParts.h"
#include "game/templates/SortingZoneParts.h"

namespace plateful {

using engine::UiFactory;
using engine::Vector2;

namespace {
// Layout at the reference resolution, in layout units from the bottom-left. The food (220 units
// as built) is shown 2.5 times as large, left in the play area; the slider stands to its right.
constexpr Vector2 kDisplayAt{1060, 580};
constexpr float kDisplayScale = 2.5f;
// The overlay is 100 units square, so the fillers' heights −100 (empty) to 0 (full) span it; it
// is scaled to cover the food's 220 units.
constexpr float kOverlaySize = 100;
constexpr float kOverlayScale = 220 / kOverlaySize;
constexpr Vector2 kTextAt{1060, 170};
constexpr Vector2 kTextSize{600, 150};
constexpr float kTextFontSize = 120;
constexpr Vector2 kSliderAt{1560, 560};
constexpr Vector2 kSliderTrack{70, 700};
constexpr Vector2 kButtonAt{1770, 170};

// Sugar shown as a heap of little cubes: a white picture with soft seams, tinted per filler.
std::shared_ptr<engine::Texture> CubesTexture() {
  constexpr int kSize = 128, kCube = 16;
  auto texture = std::make_shared<engine::Texture>(kSize, kSize, engine::Rgba8{255, 255, 255, 255});
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Every other row of cubes is shifted by half a cube, like a wall of bricks.
      const int shifted = (y / kCube) % 2 == 0 ? x : x + kCube / 2;
      const bool seam = y % kCube == 0 || shifted % kCube == 0;
      const bool shine = y % kCube == 2 && shifted % kCube > 2 && shifted % kCube < 8;
      const uint8_t v = seam ? 205 : shine ? 255 : 240;
      texture->SetPixel(x, y, {v, v, v, 255});
    }
  }
  return texture;
}

void Filler(const std::string& name, engine::GameObject* overlay, const std::shared_ptr<engine::Texture>& cubes,
            engine::Color tint) {
  engine::GameObject* o = UiFactory::CreateObject(name, overlay);
  UiFactory::Place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -kOverlaySize}, {kOverlaySize, kOverlaySize});
  auto* filler = o->AddComponent<engine::RawImage>();
  filler->texture = cubes;
  filler->SetColor(tint);
  filler->raycastTarget = false;
}
}  // namespace

std::unique_ptr<engine::GameObject> SugarRushTemplate::Build(const TemplateContext& ctx) {
  ScreenTemplate<SugarRush> t(ctx);
  engine::GameObject* screen = t.root();
  SugarRush* game = t.screen();
  const InterfaceArt::Palette& p = ctx.palette();

  engine::GameObject* display = UiFactory::CreateObject("FoodDisplay", screen);
  UiFactory::Place(display, {0, 0}, {0, 0}, kDisplayAt, {10, 10});
  display->transform().SetLocalScale({kDisplayScale, kDisplayScale, 1});
  game->foodDisplay = display;

  engine::Image* overlay =
      UiFactory::CreateImage(std::string(ContentFractionGame::overlayName), display, engine::Color::White());
  UiFactory::Place(overlay->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kOverlaySize, kOverlaySize});
  overlay->gameObject()->transform().SetLocalScale({kOverlayScale, kOverlayScale, 1});
  overlay->raycastTarget = false;
  // The mask's own red picture is not drawn: it only shapes the fillers.
  overlay->gameObject()->AddComponent<engine::Mask>()->showMaskGraphic = false;
  const std::shared_ptr<engine::Texture> cubes = CubesTexture();
  // The first half of the slider's range fills the food with pale sugar, the second half with
  // deep pink over it.
  Filler("FillerLow", overlay->gameObject(), cubes, engine::Color(1.0f, 0.97f, 0.99f, 0.7f));
  Filler("FillerHigh", overlay->gameObject(), cubes, engine::Color(0.96f, 0.42f, 0.64f, 0.85f));

  engine::Text* percent =
      TemplateKit::Label(std::string(ContentFractionGame::textPercentName), screen, "0%", kTextFontSize, p.ink, true);
  percent->alignment = engine::TextAlign::Center;
  UiFactory::Place(percent->gameObject(), {0, 0}, {0, 0}, kTextAt, kTextSize);
  auto* shadow = percent->gameObject()->AddComponent<engine::Shadow>();
  shadow->effectColor = engine::Color(1, 1, 1, 0.8f);
  shadow->effectDistance = {3, -3};

  SliderGameParts::Slider(screen, kSliderAt, kSliderTrack, engine::SliderDirection::BottomToTop,
                          SliderGameParts::Track::Filled, ctx);
  SliderGameParts::NextButton(screen, kButtonAt, t.folder(), ctx);

  SortingZoneParts::Container(screen);
  return t.Finish();
}

}  // namespace plateful
