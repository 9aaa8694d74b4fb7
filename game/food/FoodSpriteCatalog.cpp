#include "game/food/FoodSpriteCatalog.h"

#include <future>

#include "engine/io/Debug.h"
#include "engine/io/Files.h"
#include "engine/io/JsonDocument.h"
#include "engine/io/JsonFieldReader.h"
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
      if (!value) continue;
      const std::string at = where + ": \"" + food.name + "\" " + std::string(artSet);
      FoodSpriteInfo info;
      engine::JsonFieldReader reader;
      const bool read = reader.ReadRecord(*value, info);
      for (const std::string& problem : reader.problems()) engine::Debug::LogError(at + ": " + problem);
      if (!read || info.verticalFillPercentageLookup.size() != FoodSpriteInfo::kLookupSize) {
        // The sugar game indexes the lookup by per cent: a short one would be read past its end.
        engine::Debug::LogError(at + " needs a record with " + std::to_string(FoodSpriteInfo::kLookupSize) +
                                " lookup entries; left out");
        continue;
      }
      catalog.foods_[food.name][std::string(artSet)] = std::move(info);
    }
  }
  return catalog;
}

namespace {

struct BuiltCatalog {
  std::optional<FoodSpriteCatalog> catalog;
  std::filesystem::path loadedRoot;
  // A load started by StartLoading, and the root it reads.
  std::future<FoodSpriteCatalog> pending;
  std::filesystem::path pendingRoot;
};

BuiltCatalog& TheBuiltCatalog() {
  static BuiltCatalog built;
  return built;
}

}  // namespace

const FoodSpriteCatalog& FoodSpriteCatalog::Built() {
  BuiltCatalog& b = TheBuiltCatalog();
  const std::filesystem::path& root = engine::Resources::root();
  if (b.pending.valid()) {
    FoodSpriteCatalog loaded = b.pending.get();
    if (b.pendingRoot == root) {
      b.catalog = std::move(loaded);
      b.loadedRoot = root;
    }
  }
  if (!b.catalog || b.loadedRoot != root) {
    b.loadedRoot = root;
    b.catalog = Load(DefaultFile());
  }
  return *b.catalog;
}

void FoodSpriteCatalog::StartLoading() {
#ifndef __EMSCRIPTEN__
  BuiltCatalog& b = TheBuiltCatalog();
  const std::filesystem::path& root = engine::Resources::root();
  if (b.pending.valid() || (b.catalog && b.loadedRoot == root)) return;
  b.pendingRoot = root;
  b.pending = std::async(std::launch::async, [file = DefaultFile()] { return Load(file); });
#endif
}

std::filesystem::path FoodSpriteCatalog::DefaultFile() {
  return engine::Resources::root() / FoodItemData::assetDir / fileName;
}

std::optional<FoodSpriteInfo> FoodSpriteCatalog::Find(std::string_view key, std::string_view artSet) const {
  if (const auto food = foods_.find(key); food != foods_.end()) {
    if (const auto info = food->second.find(artSet); info != food->second.end()) return info->second;
  }
  engine::Debug::LogError("No pictures data for food \"" + std::string(key) + "\" in " + std::string(artSet));
  return std::nullopt;
}

}  // namespace plateful
