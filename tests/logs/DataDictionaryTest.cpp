// docs/DATA.md documents every log record the build declares, field by field with its type, and
// no record or field the build does not declare, so the researchers' dictionary cannot drift
// from the code. A game merged later fails here until its records have their entries.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/logs/LogRecordDeclarations.h"

namespace plateful {
namespace {

using logs::LogRecordDeclarations;
using logs::RecordDeclaration;

// The heading of the shared fields serves as a map key beside the tags: DocumentedRecords stores
// the section under it, and DictionaryProblems looks it up and exempts it from the undeclared
// records. With another wording in docs/DATA.md the shared fields would count as undocumented and
// the section as an undeclared record.
constexpr std::string_view kEveryRecord = "Fields of every record";

// The "## Log records" part of the dictionary: per "### `Tag`" section (and the section of the
// fields of every record), the fields of its "| field | type | ... |" tables with their types.
std::map<std::string, std::map<std::string, std::string>> DocumentedRecords(const std::string& doc) {
  std::map<std::string, std::map<std::string, std::string>> records;
  std::istringstream in(doc);
  std::string line, section;
  bool inPart = false, inFieldTable = false;
  // Gives the trimmed text after the pipe numbered `index` from 0: in "| `time` | int64 | ms |"
  // cell 0 is "`time`" and cell 1 is "int64". If a row lacks cell 1, npos plus 1 wraps to 0 and
  // the leading pipe ends the text at once, so the result is empty.
  auto cell = [](const std::string& row, int index) {
    std::size_t at = 0;
    for (int i = 0; i <= index; ++i) at = row.find('|', at) + 1;
    const std::size_t end = row.find('|', at);
    std::string text = row.substr(at, end - at);
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  };
  while (std::getline(in, line)) {
    if (line.rfind("## ", 0) == 0) {
      // A "### " line does not match "## ", since its third character is '#', so subsections do
      // not close the part.
      inPart = line == "## Log records";
      section.clear();
      continue;
    }
    if (!inPart) continue;
    if (line.rfind("### ", 0) == 0) {
      section = line.substr(4);
      if (section.size() > 2 && section.front() == '`' && section.back() == '`')
        section = section.substr(1, section.size() - 2);
      // The lookup alone creates the entry, so a section without a field table still counts as
      // documented and its missing fields are reported one by one.
      records[section];
      inFieldTable = false;
      continue;
    }
    if (line.rfind("| field |", 0) == 0) {
      inFieldTable = true;
      continue;
    }
    // Any line outside a table ends it, so a later table with other columns in the same section is
    // not read as fields.
    if (line.rfind("|", 0) != 0) {
      inFieldTable = false;
      continue;
    }
    const std::string name = cell(line, 0);
    if (!inFieldTable || section.empty() || name.rfind("---", 0) == 0) continue;
    // This passes over rows whose first cell has no backticks. A field listed twice keeps the type
    // of its last row.
    if (name.size() > 2 && name.front() == '`' && name.back() == '`') {
      records[section][name.substr(1, name.size() - 2)] = cell(line, 1);
    }
  }
  return records;
}

// One line per record or field that the dictionary and the declarations disagree on.
std::vector<std::string> DictionaryProblems(const std::string& doc, const std::vector<RecordDeclaration>& declared) {
  std::vector<std::string> problems;
  auto documented = DocumentedRecords(doc);
  // If the section is missing, operator[] adds an empty one, and the shared fields are then
  // reported as undocumented.
  const std::map<std::string, std::string> every = documented[std::string(kEveryRecord)];
  std::set<std::string> tags;
  for (const RecordDeclaration& record : declared) {
    const std::string tag(record.tag);
    tags.insert(tag);
    const auto section = documented.find(tag);
    if (section == documented.end()) {
      problems.push_back("record " + tag + " is not documented (a \"### `" + tag +
                         "`\" section under \"## Log records\")");
      continue;
    }
    for (const logs::FieldDeclaration& field : record.fields) {
      const std::string name(field.name);
      const std::string kind(LogRecordDeclarations::KindName(field.kind));
      const auto own = section->second.find(name);
      const auto base = every.find(name);
      if (own == section->second.end() && base == every.end()) {
        problems.push_back("field " + name + " of " + tag + " (" + kind + ") is not documented");
        continue;
      }
      const std::string& type = own != section->second.end() ? own->second : base->second;
      // Only the beginning has to match, so the cell may say more than the kind: "int64, in ms"
      // passes for int64, while "int" does not.
      if (type.rfind(kind, 0) != 0) {
        problems.push_back("field " + name + " of " + tag + " is documented as \"" + type + "\", declared " + kind);
      }
    }
    // The reverse check covers the record's own section; a shared field that this record does not
    // declare is not reported.
    for (const auto& [name, type] : section->second) {
      bool known = false;
      for (const logs::FieldDeclaration& field : record.fields) known = known || field.name == name;
      if (!known) problems.push_back("field " + name + " is documented for " + tag + " but not declared");
    }
  }
  for (const auto& [tag, fields] : documented) {
    if (tag != kEveryRecord && !tags.count(tag))
      problems.push_back("record " + tag + " is documented but not declared");
  }
  return problems;
}

std::string ReadDictionary() {
  std::ifstream in(std::string(PLATEFUL_SOURCE_DIR) + "/docs/DATA.md");
  std::stringstream text;
  // A file that cannot be opened leaves the text empty, which the test reports as a missing
  // dictionary.
  text << in.rdbuf();
  return text.str();
}

TEST(DataDictionaryTest, DocumentsEveryDeclaredRecordAndFieldWithItsType) {
  const std::string doc = ReadDictionary();
  ASSERT_FALSE(doc.empty()) << "docs/DATA.md is missing";
  ASSERT_FALSE(LogRecordDeclarations::All().empty());
  for (const std::string& problem : DictionaryProblems(doc, LogRecordDeclarations::All())) ADD_FAILURE() << problem;
}

// The problems are compared in order: for a declared record its fields as declared, then its stale
// ones by name, and after all records the undeclared tags. Here time is found in the shared
// section, frameIdx in neither, and the type "string" of state does not begin with "enum".
TEST(DataDictionaryTest, NamesWhatIsMissingStaleOrOfAnotherType) {
  const std::string doc =
      "## Log records\n\n### Fields of every record\n\n| field | type | meaning |\n|---|---|---|\n"
      "| `time` | int64 | ms |\n\n### `Heart+LogEvent`\n\n| field | type | meaning |\n|---|---|---|\n"
      "| `state` | string | the face |\n| `mood` | int32 | gone |\n\n"
      "### `Oven+BakeEvent`\n\n| field | type | meaning |\n|---|---|---|\n\n## Elsewhere\n\n"
      "### `Draggable+LogEvent`\n\n| field | type | meaning |\n|---|---|---|\n| `src` | string | x |\n";
  const std::vector<RecordDeclaration> declared{
      {"Heart+LogEvent",
       {{"time", logs::FieldKind::Int64}, {"frameIdx", logs::FieldKind::Int32}, {"state", logs::FieldKind::Enum}}},
      {"Draggable+LogEvent", {{"time", logs::FieldKind::Int64}, {"src", logs::FieldKind::String}}},
  };
  const std::vector<std::string> expected{
      "field frameIdx of Heart+LogEvent (int32) is not documented",
      "field state of Heart+LogEvent is documented as \"string\", declared enum",
      "field mood is documented for Heart+LogEvent but not declared",
      // Documented, but outside "## Log records".
      "record Draggable+LogEvent is not documented (a \"### `Draggable+LogEvent`\" section under \"## Log records\")",
      "record Oven+BakeEvent is documented but not declared",
  };
  EXPECT_EQ(DictionaryProblems(doc, declared), expected);
}

}  // namespace
}  // namespace plateful
