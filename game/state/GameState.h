#pragma once
// The child's saved progress: player id, the statistics of every mini-game and screen, the
// journal's statistics and the sound preferences, plus three texts naming the build that last
// read the file. One instance for the whole run, read from "<data folder>/gamestate.json" on
// first use and written back after every change that matters. While a recorded log is replayed
// (readOnly) nothing is saved and the statistics refuse changes.
//
// A state file that exists but cannot be read is renamed to
// "gamestate.json.unreadable-<millis>" before anything can overwrite it, so the progress in it
// can still be recovered by hand. When its text still names a player id of the id format, the
// fresh state takes that id (and is saved at once), so the child keeps it. Any other failure
// (the file cannot be opened or read, or is a folder, FIFO or device) leaves the file where it
// is, and the run plays on without saving over it. A file read with members dropped (wrong
// kind, out of range) or counts repaired (below 0) is copied aside as
// "gamestate.json.repaired-<millis>" before the next save rewrites it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Serializable.h"
#include "game/core/RunSwitch.h"
#include "game/state/JournalStats.h"
#include "game/state/MiniGameStats.h"
#include "game/state/Preferences.h"
#include "game/state/ScreenStats.h"

namespace plateful {

class GameState final : public engine::Serializable {
 public:
  static constexpr std::string_view kAlphabet = "2346789ABCDEFGHJKLMNPQRTUVWXYZ";
  static constexpr const char* kFileName = "gamestate.json";
  static constexpr std::string_view kResetQuestion = "Do you want to reset all progress?";

  // Records are held by pointer so that a record handed out stays where it is while later
  // lookups append to the list.
  std::string playerId;
  std::vector<std::unique_ptr<MiniGameStats>> gameStats;
  std::vector<std::unique_ptr<ScreenStats>> screenStats;
  JournalStats* journalStats = &JournalStats::instance();
  Preferences prefs;
  std::optional<std::string> graphicAlternativeName;
  std::optional<std::string> language;
  std::optional<std::string> buildVersion;
  // The games whose opening the menu has cheered, in that order: each is cheered once.
  std::vector<std::string> newGamesCelebrated;

  void Describe(engine::FieldVisitor& v) override;

  // What reading a state file's text into a state gave: whether it was JSON of an object (with
  // the reader's error if not), and the values it dropped or repaired ("<record>.<member> ...").
  struct TextRead {
    bool parsed = false;
    std::string error;
    std::vector<std::string> repairs;
  };
  // Overwrites the members of `state` that `text` names, then repairs counts that cannot be.
  static TextRead ReadText(std::string_view text, GameState& state);

  // The one state, read from its file on first use.
  static GameState& instance();
  // "<persistent data folder>/data//gamestate.json" (the doubled slash names the same file).
  static std::string filePath();

  // The player id; made ("L" and four characters of kAlphabet) and saved when it is empty.
  static const std::string& GetPlayerId();
  // Replaces the player id with `id` and saves; the caller has checked it (PlayerIdFormat).
  static void SetPlayerId(const std::string& id);
  // A new child on the same device: a fresh state with fresh journal statistics and a new id
  // (never the one before), saved. The caller packed the old child's data first (NewPlayer).
  static void StartNewPlayer();
  // Hands the state to the background writer to be written to its file, unless a log is being
  // replayed; returns without waiting for the disk. Saves coalesce: the newest state is written.
  static void Save();
  // Waits until the last save is on the disk (the program's end, tests reading the file).
  static void WaitUntilSaved();
  // Asks for confirmation through the dialog hook; on OK, ResetConfirmed.
  static void Clear();
  // The reset itself: closes every screen above the bottom one, replaces the state with a fresh
  // one that keeps the player id and the journal record, saves, switches the bottom screen off
  // and on again so it counts a view in the fresh state, and sets the audio to the fresh
  // preferences.
  static void ResetConfirmed();

  // Opens a confirmation dialog showing `text`; `onClosed(true)` when it was closed with OK.
  using ConfirmDialog = std::function<void(std::string_view text, std::function<void(bool ok)> onClosed)>;
  // Filled by the screens work with the real dialog. Without one, Clear refuses with an error.
  static void SetConfirmDialog(ConfirmDialog dialog);

  // True while a recorded log is replayed (LogPlayback::running, moved by PlaybackMode only):
  // Save refuses and statistics ignore writes.
  static constexpr RunSwitchView<&RunSwitches::playbackRunning> readOnly{};

  // Whether the menu has cheered the opening of `typeName`; marking it is ignored while a log
  // is replayed. Nothing is saved.
  static bool newGameCelebrated(std::string_view typeName);
  static void MarkNewGameCelebrated(std::string_view typeName);

  // Every name-the-food item has been shown at least once.
  static bool nameTheFoodIsCompleted();
  // Number of food items of the name-the-food game: the items of its screen template, given by
  // the template building (NameTheFood::OnRebuilt). Unknown until then, and nothing is
  // completed while it is unknown.
  static void SetNameTheFoodItemCnt(std::optional<int> count);
  static std::optional<int> nameTheFoodItemCnt();

  // The first record named `typeName` in `items`; else a new one from `create(typeName)`,
  // appended. Nothing is saved.
  template <class T, class Create>
  static T& GetOrCreate(std::string_view typeName, std::vector<std::unique_ptr<T>>& items, Create create);

  // Tests: forget the instance (the next use reads the file again), the journal record, the
  // dialog and the naming item count. (The read-only switch belongs to the scene.)
  static void ResetForTests();

 private:
  static void Load(GameState& state);
  // The file is there but could not be read: logged, and no save replaces it in this run.
  static void KeepUnsaved(const std::string& why);
};

template <class T, class Create>
T& GameState::GetOrCreate(std::string_view typeName, std::vector<std::unique_ptr<T>>& items, Create create) {
  for (const std::unique_ptr<T>& item : items) {
    if (item && item->typeName == typeName) return *item;
  }
  std::unique_ptr<T> made = create(typeName);
  made->typeName = std::string(typeName);
  items.push_back(std::move(made));
  return *items.back();
}

}  // namespace plateful
