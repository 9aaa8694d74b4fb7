#pragma once
// Language of the texts; SV also switches on Swedish food names in the naming game.

#include <cstdint>
#include <optional>
#include <string_view>

namespace plateful {

enum class LanguageCode : int32_t { EN = 0, SV = 1 };

constexpr std::string_view ToName(LanguageCode code) { return code == LanguageCode::SV ? "SV" : "EN"; }

constexpr std::optional<LanguageCode> LanguageCodeFromName(std::string_view name) {
  if (name == "EN") return LanguageCode::EN;
  if (name == "SV") return LanguageCode::SV;
  return std::nullopt;
}

}  // namespace plateful
