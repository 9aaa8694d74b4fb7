#include "game/templates/FoodSorterTemplate.h"

#include <string>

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
// The rack fills the right of the play area below the top bar: two columns of three shelves.
constexpr Vector2 kRackBottomLeft{1040, 40};
constexpr Vector2 kShelfSize{420, 270};
constexpr float kGap = 20;
}  // namespace

std::unique_ptr<engine::GameObject> FoodSorterTemplate::Build(const TemplateContext& ctx) {
  ScreenTemplate<FoodSorter> t(ctx);
  engine::GameObject* screen = t.root();
  FoodSorter* game = t.screen();
  const std::string& folder = t.folder();

  // Left in the play area, the shown item above the bin; the bin's label under its picture.
  game->spawnPoint = SortingZoneParts::SpawnPoint(screen, {830, 620});
  SortingZoneParts::ZoneLayout bin;
  bin.bottomLeft = {690, 30};
  bin.size = {280, 390};
  bin.coreCentre = {140, 230};
  bin.coreSize = {110, 160};
  bin.labelBottomLeft = {0, 0};
  bin.labelSize = {280, 80};
  bin.fontSize = 52;
  const SortingZoneParts::Zone trash = SortingZoneParts::MakeZone(std::string(FoodSorter::trashZoneName), screen, bin,
                                                                   "TrashBin", folder, ctx,
                                                                   std::string(FoodSorter::trashBinTextName));
  // The bin keeps its shape in the part above the label.
  engine::RectTransform& binRect = trash.picture->gameObject()->transform();
  binRect.SetAnchoredPosition({binRect.anchoredPosition().x, binRect.anchoredPosition().y + 80});
  binRect.SetSizeDelta({bin.size.x, bin.size.y - 80});

  engine::GameObject* rack = UiFactory::CreateObject("Rack", screen);
  UiFactory::Stretch(rack);
  rack->AddComponent<STFRack>();
  for (int i = 0; i < kShelfCount; ++i) {
    const int column = i % 2;
    const int row = 2 - i / 2;  // the first shelves on top
    const Vector2 at{kRackBottomLeft.x + static_cast<float>(column) * (kShelfSize.x + kGap),
                     kRackBottomLeft.y + static_cast<float>(row) * (kShelfSize.y + kGap)};
    // The name across the top of the board; the items land on the board below it.
    SortingZoneParts::ZoneLayout shelf;
    shelf.bottomLeft = at;
    shelf.size = kShelfSize;
    shelf.coreCentre = {kShelfSize.x / 2, 100};
    shelf.coreSize = {240, 100};
    shelf.labelBottomLeft = {30, kShelfSize.y - 100};
    shelf.labelSize = {kShelfSize.x - 60, 84};
    shelf.fontSize = 48;
    SortingZoneParts::MakeZone("Shelf" + std::to_string(i), rack, shelf, "Shelf", folder, ctx, "Label");
  }

  // Last, so that the items are drawn above the shelves and the bin.
  SortingZoneParts::Container(screen);
  return t.Finish();
}

}  // namespace plateful
