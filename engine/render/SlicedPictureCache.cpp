/*
 * Trims the picture cache to its byte and entry limits, recounting after each removal.
 */
#include "engine/render/SlicedPictureCache.h"

namespace engine {

void SlicedPictureCache::Evict(const Key& keep) {
  for (;;) {
    size_t bytes = 0;
    for (const Entry& e : entries_) bytes += e.picture ? Bytes(e.key) : 0;
    if (bytes <= kBudgetBytes && entries_.size() <= kMostPictures) return;
    auto oldest = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->key == keep) continue;
      if (oldest == entries_.end() || it->lastUse < oldest->lastUse) oldest = it;
    }
    // With `keep` alone left, the loop ends even if that entry exceeds the budget.
    if (oldest == entries_.end()) return;
    entries_.erase(oldest);
  }
}

}  // namespace engine
