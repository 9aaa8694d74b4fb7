#pragma once
// The food pictures' data made by the build (plateful_foodmasks): for every food and art set the
// FoodSpriteInfo with its picture, mask and fill lookup, kept in FoodDatas/fill_lookups.json of
// the resource folder, so that nothing is computed during play.
//
// File layout, one food per line:
//   {"Banana": {"AltA": {FoodSpriteInfo}, "AltB": {FoodSpriteInfo}}, ...}

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/food/FoodSpriteInfo.h"

namespace plateful {

class FoodSpriteCatalog {
 public:
  static constexpr std::string_view fileName = "fill_lookups.json";
  // The art sets in the order of their values (AltA = 0, AltB = 1).
  static constexpr std::array<std::string_view, 2> artSets = {"AltA", "AltB"};

  // The entries of `file`. A file that cannot be read gives an empty catalog; an entry that is
  // malformed (not a record, a lookup without 101 numbers) is left out. Both with an error.
  static FoodSpriteCatalog Load(const std::filesystem::path& file);
  // The catalog of the resource folder, loaded on first use and again after the resource root
  // has changed (the reference stays valid; its entries are then the new root's).
  static const FoodSpriteCatalog& Built();
  // Starts loading the resource folder's catalog on a thread of its own, so that the scene build
  // goes on meanwhile; Built() then takes it, waiting for the rest. Nothing when the current
  // root's catalog is loaded or being loaded, or in the browser build (no threads).
  static void StartLoading();
  // <resource root>/FoodDatas/fill_lookups.json.
  static std::filesystem::path DefaultFile();

  // The pictures of food `key` in `artSet` ("AltA" or "AltB"); nothing, with an error, when the
  // build made none.
  std::optional<FoodSpriteInfo> Find(std::string_view key, std::string_view artSet) const;
  std::size_t size() const { return foods_.size(); }

 private:
  // Key → art set name → pictures.
  std::map<std::string, std::map<std::string, FoodSpriteInfo, std::less<>>, std::less<>> foods_;
};

}  // namespace plateful
