// The game state file, the player id, the reset, and the statistics records with the unlock rule.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/io/Json.h"
#include "game/core/Paths.h"
#include "game/log/PlaybackMode.h"
#include "game/screens/ScreenStack.h"
#include "game/screens/TestManager.h"
#include "game/state/GameState.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/TestScreens.h"

namespace plateful::testing {
namespace {

// Writes state files, lets GameState read them, changes statistics through the public calls and
// compares what comes back or what lands on disk. GameState is one object for the whole process,
// read from the file on first use; ResetForTests drops it, so the next access reads again. Saves
// run on a background thread, so a test must wait for them before it reads, replaces or deletes
// the file, which file() does before it hands out the path. The unlock and reset tests build on
// the same fixture and add stars, exposures and open screens.
class GameStateTest : public GameCoreTest {
 protected:
  // The file as the last save left it (saves are written on the background thread).
  std::string file() const {
    GameState::WaitUntilSaved();
    return GameState::filePath();
  }
  // The order matters: file() waits for a running save that could otherwise replace the text, the
  // temporary stream closes at the end of its statement, and only then is the state in memory
  // dropped so that the next access reads this text.
  void WriteStateFile(const std::string& text) {
    std::ofstream(file(), std::ios::binary) << text;
    GameState::ResetForTests();
  }
  // Gives the ids Food0, Food1 and so on one exposure each, so count is the number of different
  // items shown. A second call raises the same counts and adds only ids beyond the earlier ones.
  static void ShowAll(MiniGameStats& stats, int count) {
    for (int i = 0; i < count; ++i) stats.IncreaseItemExposeCnt("Food" + std::to_string(i));
  }
};

TEST_F(GameStateTest, FirstRunStartsFreshAndTheFirstSaveWritesTheWholeFileInOrder) {
  GameState& state = GameState::instance();
  EXPECT_TRUE(Logged(engine::LogLevel::Error, file() + " error "));
  EXPECT_FALSE(std::filesystem::exists(file())) << "nothing is saved while reading";
  EXPECT_TRUE(state.gameStats.empty());
  // The build texts are filled in only after a successful read, so they are still empty here and
  // appear as null in the file below.
  EXPECT_FALSE(state.buildVersion.has_value());

  MiniGameStats::Get("FoodSorter").IncreaseItemExposeCnt("Banana");  // saves
  ScreenStats::Get("MenuMiniGame").SetViewCnt(2);
  GameState::Save();
  EXPECT_TRUE(Logged(engine::LogLevel::Message, "Gamestate sparas"));
  // The whole text is compared, so the order of members, the indent of four spaces and the
  // one-line form of empty lists are all part of the format. 3.4028235e38 is the largest float,
  // which stands for no record yet and reads back as the same value.
  EXPECT_EQ(ReadFile(file()), R"({
    "playerId": "",
    "gameStats": [
        {
            "typeName": "FoodSorter",
            "viewCnt": 0,
            "activeDurSec": 0,
            "itemsExposed": [
                "Banana"
            ],
            "itemsExposeCnt": [
                1
            ],
            "starCnt": 0,
            "playCnt": 0,
            "timeChallengeRecord": 3.4028235e38,
            "timeChallengeUnlocked": false
        }
    ],
    "screenStats": [
        {
            "typeName": "MenuMiniGame",
            "viewCnt": 2,
            "activeDurSec": 0
        }
    ],
    "journalStats": {
        "typeName": "",
        "viewCnt": 0,
        "activeDurSec": 0,
        "itemsExposed": [],
        "itemsExposeCnt": []
    },
    "prefs": {
        "music": true,
        "sfx": true
    },
    "graphicAlternativeName": null,
    "language": null,
    "buildVersion": null,
    "newGamesCelebrated": []
})");
}

TEST_F(GameStateTest, ReadsPartialReorderedAndUnknownMembersAndKeepsTheRecordBitExact) {
  WriteStateFile(R"({
    "prefs": {"sfx": false},
    "somethingNew": [1, 2, 3],
    "gameStats": [{"typeName": "SugarRush", "starCnt": 4, "timeChallengeRecord": 12.5, "extra": true},
                  {"typeName": "FatBuster"}],
    "playerId": "L2346"
  })");
  GameState& state = GameState::instance();
  EXPECT_FALSE(Logged(engine::LogLevel::Error, "error"));
  EXPECT_EQ(state.playerId, "L2346");
  // The file names only sfx, so music keeps its default of true.
  EXPECT_TRUE(state.prefs.music);
  EXPECT_FALSE(state.prefs.sfx);
  EXPECT_EQ(MiniGameStats::Get("SugarRush").StarCnt(), 4);
  // 12.5 has an exact binary form, so comparing floats for equality is sound here.
  EXPECT_EQ(MiniGameStats::Get("SugarRush").TimeChallengeRecord(), 12.5f);
  // A missing record is read as the largest float and not as 0.
  EXPECT_EQ(MiniGameStats::Get("FatBuster").TimeChallengeRecord(), std::numeric_limits<float>::max());
  EXPECT_EQ(state.gameStats.size(), 2u);
  // The informational texts come from the configuration after a successful read.
  EXPECT_EQ(state.graphicAlternativeName, std::string(PLATEFUL_ART_SET));
  EXPECT_EQ(state.language, std::string(PLATEFUL_LANGUAGE));
  EXPECT_EQ(state.buildVersion, std::string(PLATEFUL_BUILD_VERSION));

  // A fresh record's time challenge survives a save and a read unchanged.
  MiniGameStats::Get("Activate");
  GameState::Save();
  // Dropping the state forces a read of the file just written; without it the checks would only
  // see the object in memory.
  GameState::ResetForTests();
  EXPECT_EQ(MiniGameStats::Get("Activate").TimeChallengeRecord(), std::numeric_limits<float>::max());
  EXPECT_FALSE(MiniGameStats::Get("Activate").TimeChallengeUnlocked());
}

TEST_F(GameStateTest, AnUnreadableFileIsKeptAsideBeforeAnySaveCanReplaceIt) {
  // The text breaks off inside a name, as a file does when writing stops halfway.
  const std::string damaged = R"({"playerId": "LABCD", "gameStats": [{"typeName": "FoodSo)";
  // Asking for the path makes the folder, which the output stream cannot do by itself.
  Paths::persistentData();
  WriteStateFile(damaged);
  GameState::instance();
  // The suffix is the fixture's start time in milliseconds, so the name can be worked out in
  // advance.
  const std::string aside = file() + ".unreadable-" + std::to_string(kStartMillis);
  EXPECT_EQ(ReadFile(aside), damaged);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "kept aside as " + aside));
  EXPECT_TRUE(GameState::instance().gameStats.empty()) << "a fresh state is used";

  GameState::Save();
  // The save makes a new state file under the usual name and must leave the copy alone, as it is
  // the only record of the old progress.
  EXPECT_EQ(ReadFile(aside), damaged);
  EXPECT_NE(ReadFile(file()).find("\"gameStats\": []"), std::string::npos);
}

TEST_F(GameStateTest, TheIdOfAnUnreadableFileIsRecoveredWhenItsTextStillHoldsOne) {
  // An id counts as recovered only if it is the quoted value of playerId, starts with a capital L
  // and has exactly four more characters from the id alphabet. LABCD passes, while LAB5C, lABCD
  // and LABCDE do not.
  const struct {
    const char* text;
    const char* recovered;  // "" for none
  } cases[] = {
      {R"({"playerId": "LABCD", "gameStats": [{"typeName": "FoodSo)", "LABCD"},  // torn
      {R"({"playerId":"L2Z9Q","prefs":{"music":tru})", "L2Z9Q"},                 // malformed
      {"garbage\n  \"playerId\" :\t\"LXYZW\" more garbage", "LXYZW"},
      {R"({"playerId": "LAB5C", "gameStats": [)", ""},   // 5 is not in the id alphabet
      {R"({"playerId": "lABCD", "gameStats": [)", ""},   // an id starts with a capital L
      {R"({"playerId": "LABCDE", "gameStats": [)", ""},  // one character too many
      {R"({"playerId": "", "gameStats": [)", ""},
      {R"({"otherId": "LABCD", "gameStats": [)", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    GameState::WaitUntilSaved();  // the last case's save, before its folder goes
    // The name of the copy is the same in every case, so the folder is emptied to keep one case
    // from finding the file of another.
    std::filesystem::remove_all(Paths::persistentData());
    engine::Debug::ClearCapture();
    WriteStateFile(c.text);
    const GameState& state = GameState::instance();
    EXPECT_EQ(state.playerId, c.recovered);
    const std::string aside = file() + ".unreadable-" + std::to_string(kStartMillis);
    EXPECT_EQ(ReadFile(aside), c.text) << "the damaged file is kept as it was";
    // An empty expected id begins with the terminating zero, so this is true only where an id
    // should be recovered.
    if (*c.recovered) {
      const std::string note = std::string("player id ") + c.recovered + " recovered from " + aside;
      EXPECT_TRUE(Logged(engine::LogLevel::Message, note));
      // Saved at once: the id survives even if the game ends before anything else is saved.
      GameState::ResetForTests();
      // The state was dropped just before, so this id comes from the file and proves that the
      // recovery was saved.
      EXPECT_EQ(GameState::instance().playerId, c.recovered);
      EXPECT_EQ(GameState::GetPlayerId(), c.recovered) << "never replaced by a new one";
    } else {
      EXPECT_FALSE(Logged(engine::LogLevel::Message, "recovered"));
      EXPECT_FALSE(std::filesystem::exists(file())) << "nothing saved while reading";
    }
  }
}

// A file that is there but unreadable may still hold progress, so it is treated differently from a
// missing one: saving is switched off and the thing in its place is neither moved nor replaced.
TEST_F(GameStateTest, AFileThatIsThereButCannotBeReadIsLeftInPlaceAndNeverSavedOver) {
  // The read failures that can be made for root too: a plain file whose read fails (the
  // process's own memory file fails at offset 0), a name that cannot be looked up, and things
  // that are no plain file.
  const struct {
    const char* name;
    std::function<void(const std::string& file)> make;  // puts the thing in the file's place
    const char* logged;
  } cases[] = {
      {"a read that fails", [](const std::string& f) { std::filesystem::create_symlink("/proc/self/mem", f); },
       "Input/output error"},
      {"a loop of links", [](const std::string& f) { std::filesystem::create_symlink(f, f); },
       "cannot look at the state file"},
      {"a folder", [](const std::string& f) { std::filesystem::create_directory(f); }, "not a plain file (a folder)"},
      {"a FIFO", [](const std::string& f) { ::mkfifo(f.c_str(), 0600); }, "not a plain file (a FIFO)"},
      {"a symlink to a device", [](const std::string& f) { std::filesystem::create_symlink("/dev/null", f); },
       "not a plain file (a device)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameState::WaitUntilSaved();  // the last case's save, before its folder goes
    std::filesystem::remove_all(Paths::persistentData());
    std::filesystem::create_directories(Paths::persistentData());
    // No text is written here, so the state in memory has to be dropped by hand for the next
    // access to look at the file again.
    GameState::ResetForTests();
    engine::Debug::ClearCapture();
    c.make(file());
    // The type is taken without following links, so a link counts as a link, and even the loop
    // that points to itself can be examined.
    const auto kind = std::filesystem::symlink_status(file()).type();
    GameState::instance();
    EXPECT_TRUE(Logged(engine::LogLevel::Error, c.logged));
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "saves no progress over it"));
    // The message for a missing file must not appear, as that path would go on to save a fresh
    // state.
    EXPECT_FALSE(Logged(engine::LogLevel::Error, "first run"));
    // A changed statistic, a new player id and a direct save follow one another here, and none of
    // them may write to the file.
    MiniGameStats::Get("FoodSorter").SetStarCnt(1);
    GameState::GetPlayerId();  // would save a new id
    GameState::Save();
    EXPECT_TRUE(Logged(engine::LogLevel::Message, "Gamestate sparas inte"));
    EXPECT_EQ(std::filesystem::symlink_status(file()).type(), kind) << "left as it was";
    EXPECT_TRUE(engine::Files::ListFiles(Paths::persistentData(), "gamestate.json.*").empty()) << "nothing moved aside";
  }
}

// These files parse, so play goes on with what they hold, but some values are refused or changed.
// The next save would wipe out the originals, which is why a copy is made during the read. The
// cases cover a wrong type, a number too large for an int (4294967296, which would turn into 0 if
// cut to 32 bits), negative counts and lists of different lengths.
TEST_F(GameStateTest, ValuesDroppedOrRepairedByTheReadKeepACopyOfTheOriginal) {
  const struct {
    const char* text;
    const char* logged;  // the repair named in the debug log
  } cases[] = {
      {R"({"playerId": "LABCD", "prefs": {"music": 3}})", "music"},
      {R"({"screenStats": [{"typeName": "Journal", "viewCnt": "many"}]})", "viewCnt"},
      {R"({"screenStats": [{"typeName": "Journal", "viewCnt": 4294967296}]})", "viewCnt"},
      {R"({"screenStats": [{"typeName": "Journal", "viewCnt": -3}]})", "Journal.viewCnt -3 read as 0"},
      {R"({"gameStats": [{"typeName": "FoodSorter", "playCnt": -1, "starCnt": -2}]})",
       "FoodSorter.playCnt -1 read as 0"},
      {R"({"gameStats": [{"typeName": "NameTheFood", "itemsExposed": ["Apple"], "itemsExposeCnt": [-7]}]})",
       "NameTheFood.itemsExposeCnt[Apple] -7 read as 0"},
      {R"({"gameStats": [{"typeName": "NameTheFood", "itemsExposed": ["Apple"], "itemsExposeCnt": [1, 2]}]})",
       "realigned"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    GameState::WaitUntilSaved();  // the last case's save, before its folder goes
    std::filesystem::remove_all(Paths::persistentData());
    std::filesystem::create_directories(Paths::persistentData());
    engine::Debug::ClearCapture();
    WriteStateFile(c.text);
    GameState::instance();
    // A file that could be used after repairs gets this suffix, unlike one that could not be
    // parsed at all.
    const std::string copy = file() + ".repaired-" + std::to_string(kStartMillis);
    EXPECT_EQ(ReadFile(copy), c.text);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, c.logged));
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "the original is kept as " + copy));
    GameState::Save();
    EXPECT_EQ(ReadFile(copy), c.text) << "a save rewrites the file but not the copy";
  }
  // This is still the state of the last case, with one id and the counts 1 and 2. Apple keeps the
  // first count, and the second has no id to belong to.
  const GameState& state = GameState::instance();
  EXPECT_EQ(state.gameStats[0]->GetItemExposeCntOfId("Apple"), 1);

  GameState::WaitUntilSaved();
  std::filesystem::remove_all(Paths::persistentData());
  std::filesystem::create_directories(Paths::persistentData());
  // The counterpart: a file with nothing to repair must not leave a copy behind.
  WriteStateFile(R"({"playerId": "LABCD", "screenStats": [{"typeName": "Journal", "viewCnt": 2}]})");
  GameState::instance();
  EXPECT_TRUE(engine::Files::ListFiles(Paths::persistentData(), "gamestate.json.*").empty()) << "a clean read";
}

TEST_F(GameStateTest, CountsAtTheLargestValueStayThereAndNegativeOnesStartAtZero) {
  // 2147483647 is the largest int, and adding one to it would be undefined behaviour, so counting
  // has to stop there.
  WriteStateFile(R"({"screenStats": [{"typeName": "ScreenBase", "viewCnt": 2147483647}],
                     "gameStats": [{"typeName": "FoodSorter", "playCnt": 2147483647, "itemsExposed": ["Apple", "Pear"],
                                    "itemsExposeCnt": [2147483647, -5]}]})");
  // A screen coming on counts a view: the real path, not a setter.
  engine::GameObject::Create("Screen")->AddComponent<ScreenBase>();
  EXPECT_EQ(ScreenStats::Get("ScreenBase").ViewCnt(), INT_MAX);
  MiniGameStats& game = MiniGameStats::Get("FoodSorter");
  game.IncreasePlayCnt();
  EXPECT_EQ(game.PlayCnt(), INT_MAX);
  game.IncreaseItemExposeCnt("Apple");
  EXPECT_EQ(game.GetItemExposeCnt("Apple"), INT_MAX);
  // The stored -5 is read as 0, so the next exposure gives 1 and not -4.
  EXPECT_EQ(game.GetItemExposeCnt("Pear"), 0);
  game.IncreaseItemExposeCnt("Pear");
  EXPECT_EQ(game.GetItemExposeCnt("Pear"), 1);
}

TEST_F(GameStateTest, ASaveCutShortLeavesNothingInTheDataFolder) {
  GameState::GetPlayerId();  // a first save
  // The text of the last complete save is kept to show that the interrupted one does not touch it.
  const std::string saved = ReadFile(file());
  // The data folder is what an upload packs: a crash between writing and renaming must not
  // leave the half-done save there.
  engine::Files::InjectCrashBeforeRename(true);
  MiniGameStats::Get("FoodSorter").SetStarCnt(3);
  GameState::Save();
  GameState::WaitUntilSaved();  // the fault is injected into the write on the background thread
  engine::Files::InjectCrashBeforeRename(false);
  EXPECT_EQ(ReadFile(file()), saved);
  // The listing goes through subfolders too, and the state file must be the only thing in it.
  EXPECT_EQ(engine::Files::ListFiles(Paths::persistentData(), "*", true),
            std::vector<std::string>{std::filesystem::path(file()).lexically_normal().generic_string()});
  // The unfinished file stays in the parent folder under a hidden temporary name, where an upload
  // of the data folder does not pick it up.
  EXPECT_EQ(engine::Files::ListFiles(temp.path(), ".gamestate.json.tmp*").size(), 1u) << "beside the data folder";

  // With the fault off, an ordinary save must work again despite the left-over file.
  GameState::Save();
  EXPECT_NE(ReadFile(file()).find("\"starCnt\": 3"), std::string::npos);
}

TEST_F(GameStateTest, ExposureListsOfDifferentLengthsAreRealignedOnRead) {
  WriteStateFile(R"({"gameStats": [{"typeName": "NameTheFood", "itemsExposed": ["Apple", "Pear"],
                                    "itemsExposeCnt": [3]}],
                     "journalStats": {"itemsExposed": [], "itemsExposeCnt": [1, 2]}})");
  // Apple takes the single count 3, and Pear, which has none, gets 0. Counting Pear afterwards
  // must reach its own slot and give 1.
  MiniGameStats& stats = MiniGameStats::Get("NameTheFood");
  EXPECT_EQ(stats.GetItemExposeCnt("Apple"), 3);
  EXPECT_EQ(stats.GetItemExposeCnt("Pear"), 0);
  stats.IncreaseItemExposeCnt("Pear");
  EXPECT_EQ(stats.GetItemExposeCnt("Pear"), 1);
  // The journal list has two counts but no ids, so neither count may turn up under a chapter.
  EXPECT_EQ(JournalStats::GetChapterExposeCnt("FoodSorter"), 0);
}

TEST_F(GameStateTest, PlayerIdsAreMadeOnceFromTheAlphabetAndSaved) {
  // Many seeds are tried so that the random letters get a wide check, and a failing id can be made
  // again from its seed.
  for (uint64_t seed = 0; seed < 50; ++seed) {
    GameState::ResetForTests();
    // The file of the previous round has to go, or its id would be read back and no new one made.
    std::filesystem::remove(file());
    engine::Random::Seed(seed);
    const std::string id = GameState::GetPlayerId();
    ASSERT_EQ(id.size(), 5u) << id;
    EXPECT_EQ(id[0], 'L');
    // The search starts at index 1 because the leading L is fixed and checked by itself; the four
    // characters after it have to come from the alphabet.
    EXPECT_EQ(id.find_first_not_of(GameState::kAlphabet, 1), std::string::npos) << id;
    EXPECT_EQ(GameState::GetPlayerId(), id) << "made once";
    EXPECT_NE(ReadFile(file()).find("\"playerId\": \"" + id + "\""), std::string::npos);
  }
}

TEST_F(GameStateTest, AnEmptyIdFromTheFileIsReplacedAndAStoredOneIsKept) {
  WriteStateFile(R"({"playerId": ""})");
  // An empty id in the file means that none has been made yet, so a new one is created.
  const std::string made = GameState::GetPlayerId();
  EXPECT_EQ(made.size(), 5u);
  GameState::ResetForTests();
  // Getting the same id after dropping the state shows that it was written to the file and not
  // just kept in memory.
  EXPECT_EQ(GameState::GetPlayerId(), made);
}

TEST_F(GameStateTest, DuringPlaybackNothingIsSavedAndNoStatisticChanges) {
  // The records are fetched before playback starts, so the setters below work on real records that
  // already hold values.
  MiniGameStats& game = MiniGameStats::Get("FoodSorter");
  ScreenStats& screen = ScreenStats::Get("MenuMiniGame");
  game.SetStarCnt(2);
  GameState::Save();
  const std::string before = ReadFile(file());

  // Between Begin and End every kind of change is tried: plain setters, exposure counts, journal
  // chapters and a direct save. A replayed session must not count as the player's own progress.
  PlaybackMode playback;
  playback.Begin();
  game.SetStarCnt(5);
  game.SetPlayCnt(9);
  game.SetTimeChallengeRecord(1);
  game.SetTimeChallengeUnlocked(true);
  game.IncreaseItemExposeCnt("Banana");
  screen.SetViewCnt(7);
  screen.SetActiveDurSec(3);
  JournalStats::IncreaseChapterExposeCnt("FoodSorter");
  GameState::Save();
  playback.End();

  // The values are read after End, which shows that the changes were dropped and not held back
  // until playback was over.
  EXPECT_EQ(game.StarCnt(), 2);
  EXPECT_EQ(game.PlayCnt(), 0);
  EXPECT_EQ(game.TimeChallengeRecord(), std::numeric_limits<float>::max());
  EXPECT_FALSE(game.TimeChallengeUnlocked());
  EXPECT_EQ(game.GetItemExposeCnt("Banana"), 0);
  EXPECT_EQ(screen.ViewCnt(), 0);
  EXPECT_EQ(screen.ActiveDurSec(), 0);
  EXPECT_EQ(JournalStats::GetChapterExposeCnt("FoodSorter"), 0);
  EXPECT_EQ(ReadFile(file()), before);
  EXPECT_TRUE(Logged(engine::LogLevel::Message, "Gamestate sparas inte vid log playback"));
}

TEST_F(GameStateTest, ExposureCountsAppendNewIdsAndSaveEachChange) {
  MiniGameStats& stats = MiniGameStats::Get("FoodSorter");
  EXPECT_EQ(stats.GetItemExposeCnt("Banana"), 0);
  stats.IncreaseItemExposeCnt("Banana");
  // Setting a count of 0 still adds the id, so the exposed list can hold items that have not been
  // shown.
  stats.SetItemExposeCnt("Apple", 0);
  stats.IncreaseItemExposeCnt("Banana");
  EXPECT_EQ(stats.GetItemExposeCnt("Banana"), 2);
  // New ids go to the end and a repeated one is counted in place, so Banana stays first after its
  // second exposure.
  EXPECT_EQ(stats.GetExposedItems(), (std::vector<std::string>{"Banana", "Apple"}));
  // No save was asked for in this test, so finding Apple in the file shows that the setter saves
  // by itself.
  EXPECT_NE(ReadFile(file()).find("\"Apple\""), std::string::npos) << "each change is saved";

  JournalStats::IncreaseChapterExposeCnt("");  // the introduction is not counted
  JournalStats::IncreaseChapterExposeCnt("SugarRush");
  EXPECT_EQ(JournalStats::GetChapterExposeCnt("SugarRush"), 1);
  EXPECT_EQ(JournalStats::instance().GetExposedItems(), std::vector<std::string>{"SugarRush"});
}

TEST_F(GameStateTest, GetOrCreateReturnsTheFirstMatchAndAppendsOnce) {
  WriteStateFile(R"({"screenStats": [{"typeName": "Journal", "viewCnt": 1}, {"typeName": "Journal", "viewCnt": 2}]})");
  GameState& state = GameState::instance();
  // With two records of the same name the first one answers, and the second is neither merged nor
  // removed.
  EXPECT_EQ(ScreenStats::Get("Journal").ViewCnt(), 1);
  ScreenStats& made = ScreenStats::Get("LogPlayback");
  // The file's two Journal records plus the new one make three; asking for the same name again
  // must not add a fourth.
  EXPECT_EQ(state.screenStats.size(), 3u);
  EXPECT_EQ(&ScreenStats::Get("LogPlayback"), &made) << "no second record, and the first stays put";
  for (int i = 0; i < 100; ++i) MiniGameStats::Get("Game" + std::to_string(i));
  EXPECT_EQ(made.typeName, "LogPlayback");
}

TEST_F(GameStateTest, UnlockRuleNeedsEveryNamingItemShownAndAStarInTheGameBefore) {
  struct Case {
    const char* name;
    int namingItemsShown;
    int starsInPrevious;  // in the game before FoodSorter (NameTheFood) and before Activate (MasterChef)
    bool override;
    bool foodSorter, activate;
  };
  // The naming count is set to 3 for every case. Two items shown with three stars stays locked,
  // and so does three shown with no star; both halves are needed. The override opens the games
  // with neither.
  const Case cases[] = {
      {"fresh", 0, 0, false, false, false},
      {"stars but an item never shown", 2, 3, false, false, false},
      {"all shown but no star", 3, 0, false, false, false},
      {"all shown and a star", 3, 1, false, true, true},
      {"lock override", 0, 0, true, true, true},
  };
  for (const Case& c : cases) {
    GameState::ResetForTests();
    GameState::SetNameTheFoodItemCnt(3);
    // The file goes as well as the state, or the stars and exposures of the case before would be
    // read back in.
    std::filesystem::remove(file());
    TestManager::overrideGameLock = c.override;
    ShowAll(MiniGameStats::Get("NameTheFood"), c.namingItemsShown);
    MiniGameStats::Get("NameTheFood").SetStarCnt(c.starsInPrevious);
    MiniGameStats::Get("MasterChef").SetStarCnt(c.starsInPrevious);
    // The first game has none before it, and a name outside the order has no place at all. Both
    // are open whatever the progress, even in the fresh case.
    EXPECT_TRUE(MiniGameStats::Get("NameTheFood").unlocked()) << c.name;
    EXPECT_TRUE(MiniGameStats::Get("NotInTheOrder").unlocked()) << c.name;
    EXPECT_EQ(MiniGameStats::Get("FoodSorter").unlocked(), c.foodSorter) << c.name;
    EXPECT_EQ(MiniGameStats::Get("Activate").unlocked(), c.activate) << c.name;
  }

  GameState::ResetForTests();
  EXPECT_EQ(MiniGameStats::Get("NameTheFood").prev(), nullptr);
  EXPECT_EQ(MiniGameStats::Get("NameTheFood").orderIdx(), 0);
  EXPECT_EQ(MiniGameStats::Get("NotInTheOrder").orderIdx(), -1);
  // Looking up the game before creates its record when there is none, so a mere question can make
  // the list of statistics grow.
  MiniGameStats* before = MiniGameStats::Get("Activate").prev();
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(before->typeName, "MasterChef") << "and it was made by asking";
}

// The count comes from the naming game's template building; before it, however many foods have
// been shown, nothing is completed.
TEST_F(GameStateTest, TheNamingItemCountIsUnknownUntilTheTemplatesGiveIt) {
  // Unknown is kept apart from zero: with a count of 0, a player who had seen nothing would
  // already have completed the naming game.
  EXPECT_EQ(GameState::nameTheFoodItemCnt(), std::nullopt);
  MiniGameStats& naming = MiniGameStats::Get("NameTheFood");
  ShowAll(naming, 200);
  EXPECT_FALSE(GameState::nameTheFoodIsCompleted());
  // 200 different foods have been shown and 201 are needed, so a single new id completes the game.
  GameState::SetNameTheFoodItemCnt(201);
  EXPECT_FALSE(GameState::nameTheFoodIsCompleted());
  naming.IncreaseItemExposeCnt("OneMore");
  EXPECT_TRUE(GameState::nameTheFoodIsCompleted());
}

// Opens the start screen, the menu and the journal, with a step after each so that they stack in
// that order. It then gives the id, stars, view count, preference and journal chapter values that
// differ from a fresh state, so the tests can tell what a reset keeps from what it clears. The
// stack and start pointers stay valid as long as the scene keeps their objects.
class ResetTest : public GameStateTest {
 protected:
  void SetUp() override {
    stack = engine::GameObject::Create("ScreenStack")->AddComponent<ScreenStack>();
    start = engine::GameObject::Create("StartScreen")->AddComponent<StartScreen>();
    scene.Step();
    engine::GameObject::Create("MenuMiniGame")->AddComponent<MenuMiniGame>();
    scene.Step();
    engine::GameObject::Create("Journal")->AddComponent<Journal>();
    scene.Step();

    id = GameState::GetPlayerId();
    MiniGameStats::Get("FoodSorter").SetStarCnt(3);
    ScreenStats::Get("MenuMiniGame").SetViewCnt(4);
    GameState::instance().prefs.music = false;
    JournalStats::IncreaseChapterExposeCnt("SugarRush");
  }
  ScreenStack* stack = nullptr;
  StartScreen* start = nullptr;
  std::string id;
};

TEST_F(ResetTest, ConfirmedResetKeepsTheIdAndTheJournalAndSavesAFreshState) {
  bool asked = false;
  // The dialog is passed in as a callback, and this one answers yes at once. The flag makes sure
  // that the reset really went through the question and did not skip it.
  GameState::SetConfirmDialog([&](std::string_view text, std::function<void(bool)> onClosed) {
    asked = true;
    EXPECT_EQ(text, "Do you want to reset all progress?");
    onClosed(true);
  });
  GameState::Clear();
  ASSERT_TRUE(asked);
  // The checks on the stack and the view count come after a step, when the screens have settled.
  scene.Step();

  GameState& state = GameState::instance();
  // The id has to outlive a reset so that later data still belongs to the same player.
  EXPECT_EQ(state.playerId, id);
  EXPECT_TRUE(state.gameStats.empty());
  // Only the start screen's record: switched off and on again, it counts its view afresh.
  ASSERT_EQ(state.screenStats.size(), 1u);
  EXPECT_EQ(state.screenStats[0]->typeName, "StartScreen");
  EXPECT_EQ(state.screenStats[0]->ViewCnt(), 1);
  // The fixture had switched music off, so true shows that the preferences went back to their
  // defaults.
  EXPECT_TRUE(state.prefs.music);
  EXPECT_EQ(JournalStats::GetChapterExposeCnt("SugarRush"), 1);
  // The menu and the journal were closed on the way, which leaves the start screen on top and
  // active again.
  EXPECT_EQ(ScreenStack::top(), start);
  EXPECT_TRUE(start->gameObject()->activeInHierarchy());
  EXPECT_EQ(ScreenStack::screens().size(), 1u);

  GameState::ResetForTests();  // read back what the reset saved
  EXPECT_EQ(GameState::instance().playerId, id);
  EXPECT_EQ(JournalStats::GetChapterExposeCnt("SugarRush"), 1);
  EXPECT_TRUE(GameState::instance().gameStats.empty());
}

TEST_F(ResetTest, CancelledOrUnavailableDialogChangesNothing) {
  // The state is compared as JSON text, so a change in any saved member would show up.
  const std::string before = engine::Json::Write(GameState::instance());
  // With nobody to ask, the reset must not go ahead; it is logged as an error and dropped.
  GameState::Clear();  // no dialog yet
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "no confirmation dialog"));
  GameState::SetConfirmDialog([](std::string_view, std::function<void(bool)> onClosed) { onClosed(false); });
  GameState::Clear();
  EXPECT_EQ(engine::Json::Write(GameState::instance()), before);
  // The three screens of the fixture are still open: a refused reset must not go home either.
  EXPECT_EQ(ScreenStack::screens().size(), 3u);
}

}  // namespace
}  // namespace plateful::testing
