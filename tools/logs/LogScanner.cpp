/*
 * Turns the lines of one event log into parsed records, each held against the table of declared
 * records before the caller sees it. Scan pulls a line from the source, lets the LogRules object
 * split it into tag and JSON, parses the JSON and has CheckFields compare its members with the
 * declaration. A record that fails goes to rules.Reject and the loop moves on; one that passes
 * goes through rules.Accept and then to the record callback.
 */
#include "tools/logs/LogScanner.h"

#include <limits>
#include <optional>

#include "game/log/LogRules.h"
#include "tools/logs/LogRecordDeclarations.h"

namespace plateful::logs {

namespace {

using Json = nlohmann::ordered_json;

// The exact size together with each axis being found leaves no room for another member, so
// {"x":1,"y":2,"z":3} does not pass as a Vector2.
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
      // A JSON number above the int64_t range is held as uint64_t, and get<int64_t>() would wrap
      // it: 18446744073709551615 would read as -1 and pass both limits. The unsigned comparison
      // turns it away. 1.0 fails as well, since it is stored as a floating-point number.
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
      // The parser stores a number without a minus sign as unsigned and one with it as signed, so
      // each is compared in its own type. The test of field.max comes before its cast, as a
      // negative maximum would become a huge unsigned one.
      return value.is_number_integer() && !value.is_number_unsigned()
                 ? value.get<int64_t>() >= field.min && value.get<int64_t>() <= field.max
                 : value.is_number_unsigned() && field.max >= 0 &&
                       value.get<uint64_t>() <= static_cast<uint64_t>(field.max);
  }
  return false;
}

std::string KindOf(const Json& value) {
  if (value.is_boolean()) return "a boolean";
  // Integers come before is_number, which is true for them too.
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
  // Problems are gathered, not cut off at the first, so one message names all that is wrong with
  // the record.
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
  LogRules rules(
      {}, [](std::string_view tag) { return LogRecordDeclarations::Find(tag) != nullptr; },
      [&problem](int line, const std::string& why, bool leftOut) {
        problem("line " + std::to_string(line) + ": " + why, leftOut);
      });
  std::string line;
  bool ended = true;
  while (!rules.done() && lines.Next(line, ended)) {
    const std::optional<LogLineFormat> split = rules.Line(line, ended);
    if (!split) continue;
    const std::string tag(split->tag);
    // Without exceptions, malformed JSON gives a discarded value, which the next test catches
    // along with arrays and bare values.
    ScannedRecord scanned{0, tag, Json::parse(split->json, nullptr, false)};
    if (scanned.json.is_discarded() || !scanned.json.is_object()) {
      rules.Reject("the " + tag + " record is not one JSON object");
      continue;
    }
    // Find's result is used without a null test, which counts on rules.Line returning a split only
    // for a tag that the lambda given to `rules` accepts.
    if (const std::string fields = CheckFields(scanned.json, *LogRecordDeclarations::Find(tag)); !fields.empty()) {
      rules.Reject(tag + ": " + fields);
      continue;
    }
    // Every record declares these three, so the field check has seen them of their kind.
    rules.Accept(tag, scanned.json["time"].get<int64_t>(), scanned.json["frameIdx"].get<int64_t>(),
                 scanned.json["eventName"].get_ref<const std::string&>());
    scanned.line = rules.line();
    record(scanned);
  }
  // The count is read after Finish so that it takes in whatever Finish reports.
  rules.Finish();
  return rules.problems();
}

}  // namespace plateful::logs
