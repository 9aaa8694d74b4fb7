#include "game/food/SwedishFoodNames.h"

#include "engine/io/Debug.h"
#include "engine/io/JsonDocument.h"
#include "engine/resources/Resources.h"
#include "game/core/Utils.h"

namespace plateful {

std::optional<std::string> SwedishFoodNames::Find(std::string_view foodKey) {
  const std::shared_ptr<const engine::JsonDocument> doc = engine::Resources::LoadJson(assetPath);
  const engine::JsonValue* name = doc && doc->ok() && doc->root().isObject() ? doc->root().Member(foodKey) : nullptr;
  if (!doc || !doc->ok() || !doc->root().isObject()) {
    static bool reported = false;
    if (!reported) {
      reported = true;
      engine::Debug::LogError("No Swedish food names in " + std::string(assetPath) +
                              (doc ? ": " + doc->error() : std::string()));
    }
    return std::nullopt;
  }
  const std::optional<std::string_view> text = name ? name->AsString() : std::nullopt;
  if (!text) return std::nullopt;
  std::string trimmed = Utils::TrimBlanks(*text);
  if (trimmed.empty()) return std::nullopt;
  return trimmed;
}

}  // namespace plateful
