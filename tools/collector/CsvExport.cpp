/*
 * Builds the export as one string: a fixed header row, then a CRLF-ended line per record in the
 * order given, with free text quoted by Field.
 */
#include "tools/collector/CsvExport.h"

namespace plateful::collector {

std::string CsvExport::Field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    // The added quote keeps this one from ending the field: a"b becomes "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string CsvExport::Write(const std::vector<UploadRecord>& rows) {
  std::string out = "player_id,build_version,received_millis,bytes,sha256,peer,archive,gamestate\r\n";
  for (const UploadRecord& r : rows) {
    out += Field(r.playerId) + "," + Field(r.buildVersion) + "," + std::to_string(r.receivedMillis) + "," +
           std::to_string(r.bytes) + "," + r.sha256 + "," + Field(r.peer) + "," + Field("archives/" + r.archiveKey) +
           "," + Field(r.gamestate) + "\r\n";
  }
  return out;
}

}  // namespace plateful::collector
