/*
 * Keeps the loaded foods in one cache tied to the resource root and answers lookups from it.
 * GetInstances and Find go through EnsureLoaded, which may have to read the data file first;
 * StartLoading begins that read early, and LoadInstances puts another file's foods in its place.
 */
#include "game/food/FoodItemData.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/io/FieldVisitor.h"
#include "engine/resources/ResourceRootCache.h"
#include "engine/resources/Resources.h"
#include "game/food/FoodDataFile.h"

namespace plateful {

namespace {

std::filesystem::path DataFileUnder(const std::filesystem::path& root) {
  return root / FoodItemData::assetDir / FoodItemData::dataFileName;
}

// The loaded foods, read on first use and again when the resource root has changed since.
engine::ResourceRootCache<FoodItemData::Instances>& Loaded() {
  // Being local to the function, the cache is constructed on the first call, so it does not depend
  // on the initialisation order of other files' statics.
  static engine::ResourceRootCache<FoodItemData::Instances> loaded(
      [](const std::filesystem::path& root) { return FoodDataFile::Read(DataFileUnder(root)); });
  return loaded;
}

const FoodItemData::Instances& EnsureLoaded() { return Loaded().Get(); }

}  // namespace

bool FoodItemData::IsInMiniGame(std::string_view miniGameClassName) const {
  return std::find(inMiniGames.begin(), inMiniGames.end(), miniGameClassName) != inMiniGames.end();
}

// The foods refer to a mini-game by its class name, so renaming the class needs the same change in
// their inMiniGames lists.
bool FoodItemData::IsInMiniGame(const engine::Component& miniGame) const { return IsInMiniGame(miniGame.TypeName()); }

// These strings are the member names used in the data file; changing one cuts the field off from
// existing entries.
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

// A linear search that compares keys exactly, including case.
std::shared_ptr<const FoodItemData> FoodItemData::Find(std::string_view key) {
  for (const auto& food : EnsureLoaded()) {
    if (food->name() == key) return food;
  }
  return nullptr;
}

void FoodItemData::LoadInstances(const std::filesystem::path& dataFile) { Loaded().Set(FoodDataFile::Read(dataFile)); }

void FoodItemData::StartLoading() { Loaded().StartReading(); }

std::filesystem::path FoodItemData::DefaultDataFile() { return DataFileUnder(engine::Resources::root()); }

}  // namespace plateful
