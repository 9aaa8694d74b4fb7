/*
 * Turns a list of foods into counts and shares per group. Both filling constructors end in the one
 * taking groups, which first creates an item for each group, then counts, then works out the
 * shares.
 */
#include "game/minigames/masterchef/MCResultSet.h"

#include "engine/io/FieldVisitor.h"
#include "game/food/FoodDatabase.h"
#include "game/food/FoodItem.h"

namespace plateful {

namespace {

std::vector<FoodGroup> GroupsOf(const std::vector<FoodItem*>& fis) {
  std::vector<FoodGroup> groups;
  groups.reserve(fis.size());
  // A null entry is kept as None, so it still adds to the total the shares are taken from.
  for (const FoodItem* fi : fis) groups.push_back(fi ? fi->foodGroup() : FoodGroup::None);
  return groups;
}

}  // namespace

MCResultSet::MCResultSet(const std::vector<FoodItem*>& fis, bool perDay) : MCResultSet(GroupsOf(fis), perDay) {}

MCResultSet::MCResultSet(const std::vector<FoodGroup>& groups, bool perDay) {
  for (FoodGroup fg : FoodDatabase::GetAllFoodGroups()) resultItems.emplace_back(fg, perDay);
  // Leaves before the division by the total, which would be zero.
  if (groups.empty()) return;
  for (FoodGroup fg : groups) {
    for (MCResultItem& item : resultItems) {
      if (item.foodGroup == fg) {
        ++item.cnt;
        break;
      }
    }
  }
  const auto total = static_cast<int32_t>(groups.size());
  // Whole-number division rounds down: three foods of three groups give 33 each, 99 together.
  for (MCResultItem& item : resultItems) item.percent = item.cnt * 100 / total;
}

const MCResultItem* MCResultSet::Find(FoodGroup fg) const {
  for (const MCResultItem& item : resultItems) {
    if (item.foodGroup == fg) return &item;
  }
  return nullptr;
}

void MCResultSet::AssignLoggableVars() {
  for (MCResultItem& item : resultItems) item.AssignLoggableVars();
}

void MCResultSet::Describe(engine::FieldVisitor& v) { v.Field("resultItems", resultItems); }

}  // namespace plateful
