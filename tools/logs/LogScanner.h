#pragma once
// Reads one event log line by line by the rules of every log (game/log/LogRules) and checks each
// record against the build's record declarations: every declared field present with its declared
// type and no other. Each record that passes goes to the caller, parsed; each problem is one text
// with the line number. Nothing is kept from one line to the next but what the rules need.

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/logs/StudyReader.h"

namespace plateful::logs {

struct ScannedRecord {
  int line = 0;
  std::string tag;
  // The record's members in file order.
  nlohmann::ordered_json json;
};

class LogScanner {
 public:
  using RecordCallback = std::function<void(const ScannedRecord&)>;
  // "line N: why"; `leftOut` when the line's record was not handed on (the order and close
  // checks report records that were).
  using ProblemCallback = std::function<void(const std::string& why, bool leftOut)>;

  // Returns the number of problems found.
  static int Scan(LineSource& lines, const RecordCallback& record, const ProblemCallback& problem);
};

}  // namespace plateful::logs
