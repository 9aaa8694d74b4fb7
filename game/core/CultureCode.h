#pragma once
// Culture setting as ISO 3166 country codes; the program always reports SE.

#include <cstdint>
#include <string_view>

namespace plateful {

enum class CultureCode : int32_t { NP = 0, SE = 1 };

constexpr std::string_view ToName(CultureCode code) { return code == CultureCode::SE ? "SE" : "NP"; }

}  // namespace plateful
