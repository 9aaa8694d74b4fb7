/*
 * Fills a record from a parsed JSON object by acting as the visitor the record describes itself
 * to: each Field, Array, Pointer or Enum call looks up its value and stores it, or notes a problem
 * and goes on. Two stacks follow the nesting: scopes_ tells where values are looked up, and path_
 * names that place in messages. Both are pushed before a nested visit and popped after it, so the
 * calls for a nested record see its own object on top.
 */
#include "engine/io/JsonFieldReader.h"

#include "engine/io/SerializableRegistry.h"

namespace engine {

// Only a top level that is not an object makes this false, with one problem added and the record
// untouched. Problems inside the record still give true.
bool JsonFieldReader::ReadRecord(const JsonValue& object, Serializable& record) {
  if (!object.isObject()) {
    problems_.push_back(std::string("expected an object, found ") + JsonValue::KindName(object.kind()));
    return false;
  }
  scopes_.push_back({&object, nullptr, 0});
  record.Describe(*this);
  scopes_.pop_back();
  return true;
}

// Within an array the name plays no part: the value is the element the loop in Array has put in
// the scope. A null result means the member is absent, which callers take as "leave the field
// alone", without a problem.
const JsonValue* JsonFieldReader::Find(std::string_view name) const {
  const Scope& scope = scopes_.back();
  if (scope.node->isArray()) return scope.element;
  return scope.node->Member(name);
}

std::string JsonFieldReader::Segment(std::string_view name) const {
  const Scope& scope = scopes_.back();
  if (scope.node->isArray()) {
    std::string segment(1, '[');
    segment += std::to_string(scope.index);
    segment += ']';
    return segment;
  }
  return std::string(name);
}

std::string JsonFieldReader::Quote(std::string_view name) const {
  std::string quoted(1, '"');
  quoted += PathOf(name);
  quoted += '"';
  return quoted;
}

// Joins the enclosing segments and this one, with a dot before names but not before indexes:
// "units", "[2]" and "x" give units[2].x.
std::string JsonFieldReader::PathOf(std::string_view name) const {
  std::string path;
  const auto append = [&path](const std::string& segment) {
    if (!path.empty() && !segment.empty() && segment.front() != '[') path += '.';
    path += segment;
  };
  for (const std::string& segment : path_) append(segment);
  append(Segment(name));
  return path;
}

void JsonFieldReader::Skip(std::string_view name, const char* expected, const JsonValue& found) {
  // A number is quoted with its text, since it may be of the right kind but out of range:
  // 3000000000 for a 32-bit field reads "expected a 32-bit integer, found the number 3000000000".
  const std::string what =
      found.isNumber() ? "the number " + std::string(found.numberText()) : JsonValue::KindName(found.kind());
  problems_.push_back(Quote(name) + ": expected " + expected + ", found " + what + "; the field keeps its value");
}

template <class T, class Get>
void JsonFieldReader::Read(std::string_view name, T& field, const char* expected, Get get) {
  const JsonValue* value = Find(name);
  if (!value) return;
  auto got = get(*value);
  if (got) {
    field = *got;
  } else {
    Skip(name, expected, *value);
  }
}

void JsonFieldReader::Field(std::string_view name, bool& value) {
  Read(name, value, "true or false", [](const JsonValue& v) { return v.AsBool(); });
}

void JsonFieldReader::Field(std::string_view name, int32_t& value) {
  Read(name, value, "a 32-bit integer", [](const JsonValue& v) { return v.AsInt32(); });
}

void JsonFieldReader::Field(std::string_view name, int64_t& value) {
  Read(name, value, "a 64-bit integer", [](const JsonValue& v) { return v.AsInt64(); });
}

void JsonFieldReader::Field(std::string_view name, float& value) {
  Read(name, value, "a finite 32-bit float", [](const JsonValue& v) { return v.AsFloat(); });
}

void JsonFieldReader::Field(std::string_view name, double& value) {
  Read(name, value, "a finite number", [](const JsonValue& v) { return v.AsDouble(); });
}

void JsonFieldReader::Field(std::string_view name, std::string& value) {
  Read(name, value, "a text", [](const JsonValue& v) {
    const std::optional<std::string_view> text = v.AsString();
    return text ? std::optional<std::string>(*text) : std::nullopt;
  });
}

void JsonFieldReader::Field(std::string_view name, std::optional<std::string>& value) {
  const JsonValue* found = Find(name);
  if (!found) return;
  // Null is a value of its own here and empties the field, while an absent member keeps what it
  // holds.
  if (found->isNull()) {
    value.reset();
  } else if (found->isString()) {
    value = std::string(*found->AsString());
  } else {
    Skip(name, "a text or null", *found);
  }
}

namespace {

// Vectors are small records of their own: {"x": .., "y": ..(, "z": ..)}.
struct Vector2Fields final : Serializable {
  // Holds a reference to the caller's vector, so components are stored straight into it, and one
  // that is absent or of the wrong kind keeps its value.
  explicit Vector2Fields(Vector2& v) : vector(v) {}
  void Describe(FieldVisitor& v) override {
    v.Field("x", vector.x);
    v.Field("y", vector.y);
  }
  Vector2& vector;
};

struct Vector3Fields final : Serializable {
  explicit Vector3Fields(Vector3& v) : vector(v) {}
  void Describe(FieldVisitor& v) override {
    v.Field("x", vector.x);
    v.Field("y", vector.y);
    v.Field("z", vector.z);
  }
  Vector3& vector;
};

}  // namespace

void JsonFieldReader::Field(std::string_view name, Vector2& value) {
  Vector2Fields fields(value);
  Field(name, static_cast<Serializable&>(fields));
}

void JsonFieldReader::Field(std::string_view name, Vector3& value) {
  Vector3Fields fields(value);
  Field(name, static_cast<Serializable&>(fields));
}

void JsonFieldReader::ReadNested(std::string_view name, const JsonValue& value, Serializable& record) {
  // Segment looks at the top scope, so it must run before the new scope is pushed; afterwards an
  // element's "[2]" would come out as its plain name.
  path_.push_back(Segment(name));
  scopes_.push_back({&value, nullptr, 0});
  record.Describe(*this);
  scopes_.pop_back();
  path_.pop_back();
}

void JsonFieldReader::Field(std::string_view name, Serializable& record) {
  const JsonValue* value = Find(name);
  if (!value) return;
  if (!value->isObject()) {
    Skip(name, "an object", *value);
    return;
  }
  ReadNested(name, *value, record);
}

void JsonFieldReader::Array(std::string_view name, ArrayAccess& array) {
  const JsonValue* value = Find(name);
  if (!value) return;
  if (!value->isArray()) {
    Skip(name, "an array", *value);
    return;
  }
  path_.push_back(Segment(name));
  // Called with the element count before any element is visited, and also for an empty array. An
  // element that cannot be read adds a problem, and the loop goes on with the next.
  array.Replace(value->size());
  for (std::size_t i = 0; i < value->size(); ++i) {
    scopes_.push_back({value, value->At(i), i});
    array.VisitElement(*this, i);
    scopes_.pop_back();
  }
  path_.pop_back();
}

void JsonFieldReader::Pointer(std::string_view name, PointerAccess& pointer) {
  const JsonValue* value = Find(name);
  if (!value) return;
  if (value->isNull()) {
    pointer.Reset();
    return;
  }
  const JsonValue* type = value->Member("type");
  const JsonValue* fields = value->Member("value");
  if (!value->isObject() || !type || !type->isString() || !fields || !fields->isObject()) {
    Skip(name, "null or {\"type\": text, \"value\": object}", *value);
    return;
  }
  const std::string_view typeName = *type->AsString();
  Serializable* existing = pointer.Get();
  // A record of the same type is read in place, so members the JSON does not name keep their
  // values. Another type, or an empty pointer, needs a new record.
  if (existing && SerializableRegistry::NameOf(*existing) == typeName) {
    ReadNested(name, *fields, *existing);
    return;
  }
  std::unique_ptr<Serializable> made = SerializableRegistry::Create(typeName);
  if (!made) {
    problems_.push_back(Quote(name) + ": no record type is registered as \"" + std::string(typeName) +
                        "\"; the field keeps its value");
    return;
  }
  // The new record is filled before Take is offered it, so problems among its members are noted
  // even when Take then refuses it.
  ReadNested(name, *fields, *made);
  if (!pointer.Take(made)) {
    problems_.push_back(Quote(name) + ": a \"" + std::string(typeName) +
                        "\" does not fit this field; the field keeps its value");
  }
}

// True only when `value` was set. An absent member and an unusable one both give false, but only
// the latter adds a problem. Both limits are included: with 0 and 3, a 3 is taken and a 4 skipped.
bool JsonFieldReader::Enum(std::string_view name, int64_t& value, int64_t min, int64_t max) {
  const JsonValue* found = Find(name);
  if (!found) return false;
  const std::optional<int64_t> got = found->AsInt64();
  if (!got || *got < min || *got > max) {
    Skip(name, "an enumeration's integer", *found);
    return false;
  }
  value = *got;
  return true;
}

}  // namespace engine
