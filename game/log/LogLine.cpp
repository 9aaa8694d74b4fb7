/*
 * Turns a line of text into a typed record: the tag picks the class from the registry and the JSON
 * fills its fields. A failure at any step returns an error instead of a partly filled record.
 */
#include "game/log/LogLine.h"

#include "engine/io/Json.h"
#include "engine/io/SerializableRegistry.h"
#include "game/log/LogLineFormat.h"

namespace plateful {

bool LogLine::KnowsTag(const std::string& tag) {
  return dynamic_cast<LogEventBase*>(engine::SerializableRegistry::Create(tag).get()) != nullptr;
}

engine::Result<LogLine> LogLine::Parse(std::string_view line) {
  using Failed = engine::Result<LogLine>;
  const std::optional<LogLineFormat> split = LogLineFormat::Split(line);
  if (!split) return Failed::Error("no record (no \"{\")");
  LogLine parsed;
  parsed.tag = std::string(split->tag);
  std::unique_ptr<engine::Serializable> made = engine::SerializableRegistry::Create(parsed.tag);
  auto* record = dynamic_cast<LogEventBase*>(made.get());
  if (!record) return Failed::Error("unknown record tag \"" + parsed.tag + "\"");
  // `record` and `made` point to the same object, so `made` must let go before the shared_ptr
  // takes over, or it would be deleted twice.
  made.release();
  parsed.record.reset(record);
  const engine::JsonReadResult read = engine::Json::Read(split->json, *record);
  if (!read) return Failed::Error(parsed.tag + ": " + read.error);
  if (!read.skipped.empty()) return Failed::Error(parsed.tag + ": member " + read.skipped.front() + " does not fit");
  return parsed;
}

}  // namespace plateful
