/*
 * Connects records with JSON text: a write streams the record through a JsonFieldWriter into the
 * output string, and a read parses the text into a JsonDocument whose root a JsonFieldReader
 * copies into the record.
 */
#include "engine/io/Json.h"

#include "engine/io/Debug.h"
#include "engine/io/JsonDocument.h"
#include "engine/io/JsonFieldReader.h"
#include "engine/io/JsonFieldWriter.h"

namespace engine {

std::string Json::Write(const Serializable& record, JsonStyle style) {
  std::string out;
  AppendTo(out, record, style);
  return out;
}

void Json::AppendTo(std::string& out, const Serializable& record, JsonStyle style) {
  JsonFieldWriter writer(out, style);
  writer.WriteRecord(record);
}

JsonReadResult Json::Read(std::string_view text, Serializable& record) {
  const JsonDocument document = JsonDocument::Parse(text);
  if (!document) {
    JsonReadResult result;
    result.error = document.error();
    return result;
  }
  // The reader only points into the tree, so the document has to stay alive until this call is
  // done.
  return Read(document.root(), record);
}

JsonReadResult Json::Read(const JsonValue& object, Serializable& record) {
  JsonReadResult result;
  JsonFieldReader reader;
  result.ok = reader.ReadRecord(object, record);
  if (!result.ok) {
    // ReadRecord returns false only after adding a problem, so front() exists.
    result.error = reader.problems().front();
    return result;
  }
  result.skipped = reader.problems();
  for (const std::string& problem : result.skipped) Debug::Log("JSON: " + problem);
  return result;
}

}  // namespace engine
