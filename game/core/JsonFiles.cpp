/*
 * Turns the record into text first and then writes the file in one call. A failed write is only
 * logged; the caller gets no sign of it.
 */
#include "game/core/JsonFiles.h"

namespace plateful {

void JsonFiles::SaveToJsonFile(const engine::Serializable& obj, const std::string& filename,
                               const std::string& tempFolder) {
  const std::string text = engine::Json::Write(obj, engine::JsonStyle::Indented);
  if (engine::Status written = engine::Files::WriteAllText(filename, text, tempFolder); !written) {
    engine::Debug::Log(written.message());
  }
}

}  // namespace plateful
