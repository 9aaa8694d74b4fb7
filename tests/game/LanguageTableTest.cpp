// Checks the shipped language tables (assets/lang/*.json) against what the game reads from them:
// every member in its place and shape, content wherever a screen shows it, "#" exactly where
// Language::Format fills it, and only the rich-text tags the text renderer understands.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Ordered, so that the member order of the files can be checked.
using Json = nlohmann::ordered_json;

enum class Shape {
  Text,             // a JSON string
  TextArray,        // a JSON array of exactly `length` strings
  NameList,         // an array of {"id", "name"} objects
  ScreenTextsList,  // an array of screen-text objects
};

struct TableField {
  const char* name;
  Shape shape;
  std::size_t length = 0;
};

// Every member of a language table, in the order of the Language class's fields.
const TableField kFields[] = {
    {"foodGroupNameList", Shape::NameList},
    {"mcPlateVerdictList", Shape::NameList},
    {"screenTexts", Shape::ScreenTextsList},
    {"finalResultExclamations", Shape::TextArray, 5},  // one per star count 1..5
    {"finalResultAccuracyFmt", Shape::Text},
    {"resultInfoTryUnlockTc", Shape::Text},
    {"resultInfoTcUnlocked", Shape::Text},
    {"resultInfoNeed5ToBeatRecord", Shape::Text},
    {"resultInfoSecondsFromRecordFmt", Shape::Text},
    {"resultInfoRecordBeatenBySecondsFmt", Shape::Text},
    {"btnStart", Shape::Text},
    {"btnNext", Shape::Text},
    {"btnOk", Shape::Text},
    {"btnCancel", Shape::Text},
    {"btnYes", Shape::Text},
    {"btnNo", Shape::Text},
    {"taskSuccess", Shape::Text},
    {"taskFail", Shape::Text},
    {"masterChefPlateCaptions", Shape::TextArray, 5},  // the five meals of a day
    {"masterChefAllMealsOfDay", Shape::Text},
    {"activityDayCaptions", Shape::TextArray, 5},   // five days
    {"activitySlotCaptions", Shape::TextArray, 3},  // three slots per day
    {"activatePercentOfDailyNeedFmt", Shape::Text},
    {"activityDurationFmt", Shape::Text},
    {"uploadConfirm", Shape::Text},
    {"uploadBusy", Shape::Text},
    {"uploadFromGameMenuOnly", Shape::Text},
    {"uploadError", Shape::Text},
    {"infoPanelPlayerIdFmt", Shape::Text},
    {"infoPanelAboutHeader", Shape::Text},
    {"infoPanelCreditList", Shape::Text},
    {"infoPanelInfoText", Shape::Text},
    {"trashBinText", Shape::Text},
    {"playXMoreTimesToUnlock", Shape::TextArray, 2},  // [0] one more play, [1] "#" more plays
    {"lockedGameNeedsNameTheFood", Shape::Text},
    {"lockedGamePlayFirstFmt", Shape::Text},
    {"newGameOpenFmt", Shape::Text},
};

const std::vector<std::string> kNameMembers = {"id", "name"};
const std::vector<std::string> kScreenTextMembers = {
    "id", "prettyName", "speechBubbleOnStart", "speechBubbleOnFinish", "journalChapterName", "journalChapterText"};

// The texts passed through Language::Format. It replaces every "#", so each of these holds
// exactly one and no other text holds one outside a colour tag.
const std::set<std::string> kFormatTexts = {
    "/finalResultAccuracyFmt",
    "/resultInfoSecondsFromRecordFmt",
    "/resultInfoRecordBeatenBySecondsFmt",
    "/activatePercentOfDailyNeedFmt",
    "/activityDurationFmt",
    "/infoPanelPlayerIdFmt",
    "/playXMoreTimesToUnlock/1",
    "/lockedGamePlayFirstFmt",
    "/newGameOpenFmt",
};

struct ScreenEntry {
  const char* id;
  std::vector<const char*> shown;  // members some screen displays
};

const std::vector<const char*> kGameTexts = {"prettyName", "speechBubbleOnStart", "speechBubbleOnFinish"};
const std::vector<const char*> kGameAndChapterTexts = {"prettyName", "speechBubbleOnStart", "speechBubbleOnFinish",
                                                       "journalChapterName", "journalChapterText"};

// Every screen id the game looks up, with the members it displays. The journal has a chapter
// for itself and for every mini-game but NameTheFood.
const ScreenEntry kScreens[] = {
    {"StartScreen", {"speechBubbleOnStart"}},
    {"StartScreenFirstTime", {"speechBubbleOnStart"}},
    {"MenuMiniGame", {"speechBubbleOnStart"}},
    {"Journal", {"prettyName", "speechBubbleOnStart", "journalChapterName", "journalChapterText"}},
    {"LogPlayback", {"speechBubbleOnStart"}},
    {"NameTheFood", kGameTexts},
    {"FoodSorter", kGameAndChapterTexts},
    {"SugarRush", kGameAndChapterTexts},
    {"SaltSeeker", kGameAndChapterTexts},
    {"FatBuster", kGameAndChapterTexts},
    {"MasterChef", kGameAndChapterTexts},
    {"Activate", kGameAndChapterTexts},
};

const std::set<std::string> kFoodGroupIds = {"None",    "Carbs", "VitaminsFibres",    "Protein",
                                             "Calcium", "Fats",  "LowNutritionFoods", "Trash"};
const std::set<std::string> kVerdictIds = {"None", "Ok", "Low", "High"};

// A credited work and what must stand on the same credit line (maker, licence).
struct Credit {
  const char* work;
  std::vector<const char*> sameLine;
};

const std::vector<Credit> kCommonCredits = {
    {"Andika", {"SIL International", "SIL Open Font License 1.1"}},
    {"Noto Color Emoji", {"Google", "SIL Open Font License 1.1"}},
    {"Twemoji", {"Twitter/X", "CC-BY 4.0"}},
    {"USDA FoodData Central", {}},
};
const std::map<std::string, std::vector<Credit>> kLanguageCredits = {
    {"en", {{"Swedish Food Agency", {}}}},
    {"sv", {{"Livsmedelsverket", {}}}},
};

std::string TablePath(const std::string& code) {
  return std::string(PLATEFUL_SOURCE_DIR) + "/assets/lang/" + code + ".json";
}

// Reads and parses one table; on failure `error` says why and the result is null.
Json LoadTable(const std::string& code, std::string& error) {
  std::ifstream in(TablePath(code), std::ios::binary);
  if (!in) {
    error = "cannot open " + TablePath(code);
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    return Json::parse(text.str());
  } catch (const Json::parse_error& e) {
    error = TablePath(code) + ": " + e.what();
    return nullptr;
  }
}

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Name of a supported opening tag ("b", "align", "size", "color"), or empty when unsupported.
std::string OpeningTagName(std::string_view tag) {
  if (tag == "b") return "b";
  if (tag == "align=center") return "align";
  if (tag.size() > 6 && tag.substr(0, 5) == "size=" && tag.back() == '%' &&
      std::all_of(tag.begin() + 5, tag.end() - 1, IsDigit))
    return "size";
  if (tag.size() == 13 && tag.substr(0, 7) == "color=#" && std::all_of(tag.begin() + 7, tag.end(), IsHex))
    return "color";
  return {};
}

// Empty when every tag of `text` is supported and closed in nesting order; else the fault.
std::string RichTextProblem(std::string_view text) {
  std::vector<std::string> open;
  std::size_t pos = 0;
  while ((pos = text.find_first_of("<>", pos)) != std::string_view::npos) {
    if (text[pos] == '>') return "stray '>' at offset " + std::to_string(pos);
    const std::size_t end = text.find_first_of("<>", pos + 1);
    if (end == std::string_view::npos || text[end] != '>') return "unterminated tag at offset " + std::to_string(pos);
    const std::string_view tag = text.substr(pos + 1, end - pos - 1);
    if (!tag.empty() && tag.front() == '/') {
      const std::string name(tag.substr(1));
      if (open.empty() || open.back() != name) return "</" + name + "> closes nothing open";
      open.pop_back();
    } else {
      const std::string name = OpeningTagName(tag);
      if (name.empty()) return "unsupported tag <" + std::string(tag) + ">";
      open.push_back(name);
    }
    pos = end + 1;
  }
  if (!open.empty()) return "<" + open.back() + "> is never closed";
  return {};
}

// The text as shown, without its tags (expects well-formed tags).
std::string VisibleText(std::string_view text) {
  std::string out;
  bool inTag = false;
  for (const char c : text) {
    if (c == '<')
      inTag = true;
    else if (c == '>')
      inTag = false;
    else if (!inTag)
      out += c;
  }
  return out;
}

bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

bool HasOuterWhiteSpace(std::string_view text) {
  return !text.empty() && (std::isspace(static_cast<unsigned char>(text.front())) != 0 ||
                           std::isspace(static_cast<unsigned char>(text.back())) != 0);
}

// Calls f(pointer, text) for every string in `j`, with its JSON pointer ("/screenTexts/3/id").
template <typename F>
void ForEachText(const Json& j, const std::string& pointer, F&& f) {
  if (j.is_string()) {
    f(pointer, j.get<std::string>());
  } else if (j.is_object()) {
    for (const auto& [key, value] : j.items()) ForEachText(value, pointer + "/" + key, f);
  } else if (j.is_array()) {
    for (std::size_t i = 0; i < j.size(); ++i) ForEachText(j[i], pointer + "/" + std::to_string(i), f);
  }
}

// The member paths of a table; list entries are keyed by their id so that two tables compare
// equal whatever the order of their entries.
void CollectMembers(const Json& j, const std::string& path, std::set<std::string>& out) {
  if (j.is_object()) {
    for (const auto& [key, value] : j.items()) {
      out.insert(path + "/" + key);
      CollectMembers(value, path + "/" + key, out);
    }
  } else if (j.is_array()) {
    for (std::size_t i = 0; i < j.size(); ++i) {
      const Json& e = j[i];
      const std::string entry = e.is_object() && e.contains("id") && e["id"].is_string()
                                    ? path + "[" + e["id"].get<std::string>() + "]"
                                    : path + "/" + std::to_string(i);
      out.insert(entry);
      CollectMembers(e, entry, out);
    }
  }
}

std::vector<std::string> Keys(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

// Checks an array of records with exactly `members` (in order), all strings.
void ExpectRecordList(const Json& list, const std::vector<std::string>& members, const std::string& field) {
  ASSERT_TRUE(list.is_array()) << field << " is not an array";
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& e = list[i];
    ASSERT_TRUE(e.is_object()) << field << "[" << i << "] is not an object";
    EXPECT_EQ(Keys(e), members) << field << "[" << i << "] has other members";
    for (const auto& [key, value] : e.items())
      EXPECT_TRUE(value.is_string()) << field << "[" << i << "]." << key << " is no text";
  }
}

// The ids of a record list, with any id that occurs twice (the first entry would hide it).
std::vector<std::string> Ids(const Json& list, std::set<std::string>& duplicates) {
  std::vector<std::string> ids;
  if (!list.is_array()) return ids;
  for (const Json& e : list) {
    if (!e.is_object() || !e.contains("id") || !e["id"].is_string()) continue;
    const std::string id = e["id"].get<std::string>();
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) duplicates.insert(id);
    ids.push_back(id);
  }
  return ids;
}

const Json* FindById(const Json& list, const std::string& id) {
  if (!list.is_array()) return nullptr;
  for (const Json& e : list)
    if (e.is_object() && e.value("id", std::string()) == id) return &e;
  return nullptr;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

class LanguageTableTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    std::string error;
    table = LoadTable(GetParam(), error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_TRUE(table.is_object()) << TablePath(GetParam()) << " is not a JSON object";
  }

  std::string Text(const char* field) const {
    return table.contains(field) && table[field].is_string() ? table[field].get<std::string>() : std::string();
  }

  Json table;
};

TEST_P(LanguageTableTest, HasEveryFieldInOrderAndInItsShape) {
  std::vector<std::string> expectedOrder;
  for (const TableField& f : kFields) expectedOrder.emplace_back(f.name);
  EXPECT_EQ(Keys(table), expectedOrder);

  for (const TableField& f : kFields) {
    SCOPED_TRACE(f.name);
    ASSERT_TRUE(table.contains(f.name)) << "missing";
    const Json& value = table[f.name];
    switch (f.shape) {
      case Shape::Text:
        EXPECT_TRUE(value.is_string());
        break;
      case Shape::TextArray:
        ASSERT_TRUE(value.is_array());
        EXPECT_EQ(value.size(), f.length);
        for (const Json& e : value) EXPECT_TRUE(e.is_string());
        break;
      case Shape::NameList:
        ExpectRecordList(value, kNameMembers, f.name);
        break;
      case Shape::ScreenTextsList:
        ExpectRecordList(value, kScreenTextMembers, f.name);
        break;
    }
  }
}

TEST_P(LanguageTableTest, ListsEveryScreenFoodGroupAndVerdictExactlyOnce) {
  struct Case {
    const char* field;
    std::set<std::string> ids;
  };
  std::set<std::string> screenIds;
  for (const ScreenEntry& s : kScreens) screenIds.insert(s.id);
  const Case cases[] = {
      {"screenTexts", screenIds}, {"foodGroupNameList", kFoodGroupIds}, {"mcPlateVerdictList", kVerdictIds}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    std::set<std::string> duplicates;
    const std::vector<std::string> ids = Ids(table.value(c.field, Json()), duplicates);
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()), c.ids);
    EXPECT_TRUE(duplicates.empty()) << "listed twice: " << *duplicates.begin();
  }
}

TEST_P(LanguageTableTest, ShowsContentWhereverTheGameDisplaysAText) {
  // Every plain member and array entry is displayed somewhere.
  for (const TableField& f : kFields) {
    if (f.shape != Shape::Text && f.shape != Shape::TextArray) continue;
    ForEachText(table.value(f.name, Json()), std::string("/") + f.name,
                [](const std::string& pointer, const std::string& text) {
                  EXPECT_FALSE(IsBlank(VisibleText(text))) << pointer << " is empty";
                });
  }
  for (const char* list : {"foodGroupNameList", "mcPlateVerdictList"}) {
    for (const Json& e : table.value(list, Json::array())) {
      EXPECT_FALSE(IsBlank(e.value("name", std::string())))
          << list << " " << e.value("id", std::string()) << " has no name";
    }
  }
  const Json screens = table.value("screenTexts", Json::array());
  for (const ScreenEntry& s : kScreens) {
    const Json* entry = FindById(screens, s.id);
    ASSERT_NE(entry, nullptr) << s.id << " has no screen texts";
    for (const char* member : s.shown) {
      EXPECT_FALSE(IsBlank(VisibleText(entry->value(member, std::string())))) << s.id << "." << member << " is empty";
    }
  }
  // The game joins texts with its own blanks and line breaks (exclamation + " " + finish
  // text, credit lines, info panel), so no text brings its own at either end.
  ForEachText(table, "", [](const std::string& pointer, const std::string& text) {
    EXPECT_FALSE(HasOuterWhiteSpace(text)) << pointer << " starts or ends with white space";
  });
}

TEST_P(LanguageTableTest, HasOnePlaceholderInEachFormatTextAndNoneElsewhere) {
  // Both tables are held to the same list, so a text formatted in one language is formatted
  // with exactly one "#" in the other too.
  std::set<std::string> seen;
  ForEachText(table, "", [&](const std::string& pointer, const std::string& text) {
    if (kFormatTexts.count(pointer) != 0) {
      seen.insert(pointer);
      EXPECT_EQ(std::count(text.begin(), text.end(), '#'), 1) << pointer << " must hold exactly one \"#\": " << text;
    } else {
      const std::string visible = VisibleText(text);
      EXPECT_EQ(std::count(visible.begin(), visible.end(), '#'), 0)
          << pointer << " is never formatted but shows a \"#\": " << text;
    }
  });
  EXPECT_EQ(seen, kFormatTexts) << "a format text is missing";
}

TEST_P(LanguageTableTest, UsesOnlySupportedRichTextTagsAndClosesThem) {
  ForEachText(table, "", [](const std::string& pointer, const std::string& text) {
    EXPECT_EQ(RichTextProblem(text), "") << pointer << ": " << text;
  });
}

TEST_P(LanguageTableTest, GivesEveryJournalChapterItsOwnTitle) {
  // A chapter entry is named after its title and replays find it by that name.
  std::map<std::string, std::string> owners;
  for (const Json& e : table.value("screenTexts", Json::array())) {
    const std::string title = e.value("journalChapterName", std::string());
    if (title.empty()) continue;
    const std::string id = e.value("id", std::string());
    const auto [it, added] = owners.emplace(title, id);
    EXPECT_TRUE(added) << "\"" << title << "\" titles both " << it->second << " and " << id;
  }
}

TEST_P(LanguageTableTest, CreditsRenderAsHeadedListsAndNameEverySourceWithItsLicence) {
  const std::vector<std::string> lines = SplitLines(Text("infoPanelCreditList"));
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) {
    if (IsBlank(line)) continue;
    // The info panel turns "Header: a, b" into a bold header and one line per item; a line
    // with another number of colons would be printed raw.
    EXPECT_EQ(std::count(line.begin(), line.end(), ':'), 1) << line;
    EXPECT_EQ(line.find('&'), std::string::npos) << "'&' splits items: " << line;
  }
  std::vector<Credit> credits = kCommonCredits;
  const auto& own = kLanguageCredits.at(GetParam());
  credits.insert(credits.end(), own.begin(), own.end());
  for (const Credit& c : credits) {
    const auto line = std::find_if(lines.begin(), lines.end(),
                                   [&](const std::string& l) { return l.find(c.work) != std::string::npos; });
    ASSERT_NE(line, lines.end()) << c.work << " is not credited";
    for (const char* part : c.sameLine) EXPECT_NE(line->find(part), std::string::npos) << *line << " lacks " << part;
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, LanguageTableTest, ::testing::Values("en", "sv"),
                         [](const auto& p) { return std::string(p.param); });

TEST(LanguageTables, EnglishAndSwedishHaveTheSameMembers) {
  std::string error;
  const Json en = LoadTable("en", error);
  ASSERT_TRUE(error.empty()) << error;
  const Json sv = LoadTable("sv", error);
  ASSERT_TRUE(error.empty()) << error;
  std::set<std::string> enMembers;
  std::set<std::string> svMembers;
  CollectMembers(en, "", enMembers);
  CollectMembers(sv, "", svMembers);
  for (const std::string& m : enMembers) EXPECT_EQ(svMembers.count(m), 1u) << m << " is only in the English table";
  for (const std::string& m : svMembers) EXPECT_EQ(enMembers.count(m), 1u) << m << " is only in the Swedish table";
}

TEST(LanguageTables, RichTextCheckTellsWellFormedTagsFromFaultyOnes) {
  struct Case {
    const char* text;
    bool ok;
  };
  const Case cases[] = {
      {"plain text", true},
      {"<b>bold</b> and <size=40%>small</size>", true},
      {"<align=center><size=150%>Head</size>\n<color=#1a2B3c>x</color></align>", true},
      {"<b>never closed", false},
      {"closes nothing</b>", false},
      {"<b><size=50%>crossed</b></size>", false},
      {"<i>unsupported</i>", false},
      {"<size=40>no percent</size>", false},
      {"<color=#12ab3>short colour</color>", false},
      {"<color=red>named colour</color>", false},
      {"<align=left>other alignment</align>", false},
      {"a < b", false},
      {"a > b", false},
  };
  for (const Case& c : cases) EXPECT_EQ(RichTextProblem(c.text).empty(), c.ok) << c.text;
}

}  // namespace
