#pragma once
// DataFlush: before the program is paused (sent to the background, its window hidden or
// minimised) or ended by the system, everything the child did is put on the disk: the records the
// open logs hold in memory go to the background writer, and the call waits until the writer has
// written every log chunk, game state save and kept copy handed to it. A system may kill a paused
// program without another frame; the logs stay open, so play goes on where it was when the child
// comes back. This is the one wait for the disk on the frame thread, and it comes when no frame
// is shown.

namespace plateful {

class DataFlush {
 public:
  static void BeforePause();
};

}  // namespace plateful
