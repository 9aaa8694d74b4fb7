#include "tools/logs/LogScanner.h"

#include <limits>
#include <optional>

#include "game/log/LogLineFormat.h"
#include "tools/logs/LogRecordDeclarations.h"

namespace plateful::logs {

namespace {

using Json = nlohmann::ordered_json;

bool IsVector(const Json& value, bool withZ) {
  if (!value.is_object() || value.size() != (withZ ? 3u : 2u)) return false;
  for (const char* axis : {"x", "y", "z"}) {
    if (!withZ && axis[0] == 'z') break;
    const auto it = value.find(axis);
    if (it == value.end() || !it->is_number()) return false;
  }
  return true;
}

bool HasKind(const Json& value, const FieldDeclaration& field) {
  switch (field.kind) {
    case FieldKind::Bool:
      return value.is_boolean();
    case FieldKind::Int32:
      return value.is_number_integer() && value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
             value.get<int64_t>() <= std::numeric_limits<int32_t>::max() &&
             !(value.is_number_unsigned() && value.get<uint64_t>() > std::numeric_limits<int32_t>::max());
    case FieldKind::Int64:
      return value.is_number_integer() &&
             !(value.is_number_unsigned() && value.get<uint64_t>() > std::numeric_limits<int64_t>::max());
    case FieldKind::Float:
    case FieldKind::Double:
      return value.is_number();
    case FieldKind::String:
      return value.is_string();
    case FieldKind::OptionalString:
      return value.is_string() || value.is_null();
    case FieldKind::Vector2:
      return IsVector(value, false);
    case FieldKind::Vector3:
      return IsVector(value, true);
    case FieldKind::Record:
      return value.is_object();
    case FieldKind::Array:
      return value.is_array();
    case FieldKind::Pointer:
      return value.is_object() || value.is_null();
    case FieldKind::Enum:
      return value.is_number_integer() && !value.is_number_unsigned()
                 ? value.get<int64_t>() >= field.min && value.get<int64_t>() <= field.max
                 : value.is_number_unsigned() && field.max >= 0 &&
                       value.get<uint64_t>() <= static_cast<uint64_t>(field.max);
  }
  return false;
}

std::string KindOf(const Json& value) {
  if (value.is_boolean()) return "a boolean";
  if (value.is_number_integer()) return "the integer " + value.dump();
  if (value.is_number()) return "the number " + value.dump();
  if (value.is_string()) return "a string";
  if (value.is_null()) return "null";
  if (value.is_array()) return "an array";
  return "an object";
}

// The problems of one record's members against its declaration; empty when it conforms.
std::string CheckFields(const Json& json, const RecordDeclaration& declaration) {
  std::string problems;
  auto add = [&problems](const std::string& text) { problems += (problems.empty() ? "" : "; ") + text; };
  for (const FieldDeclaration& field : declaration.fields) {
    const auto it = json.find(std::string(field.name));
    if (it == json.end()) {
      add("field \"" + std::string(field.name) + "\" is missing");
    } else if (!HasKind(*it, field)) {
      std::string expected(LogRecordDeclarations::KindName(field.kind));
      if (field.kind == FieldKind::Enum) expected += " " + std::to_string(field.min) + ".." + std::to_string(field.max);
      add("field \"" + std::string(field.name) + "\" should be " + expected + ", not " + KindOf(*it));
    }
  }
  for (const auto& member : json.items()) {
    bool declared = false;
    for (const FieldDeclaration& field : declaration.fields) declared = declared || field.name == member.key();
    if (!declared) add("field \"" + member.key() + "\" is not declared for " + std::string(declaration.tag));
  }
  return problems;
}

}  // namespace

int LogScanner::Scan(LineSource& lines, const RecordCallback& record, const ProblemCallback& problem) {
  int problems = 0;
  auto report = [&](int lineNo, const std::string& why, bool leftOut = true) {
    ++problems;
    problem(lineNo > 0 ? "line " + std::to_string(lineNo) + ": " + why : why, leftOut);
  };
  std::string line;
  bool ended = true;
  int lineNo = 0;
  std::optional<int64_t> lastTime;
  std::optional<int64_t> lastFrame;
  int firstClose = 0;
  int lastRecordLine = 0;
  bool lastRecordIsClose = false;
  while (lines.Next(line, ended)) {
    ++lineNo;
    if (lineNo == 1) {
      if (line != LogLineFormat::kHeader) report(1, "the header is \"" + line.substr(0, 40) + "\", not \"logver:2\"");
      continue;
    }
    if (!ended) {
      report(lineNo, "torn last line (no line end): a kill cut the file while it was written");
      break;
    }
    const std::optional<LogLineFormat> split = LogLineFormat::Split(line);
    if (!split) {
      report(lineNo, line.empty() ? "empty line" : "no '{' in the line");
      continue;
    }
    const std::string tag(split->tag);
    if (!LogLineFormat::IsWellFormedTag(tag)) {
      report(lineNo, "malformed type tag \"" + tag + "\"");
      continue;
    }
    const RecordDeclaration* declaration = LogRecordDeclarations::Find(tag);
    if (!declaration) {
      report(lineNo, "unknown type tag \"" + tag + "\"");
      continue;
    }
    ScannedRecord scanned{lineNo, tag, Json::parse(split->json, nullptr, false)};
    if (scanned.json.is_discarded() || !scanned.json.is_object()) {
      report(lineNo, "the " + tag + " record is not one JSON object");
      continue;
    }
    if (const std::string fields = CheckFields(scanned.json, *declaration); !fields.empty()) {
      report(lineNo, tag + ": " + fields);
      continue;
    }
    const int64_t time = scanned.json["time"].get<int64_t>();
    const int64_t frame = scanned.json["frameIdx"].get<int64_t>();
    if (lastTime && time < *lastTime) {
      report(lineNo, "time goes back: " + std::to_string(time) + " after " + std::to_string(*lastTime), false);
    }
    if (lastFrame && frame < *lastFrame) {
      report(lineNo, "frameIdx goes back: " + std::to_string(frame) + " after " + std::to_string(*lastFrame), false);
    }
    lastTime = time;
    lastFrame = frame;
    const bool isClose = tag == "ScreenBase+LogEvent" && scanned.json["eventName"] == "close";
    if (isClose && firstClose == 0) firstClose = lineNo;
    lastRecordIsClose = isClose;
    lastRecordLine = lineNo;
    record(scanned);
  }
  if (lineNo == 0) report(0, "empty file (no \"logver:2\" header)", true);
  // A mini-game writes "close" twice (the game's and the screen's), with the mascot's reset
  // between them; what matters is that a closed screen's log ends with one.
  if (firstClose > 0 && !lastRecordIsClose) {
    report(lastRecordLine,
           "the log goes on after the screen's \"close\" (line " + std::to_string(firstClose) +
               "): a closed screen's log ends with \"close\"",
           false);
  }
  return problems;
}

}  // namespace plateful::logs
