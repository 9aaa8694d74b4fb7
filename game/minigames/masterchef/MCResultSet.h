#pragma once
// The evaluation of one meal (a plate) or of the whole day (every plate): one MCResultItem per
// food group, in ascending order of the group's value (None to Trash, eight items), each with
// its count, its share of all the foods in the set and its rule's verdict. In the log a set is
// an object with the single field resultItems.

#include <vector>

#include "engine/io/Serializable.h"
#include "game/food/FoodGroup.h"
#include "game/minigames/masterchef/MCResultItem.h"

namespace plateful {

class FoodItem;

class MCResultSet final : public engine::Serializable {
 public:
  MCResultSet() = default;
  // Counts the foods by the group in their data; a food without data counts as None.
  MCResultSet(const std::vector<FoodItem*>& fis, bool perDay);
  // Counts one food of each group listed. An empty list gives counts and shares of 0.
  MCResultSet(const std::vector<FoodGroup>& groups, bool perDay);

  std::vector<MCResultItem> resultItems;

  // The item of the group; null when there is none.
  const MCResultItem* Find(FoodGroup fg) const;
  void AssignLoggableVars();

  void Describe(engine::FieldVisitor& v) override;
};

}  // namespace plateful
