/*
 * Hands over what the logs hold in memory, then blocks until it is written, and logs how long that
 * took.
 */
#include "game/state/DataFlush.h"

#include <chrono>
#include <string>

#include "engine/io/Debug.h"
#include "engine/io/WriterThread.h"
#include "game/log/LogManager.h"

namespace plateful {

void DataFlush::BeforePause() {
  const auto start = std::chrono::steady_clock::now();
  LogManager::FlushFilesInUse();
  // Must follow the flush, or the chunks it hands over would not be waited for.
  engine::WriterThread::Instance().WaitUntilDone();
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  engine::Debug::Log("Paused: logs and game state written (" + std::to_string(waited.count()) + " ms)");
}

}  // namespace plateful
