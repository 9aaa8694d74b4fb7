/*
 * An atomic flag merges requests; the exchange reads and lowers it in one step, losing none.
 */
#include "engine/io/StorageSync.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<bool> requested{false};
}

void StorageSync::Request() { requested.store(true, std::memory_order_release); }

bool StorageSync::TakeRequest() { return requested.exchange(false, std::memory_order_acq_rel); }

}  // namespace engine
