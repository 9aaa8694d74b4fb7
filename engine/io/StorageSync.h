#pragma once
// Tells the platform that the data folder changed in a way worth keeping at once: a log was
// closed or the game state saved. Natively a written file is kept already and nothing follows;
// the browser build keeps its files in memory and copies them into the browser's storage when
// its frame loop takes the request.

namespace engine {

class StorageSync {
 public:
  // From any thread; cheap: it only raises a flag.
  static void Request();
  // True once after one or more requests; lowers the flag.
  static bool TakeRequest();
};

}  // namespace engine
