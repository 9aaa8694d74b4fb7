/*
 * Shuffles children by drawing from a snapshot, since each move changes the indices in the tree.
 */
#include "game/core/ShuffleUtils.h"

namespace plateful {

void ShuffleUtils::RandomizeChildOrder(engine::GameObject* parent) {
  if (!parent) return;
  std::vector<engine::GameObject*> children;
  for (int i = 0; i < parent->childCount(); ++i) children.push_back(parent->GetChild(i));
  while (!children.empty()) {
    const int index = engine::Random::Range(0, static_cast<int>(children.size()));
    engine::GameObject* drawn = children[static_cast<std::size_t>(index)];
    children.erase(children.begin() + index);
    // Drawing B, A, C leaves the order C, A, B.
    drawn->SetAsFirstSibling();
  }
}

}  // namespace plateful
