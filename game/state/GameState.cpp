#include "game/state/GameState.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engine/core/Random.h"
#include "engine/io/CoalescedFileWriter.h"
#include "engine/io/Debug.h"
#include "engine/io/FieldVisitor.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "game/core/BuildUtils.h"
#include "game/core/GameControl.h"
#include "game/core/Paths.h"
#include "game/core/Utils.h"
#include "game/screens/ScreenBase.h"
#include "game/screens/ScreenStack.h"
#include "game/state/PlayerIdFormat.h"
#include "game/widgets/AudioControl.h"

namespace plateful {

namespace {

// A list of records held by unique_ptr, written and read as a plain JSON array of objects.
template <class T>
class RecordList final : public engine::FieldVisitor::ArrayAccess {
 public:
  explicit RecordList(std::vector<std::unique_ptr<T>>& items) : items_(items) {}
  std::size_t Size() const override { return items_.size(); }
  void Replace(std::size_t count) override {
    items_.clear();
    for (std::size_t i = 0; i < count; ++i) items_.push_back(std::make_unique<T>());
  }
  void VisitElement(engine::FieldVisitor& v, std::size_t index) override {
    v.Field({}, static_cast<engine::Serializable&>(*items_[index]));
  }

 private:
  std::vector<std::unique_ptr<T>>& items_;
};

struct StateSlot {
  std::unique_ptr<GameState> current;
  // States replaced by a reset stay allocated, so that a record fetched before the reset is
  // still valid memory for whoever holds it (its changes are simply no longer saved).
  std::vector<std::unique_ptr<GameState>> retired;
  GameState::ConfirmDialog confirmDialog;
  std::optional<int> nameTheFoodItemCnt;  // unknown until the naming game's template is built
  // Set when the file is there but could not be read: why no save may replace it in this run.
  std::optional<std::string> saveRefusal;
  // Saves go to the disk on the background thread, the newest state winning.
  engine::CoalescedFileWriter saver;
};

StateSlot& Slot() {
  static StateSlot slot;
  return slot;
}

// Renames an unreadable state file out of the way of the next save; returns where it went, or
// the file itself when it could not be moved.
std::string KeepAside(const std::string& file, const std::string& why) {
  const std::string aside = file + ".unreadable-" + std::to_string(Utils::currentTimeMillis());
  std::error_code error;
  std::filesystem::rename(file, aside, error);
  if (error) {
    engine::Debug::LogError(file + " error " + why + "; it could not be kept aside as " + aside + ": " +
                            error.message());
    return file;
  }
  engine::Debug::LogError(file + " error " + why + "; kept aside as " + aside);
  return aside;
}

// A copy of a file that was read with values dropped or repaired, beside it, before a save
// rewrites it without them.
void KeepCopy(const std::string& file, const std::string& text, const std::vector<std::string>& repairs) {
  std::string list;
  for (const std::string& repair : repairs) list += (list.empty() ? "" : "; ") + repair;
  const std::string copy = file + ".repaired-" + std::to_string(Utils::currentTimeMillis());
  if (engine::Status kept = engine::Files::WriteAllText(copy, text, Paths::saveTempFolder()); !kept) {
    engine::Debug::LogError(file + " error read with values dropped (" + list +
                            "); no copy could be kept: " + kept.message());
    return;
  }
  engine::Debug::LogError(file + " error read with values dropped (" + list + "); the original is kept as " + copy);
}

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// The id in `"playerId": "<id>"` of a text that is no longer valid JSON (a torn or damaged
// state file), when it may be an id (PlayerIdFormat); nullopt otherwise.
std::optional<std::string> FindPlayerId(std::string_view text) {
  constexpr std::string_view kKey = "\"playerId\"";
  constexpr std::string_view kSpace = " \t\r\n";
  for (std::size_t at = text.find(kKey); at != std::string_view::npos; at = text.find(kKey, at + 1)) {
    std::string_view rest = text.substr(at + kKey.size());
    rest.remove_prefix(std::min(rest.find_first_not_of(kSpace), rest.size()));
    if (rest.empty() || rest.front() != ':') continue;
    rest.remove_prefix(1);
    rest.remove_prefix(std::min(rest.find_first_not_of(kSpace), rest.size()));
    if (rest.empty() || rest.front() != '"') continue;
    rest.remove_prefix(1);
    const std::size_t end = rest.find('"');
    if (end != std::string_view::npos && !PlayerIdFormat::Refusal(rest.substr(0, end))) {
      return std::string(rest.substr(0, end));
    }
  }
  return std::nullopt;
}

}  // namespace

void SaveGameStateAfterExposure() { GameState::Save(); }
bool GameStateIsReadOnly() { return GameState::readOnly; }

void GameState::Describe(engine::FieldVisitor& v) {
  v.Field("playerId", playerId);
  RecordList<MiniGameStats> games(gameStats);
  v.Array("gameStats", games);
  RecordList<ScreenStats> screens(screenStats);
  v.Array("screenStats", screens);
  v.Field("journalStats", *journalStats);
  v.Field("prefs", prefs);
  v.Field("graphicAlternativeName", graphicAlternativeName);
  v.Field("language", language);
  v.Field("buildVersion", buildVersion);
  v.Field("newGamesCelebrated", newGamesCelebrated);
}

std::string GameState::filePath() { return Paths::persistentData() + "/" + kFileName; }

GameState& GameState::instance() {
  StateSlot& slot = Slot();
  if (!slot.current) {
    // The instance exists before the file is read, so whatever the reading consults finds it.
    slot.current = std::make_unique<GameState>();
    Load(*slot.current);
  }
  return *slot.current;
}

void GameState::Load(GameState& state) {
  // A save still on its way (a new start within the process) must be read, not the file before it.
  Slot().saver.WaitUntilWritten();
  const std::string file = filePath();
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) {
    const int error = errno;
    if (error == ENOENT) {
      engine::Debug::LogError(file + " error no state file yet (first run)");
    } else {
      KeepUnsaved(file + " error cannot look at the state file: " + std::generic_category().message(error));
    }
    return;
  }
  if (!S_ISREG(info.st_mode)) {
    // A folder, a FIFO or a device in the file's place is no first run: something is wrong with
    // the folder, and a save would replace whatever it is.
    KeepUnsaved(file + " error the state file is not a plain file (" + KindOf(info.st_mode) + ")");
    return;
  }
  engine::Result<std::string> text = engine::Files::ReadAllText(file);
  if (!text) {
    // A failure to read (too many open files, a permission hiccup) says nothing about the file:
    // it stays where it is, with the child's progress in it.
    KeepUnsaved(file + " error " + text.message());
    return;
  }
  const TextRead read = ReadText(text.value(), state);
  if (!read.parsed) {
    const std::string aside = KeepAside(file, read.error);
    // The child keeps their id even when the rest of the progress is lost. Saved at once when
    // the damaged file is out of the way: the next start would find no file holding the id.
    if (std::optional<std::string> id = FindPlayerId(text.value())) {
      state.playerId = *id;
      engine::Debug::Log("player id " + *id + " recovered from " + aside);
      if (aside != file) Save();
    }
    return;
  }
  // The next save rewrites the file without what was dropped: the original is copied aside first.
  if (!read.repairs.empty()) KeepCopy(file, text.value(), read.repairs);

  const GameControl* control = GameControl::instance();
  const BuildUtils* build = BuildUtils::instance();
  state.graphicAlternativeName =
      std::string(ToName(control ? control->graphicAlternative : GameControl::ConfiguredGraphicAlternative()));
  state.language = std::string(ToName(control ? control->langCode : GameControl::ConfiguredLangCode()));
  state.buildVersion = build ? build->buildVersion() : BuildUtils::ConfiguredBuildVersion();
}

GameState::TextRead GameState::ReadText(std::string_view text, GameState& state) {
  TextRead outcome;
  engine::JsonReadResult read = engine::Json::Read(text, state);
  outcome.parsed = read.ok;
  outcome.error = std::move(read.error);
  if (!outcome.parsed) return outcome;
  outcome.repairs = std::move(read.skipped);
  for (auto& stats : state.gameStats) stats->RepairCounts(outcome.repairs);
  for (auto& stats : state.screenStats) stats->RepairCounts(outcome.repairs);
  state.journalStats->RepairCounts(outcome.repairs);
  return outcome;
}

void GameState::KeepUnsaved(const std::string& why) {
  Slot().saveRefusal = why;
  engine::Debug::LogError(why + "; the file is left as it is and this run saves no progress over it");
}

namespace {
std::string NewPlayerId() {
  std::string id = "L";
  for (int i = 0; i < 4; ++i) {
    id += GameState::kAlphabet[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(GameState::kAlphabet.size())))];
  }
  return id;
}
}  // namespace

const std::string& GameState::GetPlayerId() {
  GameState& state = instance();
  if (state.playerId.empty()) {
    state.playerId = NewPlayerId();
    Save();
  }
  return state.playerId;
}

void GameState::SetPlayerId(const std::string& id) {
  GameState& state = instance();
  engine::Debug::Log("Player id set to " + id + " (was " + (state.playerId.empty() ? "none" : state.playerId) + ")");
  state.playerId = id;
  Save();
}

void GameState::StartNewPlayer() {
  StateSlot& slot = Slot();
  const std::string oldId = instance().playerId;
  auto fresh = std::make_unique<GameState>();
  do {
    fresh->playerId = NewPlayerId();
  } while (fresh->playerId == oldId);
  // The journal's record is shared by every state: the new child starts with an empty one.
  JournalStats::instance() = JournalStats();
  slot.retired.push_back(std::move(slot.current));
  slot.current = std::move(fresh);
  engine::Debug::Log("New player " + slot.current->playerId + " (was " + (oldId.empty() ? "none" : oldId) + ")");
  Save();
  AudioControl::OnPrefsUpdate();
}

void GameState::Save() {
  if (readOnly) {
    engine::Debug::Log("Gamestate sparas inte vid log playback");
    return;
  }
  if (const std::optional<std::string>& refusal = Slot().saveRefusal) {
    engine::Debug::Log("Gamestate sparas inte: " + *refusal);
    return;
  }
  engine::Debug::Log("Gamestate sparas");
  // The text is made here, from the state as it is now; only the disk work is left to the writer.
  Slot().saver.Save(filePath(), engine::Json::Write(instance(), engine::JsonStyle::Indented), Paths::saveTempFolder());
}

void GameState::WaitUntilSaved() { Slot().saver.WaitUntilWritten(); }

void GameState::SetConfirmDialog(ConfirmDialog dialog) { Slot().confirmDialog = std::move(dialog); }

void GameState::Clear() {
  const ConfirmDialog& dialog = Slot().confirmDialog;
  if (!dialog) {
    engine::Debug::LogError("GameState.Clear: no confirmation dialog is available; progress kept");
    return;
  }
  dialog(kResetQuestion, [](bool ok) {
    if (ok) ResetConfirmed();
  });
}

void GameState::ResetConfirmed() {
  ScreenStack::Clear();
  ScreenBase* bottom = ScreenStack::top();
  if (bottom) bottom->gameObject()->SetActive(false);
  StateSlot& slot = Slot();
  const std::string keptId = instance().playerId;
  auto fresh = std::make_unique<GameState>();
  fresh->playerId = keptId;
  slot.retired.push_back(std::move(slot.current));
  slot.current = std::move(fresh);
  Save();
  if (bottom) bottom->gameObject()->SetActive(true);
  // The fresh preferences have music and sounds on: the players follow them at once.
  AudioControl::OnPrefsUpdate();
}

bool GameState::newGameCelebrated(std::string_view typeName) {
  const std::vector<std::string>& games = instance().newGamesCelebrated;
  return std::find(games.begin(), games.end(), typeName) != games.end();
}

void GameState::MarkNewGameCelebrated(std::string_view typeName) {
  if (readOnly || newGameCelebrated(typeName)) return;
  instance().newGamesCelebrated.emplace_back(typeName);
}

bool GameState::nameTheFoodIsCompleted() {
  const std::optional<int> needed = nameTheFoodItemCnt();
  if (!needed) return false;
  return static_cast<int>(MiniGameStats::Get("NameTheFood").GetExposedItems().size()) >= *needed;
}

void GameState::SetNameTheFoodItemCnt(std::optional<int> count) { Slot().nameTheFoodItemCnt = count; }

std::optional<int> GameState::nameTheFoodItemCnt() { return Slot().nameTheFoodItemCnt; }

void GameState::ResetForTests() {
  StateSlot& slot = Slot();
  if (slot.current) slot.retired.push_back(std::move(slot.current));
  JournalStats::instance() = JournalStats();
  slot.nameTheFoodItemCnt.reset();
  slot.saveRefusal.reset();
  slot.confirmDialog = nullptr;
}

}  // namespace plateful
