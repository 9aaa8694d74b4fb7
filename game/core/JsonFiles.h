#pragma once
// Records written to and read from whole JSON files; failures go to the debug log.

#include <string>

#include "engine/io/Debug.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"

namespace plateful {

class JsonFiles {
 public:
  // Writes `obj` as indented JSON, replacing `filename` as a whole: a failure at any point
  // leaves the previous file as it was. Failures are written to the debug log as messages. The
  // temporary file of the write lies in `tempFolder` (empty: beside the file).
  static void SaveToJsonFile(const engine::Serializable& obj, const std::string& filename,
                             const std::string& tempFolder = {});
  // Overwrites the fields of `obj` that the file names; on any failure logs
  // "<filename> error <why>" and leaves `obj` as it was.
  template <class T>
  static T& LoadFromJsonFile(T& obj, const std::string& filename);
};

template <class T>
T& JsonFiles::LoadFromJsonFile(T& obj, const std::string& filename) {
  engine::Result<std::string> text = engine::Files::ReadAllText(filename);
  if (!text) {
    engine::Debug::LogError(filename + " error " + text.message());
    return obj;
  }
  T read = obj;  // read into a copy, so that a malformed file changes nothing
  engine::JsonReadResult result = engine::Json::Read(text.value(), read);
  if (!result) {
    engine::Debug::LogError(filename + " error " + result.error);
    return obj;
  }
  obj = std::move(read);
  return obj;
}

}  // namespace plateful
