#pragma once
// Whether a replay shows what the child saw: the end state of the replayed scene compared with
// the last values the log recorded —
//   every draggable item: its last logged world position, its last logged local scale (when the
//     log has one) and whether it is still there ("destroy" as its last record: gone);
//   the speech bubble: its last logged text and whether it was open;
//   the heart: its last logged face;
//   the recorded screen: its last "taskDone" (name, success, result).
// Only what the log recorded is compared; each difference is one Mismatch.

#include <string>
#include <vector>

namespace plateful {

class LogReplay;

class ReplayFidelity {
 public:
  struct Mismatch {
    std::string what;  // "Banana|0 position", "heart face", "screen task"
    std::string recorded;
    std::string replayed;
    // "Banana|0 position: recorded (1, 2, 0), replayed (3, 4, 0)"
    std::string Line() const;
  };

  struct Report {
    int checks = 0;
    std::vector<Mismatch> mismatches;
    bool faithful() const { return mismatches.empty(); }
  };

  // Compares the scene the replay drove with its records; call once every record is applied.
  static Report Check(const LogReplay& replay);
};

}  // namespace plateful
