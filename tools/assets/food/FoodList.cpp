/*
 * Turns the food data into a list of entries, in the order of the file. A file that cannot be
 * opened or parsed, or that has no "foods" array, ends the read with an error and no list, while a
 * problem in a single food costs only a warning. A key is checked before it is recorded as seen,
 * so the entries that reach the list have unique keys that can serve as file names.
 */
#include "tools/assets/food/FoodList.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

namespace assets {

namespace {

// A missing member and one that is not a string both read as empty text, so a food without a
// proper "name" is turned away by IsSafeKey.
std::string TextMember(const nlohmann::json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

bool FoodList::IsSafeKey(const std::string& key) {
  if (key.empty() || key.size() > 128) return false;
  // Neither a dot nor a slash gets through, so a key joined to a folder stays a single name
  // directly inside it.
  for (char c : key) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::optional<std::vector<FoodEntry>> FoodList::Read(const std::filesystem::path& path, Diagnostics& diag) {
  std::ifstream in(path);
  if (!in) {
    diag.Error(path.string() + ": cannot open the food data");
    return std::nullopt;
  }
  // The last argument turns parse exceptions off; bad JSON comes back as a discarded value
  // instead.
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded()) {
    diag.Error(path.string() + ": not valid JSON");
    return std::nullopt;
  }
  if (!doc.is_object() || !doc.contains("foods") || !doc.at("foods").is_array()) {
    diag.Error(path.string() + ": no \"foods\" array");
    return std::nullopt;
  }
  const nlohmann::json& foods = doc.at("foods");
  std::vector<FoodEntry> out;
  std::set<std::string> seen;
  for (std::size_t i = 0; i < foods.size(); ++i) {
    const nlohmann::json& item = foods[i];
    const std::string where = path.filename().string() + " food " + std::to_string(i);
    if (!item.is_object()) {
      diag.Warning(where + " is not an object; skipped");
      continue;
    }
    FoodEntry entry;
    entry.name = TextMember(item, "name");
    if (!IsSafeKey(entry.name)) {
      diag.Warning(where + ": key \"" + entry.name + "\" is empty or not a plain file name; skipped");
      continue;
    }
    if (!seen.insert(entry.name).second) {
      diag.Warning(where + ": key \"" + entry.name + "\" appears twice; the first one keeps the picture");
      continue;
    }
    entry.prettyName = TextMember(item, "prettyName");
    entry.foodGroup = TextMember(item, "foodGroup");
    const std::string emoji = TextMember(item, "emoji");
    if (!emoji.empty()) {
      entry.emoji = EmojiSequence::Parse(emoji);
      if (!entry.emoji) diag.Warning(entry.name + ": emoji \"" + emoji + "\" is not a codepoint sequence; no picture");
    }
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace assets
