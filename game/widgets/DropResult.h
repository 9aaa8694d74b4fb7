#pragma once
// How a drop in the sorting games turned out. The member names are also the games' event names,
// and the values are what logs and statistics store.

#include <cstdint>
#include <string_view>

namespace plateful {

enum class DropResult : int32_t { Hit = 0, Miss = 1, Out = 2 };

constexpr std::string_view ToName(DropResult result) {
  switch (result) {
    case DropResult::Hit:
      return "Hit";
    case DropResult::Miss:
      return "Miss";
    case DropResult::Out:
      return "Out";
  }
  return "Out";
}

}  // namespace plateful
