#pragma once
// The two shuffles, both on the engine's random source: of a list, and of an object's children.

#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace plateful {

class ShuffleUtils {
 public:
  // Moves the children, drawn at random one after another, each to the first place.
  static void RandomizeChildOrder(engine::GameObject* parent);

  // A random permutation of `list` (which is left as it is), on the engine's random source.
  template <class T>
  static std::vector<T> Randomize(const std::vector<T>& list);
};

template <class T>
std::vector<T> ShuffleUtils::Randomize(const std::vector<T>& list) {
  std::vector<T> rest = list;
  std::vector<T> result;
  result.reserve(list.size());
  while (!rest.empty()) {
    const int index = engine::Random::Range(0, static_cast<int>(rest.size()));
    // The first element equal to the drawn one leaves: with duplicates the same values remain.
    auto first = rest.begin();
    while (!(*first == rest[static_cast<std::size_t>(index)])) ++first;
    result.push_back(std::move(*first));
    rest.erase(first);
  }
  return result;
}

}  // namespace plateful
