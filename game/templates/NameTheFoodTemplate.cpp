#include "game/templates/NameTheFoodTemplate.h"

#include <string>

#include "engine/ui/UiFactory.h"
#include "game/minigames/namethefood/NameTheFood.h"
#include "game/minigames/sortthefood/STFDropZone.h"
#include "game/screens/AlterableScreenImage.h"
#include "game/templates/ScreenTemplate.h"
#include "game/templates/SortingZoneParts.h"
#include "game/widgets/SpeakOnTap.h"

namespace plateful {

using engine::UiFactory;
using engine::Vector2;

namespace {
// Layout at the reference resolution, in layout units from the bottom-left: the shown item left
// in the play area, the column of labels on the right.
constexpr Vector2 kSpawnPoint{900, 480};
constexpr Vector2 kLabelSize{620, 180};
constexpr float kLabelLeft = 1240;
constexpr float kLabelsBottom = 50;
constexpr float kGap = 36;
// Each zone's picture is the art set's "Label", its text object "Name". The cores are 30 high,
// 216 apart: farther than an item is high. The name keeps clear of the tag's hole on the left of
// the picture.
constexpr SortingZoneParts::ZoneLayout kLabel{.bottomLeft = {},  // each label's own
                                              .size = kLabelSize,
                                              .coreCentre = {kLabelSize.x / 2, kLabelSize.y / 2},
                                              .coreSize = {kLabelSize.x - 100, 30},
                                              .labelBottomLeft = {76, 14},
                                              .labelSize = {kLabelSize.x - 116, kLabelSize.y - 28},
                                              .fontSize = 64};
}  // namespace

std::unique_ptr<engine::GameObject> NameTheFoodTemplate::Build(const TemplateContext& ctx) {
  ScreenTemplate<NameTheFood> t(ctx);
  engine::GameObject* screen = t.root();
  NameTheFood* game = t.screen();
  const std::string& folder = t.folder();

  game->spawnPoint = SortingZoneParts::SpawnPoint(screen, kSpawnPoint);
  game->zoneLabelFontSize = kLabel.fontSize;
  engine::GameObject* labels = UiFactory::CreateObject("Labels", screen);
  UiFactory::Stretch(labels);
  for (int i = 0; i < kLabelCount; ++i) {
    const float y = kLabelsBottom + static_cast<float>(kLabelCount - 1 - i) * (kLabelSize.y + kGap);
    SortingZoneParts::ZoneLayout label = kLabel;
    label.bottomLeft = {kLabelLeft, y};
    const SortingZoneParts::Zone zone = SortingZoneParts::MakeZone(
        std::string(NameTheFood::optionNamePrefix) + std::to_string(i), labels, label, "Label", folder, ctx, "Name");
    // A tap anywhere on the label reads its name.
    zone.picture->raycastTarget = true;
    zone.zone->gameObject()->AddComponent<SpeakOnTap>();
  }

  SortingZoneParts::Container(screen);
  return t.Finish();
}

}  // namespace plateful
