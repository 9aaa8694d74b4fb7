#pragma once
// FoodSorter: each food is shown at the spawn point and the child puts it on the shelf of its
// food group or into the trash bin. The shelves are the sorting zones below the screen's STFRack;
// at every start of the screen the six proper food groups are dealt to them in a new random
// order (not logged, and dealt anew during a replay). The bin is a further zone named "Trash"
// outside the rack, labelled by "TrashBinText". Each shelf shows its group's cues for children
// who cannot read yet: the board in the group's colour and, in "GroupPicture", a food of it.

#include <string_view>

#include "game/food/FoodGroup.h"
#include "game/minigames/sortthefood/SortTheFood.h"

namespace plateful {

class FoodSorter : public SortTheFood {
  PLATEFUL_COMPONENT(FoodSorter, SortTheFood)

  static constexpr std::string_view trashBinTextName = "TrashBinText";
  static constexpr std::string_view trashZoneName = "Trash";
  static constexpr std::string_view groupPictureName = "GroupPicture";

  // The food lists this game and has a food group.
  bool HandlesFoodItemData(const FoodItemData& fid) const override;
  // The food group's member name equals the zone's object name.
  bool IsMatch(FoodItem& fi, STFDropZone& dropZone) override;
  // Deals the proper food groups to the rack's shelves at random: names, labels (all at one
  // size) and the groups' cues.
  void InitShelves();
  // The shelves' group pictures in the new art set.
  void SetGraphicAlternative(GraphicAlternative alt) override;
  // Template building: the sorting game's step, a deal, the items reordered so that the groups
  // take turns, and the bin's label.
  void OnRebuilt() override;

 protected:
  void Start() override;

 private:
  void ShowGroupCues(STFDropZone& shelf, FoodGroup group) const;
  void ShowShelfCues();
};

}  // namespace plateful
