#include "game/templates/NameTheFoodTemplate.h"

#include <string>

#include "engine/ui/UiFactory.h"
#include "game/minigames/namethefood/NameTheFood.h"
#include "game/templates/ScreenTemplate.h"
#include "game/templates/SortingZoneParts.h"

namespace plateful {

using engine::UiFactory;
using engine::Vector2;

namespace {
constexpr Vector2 kLabelSize{620, 180};
constexpr float kLabelLeft = 1240;
constexpr float kLabelsBottom = 50;
constexpr float kGap = 36;
}  // namespace

std::unique_ptr<engine::GameObject> NameTheFoodTemplate::Build(const TemplateContext& ctx) {
  ScreenTemplate<NameTheFood> t(ctx);
  engine::GameObject* screen = t.root();
  NameTheFood* game = t.screen();
  const std::string& folder = t.folder();

  game->spawnPoint = SortingZoneParts::SpawnPoint(screen, {900, 480});
  engine::GameObject* labels = UiFactory::CreateObject("Labels", screen);
  UiFactory::Stretch(labels);
  for (int i = 0; i < kLabelCount; ++i) {
    const float y = kLabelsBottom + static_cast<float>(kLabelCount - 1 - i) * (kLabelSize.y + kGap);
    // The zone's picture is the art set's "Label"; its text object is "Name". The cores are
    // 30 high, 216 apart: farther than an item is high.
    SortingZoneParts::ZoneLayout label;
    label.bottomLeft = {kLabelLeft, y};
    label.size = kLabelSize;
    label.coreCentre = {kLabelSize.x / 2, kLabelSize.y / 2};
    label.coreSize = {kLabelSize.x - 100, 30};
    // The name keeps clear of the tag's hole on the left of the picture.
    label.labelBottomLeft = {76, 14};
    label.labelSize = {kLabelSize.x - 116, kLabelSize.y - 28};
    label.fontSize = 64;
    SortingZoneParts::MakeZone(std::string(NameTheFood::optionNamePrefix) + std::to_string(i), labels, label, "Label",
                           folder, ctx, "Name");
  }

  SortingZoneParts::Container(screen);
  return t.Finish();
}

}  // namespace plateful
