#include "game/food/SwedishFoodNames.h"

#include "engine/io/Debug.h"
#include "engine/io/JsonDocument.h"
#include "engine/resources/Resources.h"
#include "game/core/Utils.h"

namespace plateful {

std::optional<std::string> SwedishFoodNames::Find(std::string_view foodKey) {
  // Loaded once and kept by the resource store (a missing or unreadable asset too, as absent).
  const std::shared_ptr<const engine::JsonDocument> doc = engine::Resources::LoadJson(assetPath);
  if (!doc || !doc->root().isObject()) {
    static bool reported = false;
    if (!reported) engine::Debug::LogError("No Swedish food names in " + std::string(assetPath));
    reported = true;
    return std::nullopt;
  }
  const engine::JsonValue* name = doc->root().Member(foodKey);
  const std::optional<std::string_view> text = name ? name->AsString() : std::nullopt;
  if (!text) return std::nullopt;
  std::string trimmed = Utils::TrimBlanks(*text);
  if (trimmed.empty()) return std::nullopt;
  return trimmed;
}

}  // namespace plateful
