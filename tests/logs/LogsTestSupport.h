#pragma once
// Writing a study's inputs for the log tools' tests: logs in a data folder, archives in a
// collector's storage folder, and reading the CSV tables back.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/collector/CollectorTestSupport.h"
#include "tools/logs/StudyReader.h"

namespace plateful::testing {

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

inline void WriteZip(const std::filesystem::path& file, const ZipEntries& entries) {
  std::filesystem::create_directories(file.parent_path());
  WriteText(file, MakeZip(file.parent_path() / "scratch.zip", entries));
}

// Every player found below `paths`, copied out of the callback.
inline std::vector<logs::PlayerData> ReadPlayers(const std::vector<std::string>& paths,
                                                 std::vector<std::string>* problems = nullptr) {
  std::vector<logs::PlayerData> players;
  logs::StudyReader::ForEachPlayer(
      paths, [&](const logs::PlayerData& p) { players.push_back(p); },
      [&](const std::string& why) {
        if (problems) problems->push_back(why);
      });
  return players;
}

// A log's whole text through its line source, lines joined with "\n" (a torn end shows as "~").
inline std::string ReadBack(const logs::PlayerLog& log) {
  std::unique_ptr<logs::LineSource> lines = log.open();
  std::string text, line;
  bool ended = false;
  while (lines->Next(line, ended)) text += line + (ended ? "\n" : "~");
  return text;
}

// A CSV table's rows (the header first), fields unquoted; enough for the tables the tool writes.
inline std::vector<std::vector<std::string>> ReadCsv(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  std::vector<std::vector<std::string>> rows(1);
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      rows.back().push_back(field);
      field.clear();
    } else if (c == '\n') {
      rows.back().push_back(field);
      field.clear();
      rows.emplace_back();
    } else {
      field += c;
    }
  }
  if (rows.back().empty()) rows.pop_back();
  return rows;
}

}  // namespace plateful::testing
