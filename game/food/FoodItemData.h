#pragma once
// A food as the games know it: a named, shared, read-only data asset. Its name ("Banana",
// "Boiled_Egg") is the food's key everywhere: item objects, scale pairs, log records, statistics.
//
// The assets come from the food data file in the resource folder (FoodDataFile reads it); they
// are loaded on first use and live until the program ends or another file is loaded.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Serializable.h"
#include "game/food/FoodGroup.h"
#include "game/food/NutritionValue.h"

namespace engine {
class Component;
}

namespace plateful {

class FoodItemData : public engine::Serializable {
 public:
  using Instances = std::vector<std::shared_ptr<const FoodItemData>>;

  // Folder of the food data below the resource root, and the data file in it.
  static constexpr std::string_view assetDir = "FoodDatas/";
  static constexpr std::string_view dataFileName = "foods.json";

  std::string prettyName;
  FoodGroup foodGroup = FoodGroup::None;
  float depictedWeight = 100;
  std::vector<std::string> inMiniGames;
  NutritionValue sugar;
  NutritionValue fat;
  NutritionValue salt;
  float kcalPer100g = 0;
  bool scaleDown = false;
  std::string sfxPickup;

  // The asset's name, the food's key. Not one of the record's fields: it names the record.
  const std::string& name() const { return name_; }
  void SetName(std::string key) { name_ = std::move(key); }

  // True when inMiniGames holds the class name exactly (case-sensitive).
  bool IsInMiniGame(std::string_view miniGameClassName) const;
  // The same test with the mini-game component's class name ("SugarRush").
  bool IsInMiniGame(const engine::Component& miniGame) const;

  void Describe(engine::FieldVisitor& v) override;

  // A new list of every loaded food, in the data file's order. Loads the resource folder's data
  // file on first use, and again after the resource root has changed; when it cannot be read the
  // list is empty (and the debug log says why).
  static Instances GetInstances();
  // The loaded food with that key, or null.
  static std::shared_ptr<const FoodItemData> Find(std::string_view key);
  // Replaces the loaded foods with those of `dataFile` (tools, tests) until the resource root
  // changes. Foods handed out before stay valid; they are simply no longer listed.
  static void LoadInstances(const std::filesystem::path& dataFile);
  // Starts loading the resource folder's data file on a thread of its own (the scene build's
  // first steps need no food); the first use then takes it, waiting for the rest. Nothing when
  // the current root's foods are loaded or being loaded, or in the browser build.
  static void StartLoading();
  // <resource root>/FoodDatas/foods.json.
  static std::filesystem::path DefaultDataFile();

 private:
  std::string name_;
};

}  // namespace plateful
