#include "game/templates/FoodSorterTemplate.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "game/localization/Language.h"
#include "game/minigames/foodsorter/FoodSorter.h"
#include "game/minigames/sortthefood/STFDropZone.h"
#include "game/minigames/sortthefood/STFRack.h"
#include "game/screens/AlterableScreenImage.h"
#include "game/templates/ScreenTemplate.h"
#include "game/templates/SortingZoneParts.h"

namespace plateful {

using engine::UiFactory;
using engine::Vector2;

namespace {
// Layout at the reference resolution, in layout units from the bottom-left. Left in the play
// area the shown item above the trash bin, whose label is under its picture.
constexpr Vector2 kSpawnPoint{830, 620};
constexpr SortingZoneParts::ZoneLayout kBin{.bottomLeft = {690, 30},
                                            .size = {280, 390},
                                            .coreCentre = {140, 230},
                                            .coreSize = {110, 160},
                                            .labelBottomLeft = {0, 0},
                                            .labelSize = {280, 80},
                                            .fontSize = 52};
// The rack fills the right of the play area below the top bar: two columns of three shelves.
constexpr Vector2 kRackBottomLeft{1040, 40};
constexpr Vector2 kShelfSize{420, 270};
constexpr float kGap = 20;
// A shelf's name across the top of its board; the items land on the board below it.
constexpr SortingZoneParts::ZoneLayout kShelf{.bottomLeft = {},  // each shelf's own
                                              .size = kShelfSize,
                                              .coreCentre = {kShelfSize.x / 2, 100},
                                              .coreSize = {240, 100},
                                              .labelBottomLeft = {30, kShelfSize.y - 100},
                                              .labelSize = {kShelfSize.x - 60, 84},
                                              .fontSize = 48};
// The group's picture in the board's lower-left corner, above the plank and clear of the items,
// which land in the middle.
constexpr Vector2 kGroupPictureAt{24, 40}, kGroupPictureSize{100, 100};
}  // namespace

std::unique_ptr<engine::GameObject> FoodSorterTemplate::Build(const TemplateContext& ctx) {
  ScreenTemplate<FoodSorter> t(ctx);
  engine::GameObject* screen = t.root();
  FoodSorter* game = t.screen();
  const std::string& folder = t.folder();

  game->spawnPoint = SortingZoneParts::SpawnPoint(screen, kSpawnPoint);
  game->zoneLabelFontSize = kShelf.fontSize;
  const SortingZoneParts::Zone trash =
      SortingZoneParts::MakeZone(std::string(FoodSorter::trashZoneName), screen, kBin, "TrashBin", folder, ctx,
                                 std::string(FoodSorter::trashBinTextName));
  // The bin keeps its shape in the part above the label.
  engine::RectTransform& binRect = trash.picture->gameObject()->transform();
  binRect.SetAnchoredPosition({binRect.anchoredPosition().x, binRect.anchoredPosition().y + kBin.labelSize.y});
  binRect.SetSizeDelta({kBin.size.x, kBin.size.y - kBin.labelSize.y});

  engine::GameObject* rack = UiFactory::CreateObject("Rack", screen);
  UiFactory::Stretch(rack);
  rack->AddComponent<STFRack>();
  for (int i = 0; i < kShelfCount; ++i) {
    const int column = i % 2;
    const int row = 2 - i / 2;  // the first shelves on top
    const Vector2 at{kRackBottomLeft.x + static_cast<float>(column) * (kShelfSize.x + kGap),
                     kRackBottomLeft.y + static_cast<float>(row) * (kShelfSize.y + kGap)};
    SortingZoneParts::ZoneLayout shelf = kShelf;
    shelf.bottomLeft = at;
    const SortingZoneParts::Zone zone =
        SortingZoneParts::MakeZone("Shelf" + std::to_string(i), rack, shelf, "Shelf", folder, ctx, "Label");
    engine::Image* picture = UiFactory::CreateImage(std::string(FoodSorter::groupPictureName), zone.zone->gameObject(),
                                                    engine::Color::White());
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    const engine::Vector2 shelfCorner = zone.picture->gameObject()->transform().anchoredPosition();
    UiFactory::Place(picture->gameObject(), {0, 0}, {0, 0},
                     {shelfCorner.x + kGroupPictureAt.x, shelfCorner.y + kGroupPictureAt.y}, kGroupPictureSize, {0, 0});
    picture->gameObject()->SetActive(false);
  }

  // Last, so that the items are drawn above the shelves and the bin.
  SortingZoneParts::Container(screen);
  return t.Finish();
}

}  // namespace plateful
