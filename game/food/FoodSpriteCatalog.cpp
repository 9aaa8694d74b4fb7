/*
 * Turns the catalog file into a map from food key to art set to record, and answers lookups from
 * it. Load drops records that fail its checks, so Find hands out only lookups of full length. The
 * shared catalog lives in one ResourceRootCache, which calls Load with the file's path under a
 * given root. StartLoading and Built use that same cache, so a load begun early is the one Built
 * later takes.
 */
#include "game/food/FoodSpriteCatalog.h"

#include "engine/io/Debug.h"
#include "engine/io/Files.h"
#include "engine/io/JsonDocument.h"
#include "engine/io/JsonFieldReader.h"
#include "engine/resources/ResourceRootCache.h"
#include "engine/resources/Resources.h"
#include "game/food/FoodItemData.h"

namespace plateful {

FoodSpriteCatalog FoodSpriteCatalog::Load(const std::filesystem::path& file) {
  FoodSpriteCatalog catalog;
  const std::string where = "Food pictures data " + file.string();
  const auto text = engine::Files::ReadAllText(file);
  if (!text) {
    engine::Debug::LogError(where + " cannot be read: " + text.message());
    return catalog;
  }
  const auto document = engine::JsonDocument::Parse(text.value());
  if (!document || !document.root().isObject()) {
    engine::Debug::LogError(where + " is not a JSON object" +
                            (document ? std::string() : " (" + document.error() + ")"));
    return catalog;
  }
  for (const engine::JsonMember& food : document.root().members()) {
    if (!food.value.isObject()) {
      engine::Debug::LogError(where + ": \"" + food.name + "\" is not an object; left out");
      continue;
    }
    for (const std::string_view artSet : artSets) {
      const engine::JsonValue* value = food.value.Member(artSet);
      // An absent art set passes without an error here; Find reports it when that pair is asked
      // for.
      if (!value) continue;
      const std::string at = where + ": \"" + food.name + "\" " + std::string(artSet);
      FoodSpriteInfo info;
      engine::JsonFieldReader reader;
      const bool read = reader.ReadRecord(*value, info);
      // Problems are logged even when the read succeeds, so a record can be kept and still leave
      // messages.
      for (const std::string& problem : reader.problems()) engine::Debug::LogError(at + ": " + problem);
      if (!read || info.verticalFillPercentageLookup.size() != FoodSpriteInfo::kLookupSize) {
        // The sugar game indexes the lookup by per cent: a short one would be read past its end.
        engine::Debug::LogError(at + " needs a record with " + std::to_string(FoodSpriteInfo::kLookupSize) +
                                " lookup entries; left out");
        continue;
      }
      // The food's entry is created only here, so a food whose records were all left out does not
      // count in size().
      catalog.foods_[food.name][std::string(artSet)] = std::move(info);
    }
  }
  return catalog;
}

namespace {

std::filesystem::path FileUnder(const std::filesystem::path& root) {
  return root / FoodItemData::assetDir / FoodSpriteCatalog::fileName;
}

engine::ResourceRootCache<FoodSpriteCatalog>& TheBuiltCatalog() {
  // A function-local static is built on the first call, so no file is read during static
  // initialisation.
  static engine::ResourceRootCache<FoodSpriteCatalog> built(
      [](const std::filesystem::path& root) { return FoodSpriteCatalog::Load(FileUnder(root)); });
  return built;
}

}  // namespace

const FoodSpriteCatalog& FoodSpriteCatalog::Built() { return TheBuiltCatalog().Get(); }

void FoodSpriteCatalog::StartLoading() { TheBuiltCatalog().StartReading(); }

std::filesystem::path FoodSpriteCatalog::DefaultFile() { return FileUnder(engine::Resources::root()); }

std::optional<FoodSpriteInfo> FoodSpriteCatalog::Find(std::string_view key, std::string_view artSet) const {
  if (const auto food = foods_.find(key); food != foods_.end()) {
    // Both map levels compare with std::less<>, so the string_view arguments need no temporary
    // strings. The record is returned as a copy.
    if (const auto info = food->second.find(artSet); info != food->second.end()) return info->second;
  }
  engine::Debug::LogError("No pictures data for food \"" + std::string(key) + "\" in " + std::string(artSet));
  return std::nullopt;
}

}  // namespace plateful
