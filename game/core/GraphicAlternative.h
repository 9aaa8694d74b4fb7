#pragma once
// The two art sets. The member name is a folder level in sprite paths and is what the game
// state and the info panel write, so it must stay exactly "AltA" / "AltB".

#include <cstdint>
#include <optional>
#include <string_view>

namespace plateful {

enum class GraphicAlternative : int32_t { AltA = 0, AltB = 1 };

constexpr std::string_view ToName(GraphicAlternative alt) { return alt == GraphicAlternative::AltB ? "AltB" : "AltA"; }

constexpr std::optional<GraphicAlternative> GraphicAlternativeFromName(std::string_view name) {
  if (name == "AltA") return GraphicAlternative::AltA;
  if (name == "AltB") return GraphicAlternative::AltB;
  return std::nullopt;
}

}  // namespace plateful
