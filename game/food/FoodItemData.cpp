#include "game/food/FoodItemData.h"

#include <algorithm>
#include <optional>

#include "engine/core/Component.h"
#include "engine/io/FieldVisitor.h"
#include "game/food/FoodDataFile.h"

namespace plateful {

namespace {

// The loaded foods; filled on first use.
std::optional<FoodItemData::Instances>& LoadedFoods() {
  static std::optional<FoodItemData::Instances> foods;
  return foods;
}

const FoodItemData::Instances& EnsureLoaded() {
  auto& foods = LoadedFoods();
  if (!foods) foods = FoodDataFile::Read(FoodItemData::DefaultDataFile());
  return *foods;
}

}  // namespace

bool FoodItemData::IsInMiniGame(std::string_view miniGameClassName) const {
  return std::find(inMiniGames.begin(), inMiniGames.end(), miniGameClassName) != inMiniGames.end();
}

bool FoodItemData::IsInMiniGame(const engine::Component& miniGame) const {
  return IsInMiniGame(miniGame.TypeName());
}

void FoodItemData::Describe(engine::FieldVisitor& v) {
  v.Field("prettyName", prettyName);
  v.Field("foodGroup", foodGroup);
  v.Field("depictedWeight", depictedWeight);
  v.Field("inMiniGames", inMiniGames);
  v.Field("sugar", sugar);
  v.Field("fat", fat);
  v.Field("salt", salt);
  v.Field("kcalPer100g", kcalPer100g);
  v.Field("scaleDown", scaleDown);
  v.Field("sfxPickup", sfxPickup);
}

FoodItemData::Instances FoodItemData::GetInstances() { return EnsureLoaded(); }

std::shared_ptr<const FoodItemData> FoodItemData::Find(std::string_view key) {
  for (const auto& food : EnsureLoaded()) {
    if (food->name() == key) return food;
  }
  return nullptr;
}

void FoodItemData::LoadInstances(const std::filesystem::path& dataFile) {
  LoadedFoods() = FoodDataFile::Read(dataFile);
}

std::filesystem::path FoodItemData::DefaultDataFile() {
  return std::filesystem::path(PLATEFUL_RESOURCES_DIR) / assetDir / dataFileName;
}

}  // namespace plateful
