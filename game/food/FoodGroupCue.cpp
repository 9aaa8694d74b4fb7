/*
 * Looks up a group's colour and example food in one constant table and derives the text shade and
 * the picture from the row found. A group without a row gets neutral results: white, an empty food
 * key and no picture. Only Picture loads anything; the other functions are plain calculations.
 */
#include "game/food/FoodGroupCue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/core/Paths.h"
#include "game/core/SpriteUtils.h"

namespace plateful {

namespace {
struct Cue {
  FoodGroup group;
  engine::Color color;
  std::string_view food;
};
// Colours far apart in hue, none of them the sorting zones' yellow highlight.
constexpr Cue kCues[] = {
    {FoodGroup::Carbs, engine::Color::FromBytes(232, 150, 60), "White_Bread"},
    {FoodGroup::VitaminsFibres, engine::Color::FromBytes(88, 180, 90), "Apple"},
    {FoodGroup::Protein, engine::Color::FromBytes(222, 86, 80), "Boiled_Egg"},
    {FoodGroup::Calcium, engine::Color::FromBytes(80, 156, 224), "Milk"},
    {FoodGroup::Fats, engine::Color::FromBytes(150, 118, 70), "Butter"},
    {FoodGroup::LowNutritionFoods, engine::Color::FromBytes(176, 110, 210), "Cake"},
};
// The share of black in the text shade.
constexpr float kTextDarken = 0.35f;

// Null when the group has no row, so callers test the result before using it.
const Cue* Find(FoodGroup group) {
  const auto* at = std::find_if(std::begin(kCues), std::end(kCues), [group](const Cue& c) { return c.group == group; });
  return at == std::end(kCues) ? nullptr : at;
}
}  // namespace

engine::Color FoodGroupCue::ColorOf(FoodGroup group) {
  const Cue* cue = Find(group);
  return cue ? cue->color : engine::Color::White();
}

engine::Color FoodGroupCue::TextColorOf(FoodGroup group) {
  const engine::Color c = ColorOf(group);
  // Keeps 0.65 of each channel: a byte value of 200 becomes 130.
  const float k = 1 - kTextDarken;
  return {c.r * k, c.g * k, c.b * k, 1};
}

std::string FoodGroupCue::Hex(engine::Color color) {
  // Clamping first keeps each value within 0 to 255, so it fits two hex digits; 0.5 gives 127.5,
  // which rounds to 128, written "80".
  const auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(color.r), byte(color.g), byte(color.b));
  return buf;
}

std::string_view FoodGroupCue::PictureFoodOf(FoodGroup group) {
  const Cue* cue = Find(group);
  return cue ? cue->food : std::string_view();
}

std::optional<engine::Sprite> FoodGroupCue::Picture(FoodGroup group, GraphicAlternative alt) {
  const std::string_view food = PictureFoodOf(group);
  // Without this stop the path would name just the art set's folder.
  if (food.empty()) return std::nullopt;
  const std::string path = std::string(Paths::graphicsFoodItems) + std::string(ToName(alt)) + "/" + std::string(food);
  return SpriteUtils::TryLoadSprite(path, std::nullopt);
}

}  // namespace plateful
