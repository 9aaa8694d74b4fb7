#pragma once
// One food group of a master chef evaluation: how many foods of the group a meal (or the whole
// day) holds, their share in whole per cent, and the verdict of the group's nutrition rule. Only
// cnt, percent, foodGroupStr and verdictStr are written to the log, in that order; the two names
// are empty until AssignLoggableVars fills them.
//
// The rules (bounds inclusive):           per meal      whole day
//   Carbs, Protein            percent     15 to 40      20 to 30
//   VitaminsFibres            percent     35 to 100     50 to 100
//   LowNutritionFoods         count       0 to 1        0 to 2
// The other groups have no rule and the verdict None.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/Serializable.h"
#include "game/food/FoodGroup.h"

namespace plateful {

class MCResultItem final : public engine::Serializable {
 public:
  enum class Verdict : int32_t { None = 0, Ok = 1, Low = 2, High = 3 };

  struct Range {
    float min = 0;
    float max = 0;
    // Low below min, High above max, else Ok.
    Verdict GetVerdict(float val) const;
  };

  MCResultItem() = default;
  // The group's rule for a meal (perDay false) or for the whole day.
  MCResultItem(FoodGroup fg, bool perDay);

  int32_t cnt = 0;
  int32_t percent = 0;
  std::string foodGroupStr;
  std::string verdictStr;
  FoodGroup foodGroup = FoodGroup::None;
  std::optional<Range> percentRange;
  std::optional<Range> countRange;
  bool perDay = false;

  // The percentage's rule when there is one, else the count's; None without either.
  Verdict GetVerdict() const;
  // Fills foodGroupStr and verdictStr with the enumeration names.
  void AssignLoggableVars();

  FoodGroup GetFoodGroup() const { return foodGroup; }
  bool hasVerdict() const { return GetVerdict() != Verdict::None; }
  bool verdictOk() const { return GetVerdict() == Verdict::Ok; }
  // The food group's and the verdict's names in the current language.
  std::string prettyParamName() const;
  std::string prettyVerdict() const;

  void Describe(engine::FieldVisitor& v) override;
};

// "None", "Ok", "Low", "High"; "?" outside the enumeration.
std::string_view VerdictMemberName(MCResultItem::Verdict verdict);

}  // namespace plateful
