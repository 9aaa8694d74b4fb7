#pragma once
// `plateful-collector export --csv`: one row per stored upload, oldest first, with a header row.
// Fields are quoted where they need it (the game state holds commas and quotes).

#include <string>
#include <vector>

#include "tools/collector/UploadRecord.h"

namespace plateful::collector {

class CsvExport {
 public:
  static std::string Write(const std::vector<UploadRecord>& rows);
  // The field as CSV: quoted, with quotes doubled, when it holds a comma, a quote or a line end.
  static std::string Field(const std::string& text);
};

}  // namespace plateful::collector
