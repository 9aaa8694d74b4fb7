/*
 * Turns the food list into records and reports what it cannot use instead of failing. Read fetches
 * the text and Parse works through it: a document that is not JSON or lacks its list gives an
 * empty result, while a bad entry costs only itself. Name and group are checked first, since
 * either can rule a food out; the other members go through the field reader, whose complaints are
 * logged while the food stays in.
 */
#include "game/food/FoodDataFile.h"

#include <set>
#include <string>

#include "engine/io/Debug.h"
#include "engine/io/Files.h"
#include "engine/io/JsonDocument.h"
#include "engine/io/JsonFieldReader.h"

namespace plateful {

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The group member as written: a group name, or the group's integer as the record writer puts it.
std::optional<FoodGroup> ReadGroup(const engine::JsonValue& value, std::string& problem) {
  // A text that names no group is refused at once and is not tried as a number.
  if (const auto name = value.AsString()) {
    if (auto group = FoodGroupFromName(*name)) return group;
    problem = "unknown food group " + Quoted(*name);
    return std::nullopt;
  }
  if (const auto number = value.AsInt32()) {
    // The cast checks nothing itself, so the range is tested first. Trash serves as the upper end:
    // a group placed after it in the enumeration would be refused when written as a number.
    if (*number >= 0 && *number <= static_cast<int32_t>(FoodGroup::Trash)) {
      return static_cast<FoodGroup>(*number);
    }
    problem = "unknown food group " + std::to_string(*number);
    return std::nullopt;
  }
  problem = std::string("\"foodGroup\" must be a group name, found ") + engine::JsonValue::KindName(value.kind());
  return std::nullopt;
}

}  // namespace

// Compares plain ASCII ranges, so the answer does not depend on the locale, and a letter such as
// "é" is refused.
bool FoodDataFile::IsUsableKey(std::string_view key) {
  if (key.empty()) return false;
  for (const char c : key) {
    const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letterOrDigit && c != '_' && c != '-') return false;
  }
  return true;
}

FoodItemData::Instances FoodDataFile::Read(const std::filesystem::path& file) {
  const auto text = engine::Files::ReadAllText(file);
  if (!text) {
    engine::Debug::LogError("Food data " + file.string() + " cannot be read: " + text.message() +
                            "; no foods are loaded");
    return {};
  }
  return Parse(text.value(), file.string());
}

FoodItemData::Instances FoodDataFile::Parse(std::string_view text, std::string_view source) {
  const std::string where = "Food data " + std::string(source);
  const auto document = engine::JsonDocument::Parse(text);
  if (!document) {
    engine::Debug::LogError(where + " is not JSON (" + document.error() + "); no foods are loaded");
    return {};
  }
  const engine::JsonValue* list = document.root().Member("foods");
  if (!list || !list->isArray()) {
    engine::Debug::LogError(where + " has no \"foods\" array; no foods are loaded");
    return {};
  }

  FoodItemData::Instances foods;
  // std::less<> lets the set be searched with a string view, without building a string for each
  // lookup.
  std::set<std::string, std::less<>> keys;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const engine::JsonValue& entry = *list->At(i);
    // Until a usable name is known, messages point to the entry by its position, counted from 0.
    const std::string at = where + ": food [" + std::to_string(i) + "]";
    if (!entry.isObject()) {
      engine::Debug::LogError(at + " is not an object; left out");
      continue;
    }
    const engine::JsonValue* nameValue = entry.Member("name");
    const auto key = nameValue ? nameValue->AsString() : std::nullopt;
    // A name that is not a text is handled like a missing one.
    if (!key || key->empty()) {
      engine::Debug::LogError(at + " has no \"name\" text; left out");
      continue;
    }
    const std::string food = where + ": food " + Quoted(*key);
    if (!IsUsableKey(*key)) {
      engine::Debug::LogError(food + ": a key may hold only letters, digits, \"_\" and \"-\"; left out");
      continue;
    }
    if (keys.contains(*key)) {
      engine::Debug::LogError(food + " appears twice; the later entry is left out");
      continue;
    }

    auto data = std::make_shared<FoodItemData>();
    data->SetName(std::string(*key));
    // A food without this member keeps the record's default group, but one whose group cannot be
    // read is left out as a whole.
    if (const engine::JsonValue* groupValue = entry.Member("foodGroup")) {
      std::string problem;
      const auto group = ReadGroup(*groupValue, problem);
      if (!group) {
        engine::Debug::LogError(food + ": " + problem + "; left out");
        continue;
      }
      data->foodGroup = *group;
    }

    // The rest through the record's own field list; the group is already read by name.
    engine::JsonValue members = engine::JsonValue::MakeObject();
    for (const engine::JsonMember& member : entry.members()) {
      if (member.name != "foodGroup" && member.name != "name") members.Add(member.name, member.value);
    }
    engine::JsonFieldReader reader;
    reader.ReadRecord(members, *data);
    for (const std::string& problem : reader.problems()) engine::Debug::LogError(food + ": " + problem);

    // The key is noted only once the food is accepted, so an entry refused for its group does not
    // block a later one of the same name.
    keys.insert(std::string(*key));
    foods.push_back(std::move(data));
  }
  return foods;
}

}  // namespace plateful
