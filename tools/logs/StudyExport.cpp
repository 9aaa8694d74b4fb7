/*
 * Turns a study's logs into CSV tables and per-player totals. Open makes the tables whose columns
 * are fixed, AddPlayer sends a player's logs through LogScanner, and the record callback in AddLog
 * writes rows and updates the PlayerTally together. Finish must come after the last player, since
 * the columns of players.csv depend on the games found in all tallies. With no output folder the
 * tables stay unopened and their Row calls do nothing, so the same pass still fills the tallies
 * that WriteSummary prints.
 */
#include "tools/logs/StudyExport.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <set>

#include <nlohmann/json.hpp>

#include "tools/collector/CsvExport.h"
#include "tools/logs/LogScanner.h"

namespace plateful::logs {

namespace {

using Json = nlohmann::ordered_json;
using collector::CsvExport;

// The replace handler substitutes a character for invalid UTF-8, where the default one would throw
// in the middle of the export. Indent -1 keeps the value on one line.
std::string Dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Strings go out without their JSON quotes and null as an empty cell; other values keep their JSON
// text, so [1,2] stays [1,2].
std::string Text(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return {};
  return Dump(value);
}

// The nested JSON of `data` is not declared: a member of another type counts as absent.
int64_t IntMember(const Json& json, const char* name) {
  const auto it = json.find(name);
  return it != json.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

double NumberMember(const Json& json, const char* name) {
  const auto it = json.find(name);
  return it != json.end() && it->is_number() ? it->get<double>() : 0;
}

std::string Member(const Json& json, const char* name) {
  const auto it = json.find(name);
  return it == json.end() ? std::string() : Text(*it);
}

// A `data` member holding JSON of its own; null when it holds none.
Json Nested(const Json& json) {
  const auto it = json.find("data");
  if (it == json.end() || !it->is_string()) return nullptr;
  Json nested = Json::parse(it->get<std::string>(), nullptr, false);
  // Text that is not JSON becomes null. Text such as 5 is valid JSON, so callers still test
  // is_object before they read members.
  return nested.is_discarded() ? Json(nullptr) : nested;
}

// One output file that may never be opened. Row and Close both accept that state, which lets the
// summary's pass run through the same code.
class CsvTable {
 public:
  bool Open(const std::filesystem::path& file, const std::vector<std::string>& header) {
    out_.open(file, std::ios::binary | std::ios::trunc);
    if (!out_) return false;
    Row(header);
    return true;
  }
  void Row(const std::vector<std::string>& fields) {
    if (!out_.is_open()) return;
    for (std::size_t i = 0; i < fields.size(); ++i) out_ << (i ? "," : "") << CsvExport::Field(fields[i]);
    out_ << '\n';
  }
  bool Close() {
    if (!out_.is_open()) return true;
    // Closing flushes what is still buffered, so a full disk may show only here; fail() also
    // reports an error left by an earlier Row.
    out_.close();
    return !out_.fail();
  }

 private:
  std::ofstream out_;
};

std::string Utc(int64_t millis) {
  // A tally without records has 0 for its times and shows a dash. Below, milliseconds are cut, not
  // rounded: 1999 becomes second 1.
  if (millis <= 0) return "-";
  const std::time_t seconds = static_cast<std::time_t>(millis / 1000);
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%SZ", &tm);
  return text;
}

}  // namespace

struct StudyExport::Tables {
  CsvTable records, plays, tasks, answers, players;
};

StudyExport::StudyExport(const std::string& outDir) : outDir_(outDir), tables_(std::make_unique<Tables>()) {}
// Defined here, where Tables is a complete type, because the unique_ptr needs that to delete it.
StudyExport::~StudyExport() = default;

bool StudyExport::Open(std::string& error) {
  if (outDir_.empty()) return true;
  const std::filesystem::path dir(outDir_);
  std::error_code code;
  // The error code is not looked at: a folder that could not be made shows up below as a table
  // that cannot be opened, and the error then names the file.
  std::filesystem::create_directories(dir, code);
  struct TableFile {
    CsvTable& table;
    const char* name;
    std::vector<std::string> header;
  };
  // Each header lists its columns in the order of the matching Row call in AddLog. Nothing checks
  // that the two agree, so change them together.
  const TableFile tableFiles[] = {
      {tables_->records,
       "records.csv",
       {"player", "screen", "logFile", "time", "frameIdx", "tag", "eventName", "src", "fields"}},
      {tables_->plays,
       "plays.csv",
       {"player", "game", "logFile", "start", "durationSec", "stars", "accuracy", "timeChallengeUnlocked",
        "timeChallengeRecordSec"}},
      {tables_->tasks,
       "tasks.csv",
       {"player", "screen", "logFile", "task", "start", "interactionStart", "durationMs", "success", "result"}},
      {tables_->answers,
       "answers.csv",
       {"player", "game", "logFile", "time", "item", "answer", "rightAnswer", "correct"}},
  };
  for (const TableFile& file : tableFiles) {
    if (!file.table.Open(dir / file.name, file.header)) {
      error = "cannot write " + (dir / file.name).string();
      return false;
    }
  }
  return true;
}

void StudyExport::AddPlayer(const PlayerData& player) {
  PlayerTally tally;
  tally.playerId = player.playerId;
  tally.origin = player.origin;
  tally.autoplay = player.autoplay;
  if (player.gamestate) {
    // Active time is what the game state counts: every screen's and game's activeDurSec.
    const Json state = Json::parse(*player.gamestate, nullptr, false);
    auto addActive = [&tally](const Json& record) {
      const auto it = record.find("activeDurSec");
      if (it != record.end() && it->is_number()) tally.activeSec += it->get<double>();
    };
    // Text that did not parse is not an object either, which leaves activeSec at 0. Otherwise the
    // sum runs over both lists and the journal: 12.5 and 30 in gameStats and 7.5 in journalStats
    // give 50. List entries that are not objects add nothing, as find returns end() for them.
    if (state.is_object()) {
      for (const char* list : {"gameStats", "screenStats"}) {
        const auto it = state.find(list);
        if (it != state.end() && it->is_array()) {
          for (const Json& record : *it) addActive(record);
        }
      }
      if (const auto journal = state.find("journalStats"); journal != state.end() && journal->is_object()) {
        addActive(*journal);
      }
    }
  }
  for (const PlayerLog& log : player.logs) AddLog(player, log, tally);
  players_.push_back(std::move(tally));
}

// Reads one log. The locals below live for this log only, so an item or a start of play does not
// carry over to the next one. The callback holds them by reference, which is sound because it is
// used only while Scan runs.
void StudyExport::AddLog(const PlayerData& player, const PlayerLog& log, PlayerTally& tally) {
  ++tally.logs;
  std::unique_ptr<LineSource> lines = log.open();
  // What the play so far has said: the item asked about, the start of play, the last game record.
  std::string item;
  std::string playStart;
  std::string durationSec;
  Json gameStats;
  const std::string logFile = log.name;
  auto onRecord = [&](const ScannedRecord& r) {
    const Json& j = r.json;
    const std::string eventName = Member(j, "eventName");
    const int64_t time = j["time"].get<int64_t>();
    // 0 stands for no record yet, so the first time seen is taken as it is. The tally spans the
    // player's logs, hence the minimum and maximum over all of them.
    if (tally.firstSeen == 0 || time < tally.firstSeen) tally.firstSeen = time;
    tally.lastSeen = std::max(tally.lastSeen, time);
    // The four members with columns of their own are left out; the others share the one `fields`
    // cell as JSON, in file order.
    Json rest = Json::object();
    for (const auto& member : j.items()) {
      const std::string& key = member.key();
      if (key != "time" && key != "frameIdx" && key != "eventName" && key != "src") rest[key] = member.value();
    }
    tables_->records.Row({player.playerId, log.screen, logFile, std::to_string(time), Member(j, "frameIdx"), r.tag,
                          eventName, Member(j, "src"), Dump(rest)});

    if (r.tag == "ScreenBase+LogEvent") {
      // The first startPlaying wins until a result clears playStart, so a repeated one does not
      // shorten the play.
      if (eventName == "startPlaying" && playStart.empty()) playStart = std::to_string(time);
      // Kept for the FoodSliderGame answers further down, whose rows take the last item named
      // before them.
      if (eventName == "setCurItem" || eventName == "setPair") item = Member(j, "data");
      if (eventName == "duration") durationSec = Member(j, "data");
      if (eventName == "gameStats") gameStats = Nested(j);
      if (eventName == "taskDone") {
        const Json task = Nested(j);
        if (task.is_object()) {
          const int64_t start = IntMember(task, "startTime");
          const int64_t end = IntMember(task, "endTime");
          tables_->tasks.Row({player.playerId, log.screen, logFile, Member(task, "name"), std::to_string(start),
                              Member(task, "interactionStartTime"), std::to_string(end - start),
                              Member(task, "successful"), Member(task, "resultData")});
        }
      }
      // A result closes a play. Only here is a plays row written and the count raised, so a play
      // left before its result adds neither. The duration and gameStats records count only if they
      // came earlier in the log.
      if (eventName == "result") {
        const Json result = Nested(j);
        const int stars = result.is_object() ? static_cast<int>(IntMember(result, "starCnt")) : 0;
        std::string unlocked, record;
        if (gameStats.is_object()) {
          unlocked = Member(gameStats, "timeChallengeUnlocked");
          const double best = NumberMember(gameStats, "timeChallengeRecord");
          // The cell is filled only for a record above 0 and below 1e30, and stays empty
          // otherwise.
          if (best > 0 && best < 1e30) record = Member(gameStats, "timeChallengeRecord");
        }
        tables_->plays.Row({player.playerId, log.screen, logFile, playStart.empty() ? std::to_string(time) : playStart,
                            durationSec, std::to_string(stars), result.is_object() ? Member(result, "accuracy") : "",
                            unlocked, record});
        GameTally& game = tally.games[log.screen];
        ++game.plays;
        game.bestStars = std::max(game.bestStars, stars);
        // The next play in the same log has to bring its own start and duration. gameStats is
        // kept, so a later result without a new gameStats record uses the last one.
        playStart.clear();
        durationSec.clear();
      }
    } else if (r.tag == "SortTheFood+DropEvent" && (eventName == "Hit" || eventName == "Miss")) {
      // Drop events with another name do not get this far; they appear in records.csv alone.
      const bool hit = eventName == "Hit";
      const std::string food = Member(j, "foodItem");
      // A sorting game's log names the right zone only when the drop hit it; name the food's right
      // zone is the food itself.
      const std::string right = hit ? Member(j, "dropZone") : log.screen == "NameTheFood" ? food : "";
      tables_->answers.Row({player.playerId, log.screen, logFile, std::to_string(time), food, Member(j, "dropZone"),
                            right, hit ? "true" : "false"});
      GameTally& game = tally.games[log.screen];
      ++game.answers;
      game.rightAnswers += hit ? 1 : 0;
    } else if (r.tag == "FoodSliderGame+AnswerEvent") {
      // Read without a test of its own, so it depends on this tag's declaration having a boolean
      // `correct`. If the field is renamed there, this line has to follow.
      const bool correct = j["correct"].get<bool>();
      tables_->answers.Row({player.playerId, log.screen, logFile, std::to_string(time), item,
                            Member(j, "submittedAnswer"), Member(j, "correctAnswer"), correct ? "true" : "false"});
      GameTally& game = tally.games[log.screen];
      ++game.answers;
      game.rightAnswers += correct ? 1 : 0;
    }
  };
  // Scan returns the count of all problems, while rejectedLines rises only for those that kept a
  // record out, so it can be the smaller number.
  tally.problems += LogScanner::Scan(*lines, onRecord, [&log, &tally](const std::string& why, bool leftOut) {
    tally.rejectedLines += leftOut ? 1 : 0;
    std::cerr << "plateful-logs: " << log.shown << ": " << why << (leftOut ? " (left out of the tables)" : "") << "\n";
  });
}

bool StudyExport::Finish(std::string& error) {
  if (outDir_.empty()) return true;
  // The union of all players' games gives every row the same columns. If one player alone played
  // NameTheFood, the others get 0 under NameTheFoodPlays and NameTheFoodBestStars.
  std::set<std::string> gameNames;
  for (const PlayerTally& p : players_) {
    for (const auto& [name, game] : p.games) gameNames.insert(name);
  }
  std::vector<std::string> header{"player", "origin", "autoplay", "logs", "firstSeen", "lastSeen", "activeSec"};
  for (const std::string& name : gameNames) {
    header.push_back(name + "Plays");
    header.push_back(name + "BestStars");
  }
  const std::filesystem::path file = std::filesystem::path(outDir_) / "players.csv";
  if (!tables_->players.Open(file, header)) {
    error = "cannot write " + file.string();
    return false;
  }
  for (const PlayerTally& p : players_) {
    char active[32];
    std::snprintf(active, sizeof active, "%.3f", p.activeSec);
    std::vector<std::string> row{p.playerId,
                                 p.origin,
                                 p.autoplay ? "true" : "false",
                                 std::to_string(p.logs),
                                 std::to_string(p.firstSeen),
                                 std::to_string(p.lastSeen),
                                 active};
    for (const std::string& name : gameNames) {
      const auto it = p.games.find(name);
      row.push_back(it == p.games.end() ? "0" : std::to_string(it->second.plays));
      row.push_back(it == p.games.end() ? "0" : std::to_string(it->second.bestStars));
    }
    tables_->players.Row(row);
  }
  bool ok = true;
  for (CsvTable* table : {&tables_->records, &tables_->plays, &tables_->tasks, &tables_->answers, &tables_->players}) {
    // Close stands before && so that it is not skipped: the remaining tables are closed even after
    // one has failed.
    ok = table->Close() && ok;
  }
  if (!ok) error = "a table in " + outDir_ + " could not be written completely";
  return ok;
}

void StudyExport::WriteSummary(std::ostream& out, const std::vector<PlayerTally>& players) {
  for (const PlayerTally& p : players) {
    // std::fixed and the precision stay set on `out` after this call, whereas each setw holds only
    // for the next item.
    out << "Player " << p.playerId << (p.autoplay ? " (autoplay)" : "") << ": " << p.logs << " logs, first "
        << Utc(p.firstSeen) << ", last " << Utc(p.lastSeen) << ", active " << std::fixed << std::setprecision(0)
        << p.activeSec << " s";
    if (p.problems > 0) {
      out << ", " << p.problems << " problems (see plateful-logs validate; " << p.rejectedLines << " lines left out)";
    }
    out << "\n";
    out << "  " << std::left << std::setw(16) << "game" << std::right << std::setw(6) << "plays" << std::setw(11)
        << "best stars" << std::setw(9) << "answers" << std::setw(8) << "right"
        << "\n";
    for (const auto& [name, g] : p.games) {
      out << "  " << std::left << std::setw(16) << name << std::right << std::setw(6) << g.plays << std::setw(11)
          << g.bestStars << std::setw(9) << g.answers << std::setw(8);
      // The planning games judge a whole plan, not single answers: no share to show.
      if (g.answers) {
        // Joined into one string first, so that the width of 8 covers the number and the percent
        // sign together. Integer division cuts the share: 2 of 3 gives 66%.
        out << std::to_string(100 * g.rightAnswers / g.answers) + "%";
      } else {
        out << "-";
      }
      out << "\n";
    }
  }
}

}  // namespace plateful::logs
