#include "game/food/FoodItemData.h"

#include <algorithm>
#include <optional>

#include "engine/core/Component.h"
#include "engine/io/FieldVisitor.h"
#include "engine/resources/Resources.h"
#include "game/food/FoodDataFile.h"

namespace plateful {

namespace {

// The loaded foods and the resource root they were loaded under: filled on first use and again
// when the root has changed since.
struct LoadedFoods {
  std::optional<FoodItemData::Instances> foods;
  std::filesystem::path root;
};

LoadedFoods& Loaded() {
  static LoadedFoods loaded;
  return loaded;
}

void Load(const std::filesystem::path& dataFile) {
  LoadedFoods& loaded = Loaded();
  loaded.root = engine::Resources::root();
  loaded.foods = FoodDataFile::Read(dataFile);
}

const FoodItemData::Instances& EnsureLoaded() {
  LoadedFoods& loaded = Loaded();
  if (!loaded.foods || loaded.root != engine::Resources::root()) Load(FoodItemData::DefaultDataFile());
  return *loaded.foods;
}

}  // namespace

bool FoodItemData::IsInMiniGame(std::string_view miniGameClassName) const {
  return std::find(inMiniGames.begin(), inMiniGames.end(), miniGameClassName) != inMiniGames.end();
}

bool FoodItemData::IsInMiniGame(const engine::Component& miniGame) const { return IsInMiniGame(miniGame.TypeName()); }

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

void FoodItemData::LoadInstances(const std::filesystem::path& dataFile) { Load(dataFile); }

std::filesystem::path FoodItemData::DefaultDataFile() { return engine::Resources::root() / assetDir / dataFileName; }

}  // namespace plateful
