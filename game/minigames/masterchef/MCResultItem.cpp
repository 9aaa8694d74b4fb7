/*
 * Judges one food group's figure against bounds picked at construction. The constructor sets a
 * percent range, a count range or neither, and GetVerdict tests the current percent or cnt against
 * it, so the verdict follows every change of these. AssignLoggableVars copies the names as they
 * are at that moment, so it has to run after the counting and before Describe.
 */
#include "game/minigames/masterchef/MCResultItem.h"

#include "engine/io/FieldVisitor.h"
#include "game/core/GameControl.h"
#include "game/localization/Language.h"

namespace plateful {

std::string_view VerdictMemberName(MCResultItem::Verdict verdict) {
  switch (verdict) {
    case MCResultItem::Verdict::None:
      return "None";
    case MCResultItem::Verdict::Ok:
      return "Ok";
    case MCResultItem::Verdict::Low:
      return "Low";
    case MCResultItem::Verdict::High:
      return "High";
  }
  return "?";
}

MCResultItem::Verdict MCResultItem::Range::GetVerdict(float val) const {
  if (val < min) return Verdict::Low;
  if (val > max) return Verdict::High;
  return Verdict::Ok;
}

MCResultItem::MCResultItem(FoodGroup fg, bool perDay_) : foodGroup(fg), perDay(perDay_) {
  switch (fg) {
    case FoodGroup::Carbs:
    case FoodGroup::Protein:
      percentRange = perDay ? Range{20, 30} : Range{15, 40};
      break;
    case FoodGroup::VitaminsFibres:
      percentRange = perDay ? Range{50, 100} : Range{35, 100};
      break;
    case FoodGroup::LowNutritionFoods:
      countRange = perDay ? Range{0, 2} : Range{0, 1};
      break;
    // Both ranges stay empty, so GetVerdict returns None, and the result text and the table leave
    // the group out.
    default:
      break;
  }
}

MCResultItem::Verdict MCResultItem::GetVerdict() const {
  // An item with nothing counted is still judged: 0 per cent is Low for Carbs, while a count of 0
  // is Ok for LowNutritionFoods.
  if (percentRange) return percentRange->GetVerdict(static_cast<float>(percent));
  if (countRange) return countRange->GetVerdict(static_cast<float>(cnt));
  return Verdict::None;
}

void MCResultItem::AssignLoggableVars() {
  foodGroupStr = std::string(FoodGroupMemberName(foodGroup));
  verdictStr = std::string(VerdictMemberName(GetVerdict()));
}

std::string MCResultItem::prettyParamName() const {
  return GameControl::language().GetFoodGroupName(FoodGroupMemberName(foodGroup));
}

std::string MCResultItem::prettyVerdict() const {
  return GameControl::language().GetMCPlateVerdict(VerdictMemberName(GetVerdict()));
}

void MCResultItem::Describe(engine::FieldVisitor& v) {
  v.Field("cnt", cnt);
  v.Field("percent", percent);
  v.Field("foodGroupStr", foodGroupStr);
  v.Field("verdictStr", verdictStr);
}

}  // namespace plateful
