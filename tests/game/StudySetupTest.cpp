// A study on a shared device, through the hidden test menu: the researcher sets a child's code
// ("Player id"), checked against the game's format or the study's pattern in settings.json, and
// hands the tablet to the next child ("New player"), which packs the last child's data for the
// next upload before a fresh state with a new id begins. The upload then sends both children's
// archives to a real plateful-collector on loopback, each under its own id.
#include <gtest/gtest.h>

#include "engine/io/Debug.h"
#include "engine/io/JsonDocument.h"
#include "engine/ui/InputField.h"
#include "game/localization/Language.h"
#include "game/screens/InputDialog.h"
#include "game/state/PlayerIdFormat.h"
#include "game/upload/NewPlayer.h"
#include "tests/engine/MediaTestSupport.h"
#include "tests/engine/TempFolder.h"
#include "tests/game/UploadTestSupport.h"
#include "tools/collector/SqliteUploadIndex.h"
#include "tools/collector/UploadReceiver.h"

namespace plateful::testing {
namespace {

namespace fs = std::filesystem;

std::string InfoTextOfTop() {
  const std::vector<ModalFullScreenPanel*> open = ModalFullScreenPanel::instances();
  if (open.empty()) return "<no dialog>";
  auto* dialog = dynamic_cast<ConfirmDialog*>(open.back());
  return dialog && dialog->infoText ? dialog->infoText->text() : "<not a message>";
}

void OpenTestMenu(PanelsScene& s) {
  if (s.g.topName() != "MenuMiniGame") s.OpenMenu();
  TestManager::unlocked = true;
  ASSERT_TRUE(s.g.h().Tap("ButtonSettings"));
  s.g.h().Step();
  ASSERT_TRUE(s.g.h().Tap("ButtonTestManager"));
  s.g.h().Step();
}

std::string SavedPlayerId() {
  GameState::WaitUntilSaved();
  const std::string text = engine::Files::ReadAllText(GameState::filePath()).ValueOr("");
  const engine::JsonDocument doc = engine::JsonDocument::Parse(text);
  if (!doc || !doc.root().Member("playerId")) return "<none saved>";
  return std::string(doc.root().Member("playerId")->AsString().value_or("<not a text>"));
}

TEST(PlayerIdTest, TheTestMenuSetsAnIdOfTheFormatOrPatternAndRefusesTheRest) {
  struct Case {
    const char* settings;
    const char* typed;       // nullptr: Cancel
    const char* expectedId;  // nullptr: the id stays
  } cases[] = {
      {"{}", "L2346", "L2346"},
      {"{}", "  L7XYZ\t", "L7XYZ"},  // blanks around a copied code are dropped
      {"{}", "L234I", nullptr},      // I is not in the alphabet
      {"{}", "l2346", nullptr},
      {"{}", "L23466", nullptr},
      {"{}", "", nullptr},
      {"{}", "S123", nullptr},  // a study code without the study's pattern
      {"{}", nullptr, nullptr},
      {R"({"playerIdPattern": "S[0-9]{3}"})", "S123", "S123"},
      {R"({"playerIdPattern": "S[0-9]{3}"})", "L2346", "L2346"},  // the game's own ids still go
      {R"({"playerIdPattern": "S[0-9]{3}"})", "S1234", nullptr},  // the whole id must match
      {R"({"playerIdPattern": "S[0-9]{3}"})", "xS123", nullptr},
      {R"({"playerIdPattern": ".*"})", "../S1", nullptr},  // never a path, whatever the pattern
      {R"({"playerIdPattern": ".*"})", "S-1_b", "S-1_b"},
      {R"({"playerIdPattern": "S[0-9"})", "S123", nullptr},  // does not compile: the game's format
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.settings) + " typed " + (c.typed ? "'" + std::string(c.typed) + "'" : "nothing"));
    engine::Debug::StartCapture();
    UploadScene s(c.settings);
    OpenTestMenu(s);
    auto* menu = dynamic_cast<TestManager*>(ModalFullScreenPanel::instances().back());
    ASSERT_NE(menu, nullptr);
    const std::string before = GameState::GetPlayerId();
    ASSERT_TRUE(menu->playerIdText);
    EXPECT_EQ(menu->playerIdText->text(), "Player id: " + before);

    ASSERT_TRUE(s.g.h().Tap("PlayerId"));
    s.g.h().Step();
    auto* dialog = dynamic_cast<InputDialog*>(ModalFullScreenPanel::instances().back());
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->infoText->text().find("Player id now: " + before), std::string::npos);
    if (c.typed) {
      ASSERT_TRUE(s.g.h().Tap("InputField"));
      s.g.h().TypeText(c.typed);
      s.g.h().Step();
      ASSERT_TRUE(s.g.h().Tap("ButtonOk"));
    } else {
      ASSERT_TRUE(s.g.h().Tap("ButtonCancel"));
    }
    s.g.h().Step();

    const std::string expected = c.expectedId ? c.expectedId : before;
    EXPECT_EQ(GameState::GetPlayerId(), expected);
    EXPECT_EQ(SavedPlayerId(), expected);
    EXPECT_EQ(menu->playerIdText->text(), "Player id: " + expected);
    if (c.expectedId) {
      EXPECT_EQ(InfoTextOfTop(), std::string("Player id set to ") + c.expectedId);
    } else if (c.typed) {
      const std::string refusal = InfoTextOfTop();
      EXPECT_NE(refusal.find("is not a player id"), std::string::npos) << refusal;
      EXPECT_NE(refusal.find("stays " + before), std::string::npos) << refusal;
    } else {
      EXPECT_EQ(ModalFullScreenPanel::instances().back(), menu) << "Cancel opens nothing";
    }
    if (std::string(c.settings).find("S[0-9\"") != std::string::npos) {
      EXPECT_TRUE(engine::Debug::Captured(engine::LogLevel::Error, "\"playerIdPattern\" must be a regular expression"));
    }
    engine::Debug::StopCapture();
  }
}

collector::UploadRecord RowOf(const fs::path& storage, const std::string& playerId) {
  collector::SqliteUploadIndex index(storage / "index.sqlite");
  if (!index.Open()) return {};
  for (const collector::UploadRecord& r : index.All().ValueOr({})) {
    if (r.playerId == playerId) return r;
  }
  return {};
}

// Steps frames until the new player's dialog shows its OK button; its last text.
std::string WaitForNewPlayer(PanelsScene& s) {
  for (int i = 0; i < 5000; ++i) {
    s.g.h().Step();
    NewPlayer* n = s.g.h().scene().FindObjectOfType<NewPlayer>(true);
    ConfirmDialog* d = n ? n->dialog.get() : nullptr;
    if (!d) return "<no new player dialog>";
    if (d->btnOk && d->btnOk->gameObject()->activeSelf()) return d->infoText->text();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return "<did not end>";
}

void StartNewPlayer(PanelsScene& s) {
  OpenTestMenu(s);
  ASSERT_TRUE(s.g.h().Tap("NewPlayer"));
  s.g.h().Step();
  EXPECT_NE(InfoTextOfTop().find("Start a new player?"), std::string::npos);
  ASSERT_TRUE(s.g.h().Tap("ButtonOk"));
  s.g.h().Step();
}

TEST(NewPlayerTest, PacksTheLastChildWholeAndTheNextUploadSendsBothChildren) {
  engine::testing::TempFolder temp;
  CollectorProcess collector(temp / "storage");
  ASSERT_NE(collector.port(), 0) << collector.output();
  UploadScene s(UploadScene::LocalServer(collector.url()));
  s.OpenMenu();
  const std::string closedLog = s.PlayAndCloseFoodSorter();
  ASSERT_FALSE(closedLog.empty());
  const std::string closedContent = engine::Files::ReadAllText(closedLog).ValueOr("");
  const std::string oldId = GameState::GetPlayerId();
  ASSERT_FALSE(GameState::instance().gameStats.empty()) << "progress the next child must not inherit";
  // A text with blanks, quotes and a backslash, which the one-line game state of the upload
  // form must carry through unchanged.
  const std::string awkward = "a \"quoted text\" \\ and\ttab";
  GameState::instance().language = awkward;
  const std::vector<std::string> oldLogs = engine::Files::ListFiles(Paths::log(), "*.log", true);
  ASSERT_GE(oldLogs.size(), 2u) << "the closed sorter's and the open menu's at least";

  StartNewPlayer(s);
  const std::string done = WaitForNewPlayer(s);
  const std::string newId = GameState::GetPlayerId();
  EXPECT_NE(newId, oldId);
  EXPECT_TRUE(PlayerIdFormat::IsGameFormat(newId));
  EXPECT_EQ(done, "New player: " + newId + "\nThe data of player " + oldId + " waits for the next upload.");

  // One archive under the old id holds the old state and every log of the old child whole; the
  // data folder keeps no log of theirs.
  const std::string oldFolder = engine::DataFolder::Root().generic_string() + "/upload" + oldId + "/";
  const std::vector<std::string> archives = engine::Files::ListFiles(oldFolder);
  ASSERT_EQ(archives.size(), 1u);
  EXPECT_EQ(fs::path(archives[0]).filename().string().rfind(oldId + "_", 0), 0u);
  const UploadArchive::Reader reader(archives[0]);
  const engine::JsonDocument oldState = engine::JsonDocument::Parse(reader.Read("gamestate.json").value_or(""));
  ASSERT_TRUE(oldState.ok());
  EXPECT_EQ(oldState.root().Member("playerId")->AsString(), oldId);
  EXPECT_NE(reader.Read("gamestate.json")->find("FoodSorter"), std::string::npos);
  const std::string closedName = fs::path(closedLog)
                                     .lexically_normal()
                                     .lexically_relative(fs::path(Paths::persistentData()).lexically_normal())
                                     .generic_string();
  EXPECT_TRUE(reader.HoldsWhole(closedName, closedContent));
  const std::string dataFolder = fs::path(Paths::persistentData()).lexically_normal().generic_string();
  for (const std::string& log : oldLogs) {
    SCOPED_TRACE(log);
    EXPECT_FALSE(fs::exists(log)) << "no file of the old child stays to be packed under the new id";
    const std::string name = fs::path(log).lexically_normal().lexically_relative(dataFolder).generic_string();
    const std::optional<std::string> packed = reader.Read(name);
    ASSERT_TRUE(packed);
    EXPECT_EQ(packed->rfind(std::string(LogManager::kHeader), 0), 0u);
  }

  // The fresh state: another id, no progress, saved; the info panel and the test menu show it.
  EXPECT_TRUE(GameState::instance().gameStats.empty());
  EXPECT_EQ(SavedPlayerId(), newId);
  EXPECT_NE(GameControl::language().GetInfoScreenText().find(newId), std::string::npos);
  ASSERT_TRUE(s.g.h().Screenshot(engine::test::TestOutputDir() + "/panels_newplayer_done_AltA.png"));
  ASSERT_TRUE(s.g.h().Tap("ButtonOk"));
  s.g.h().Step();
  EXPECT_EQ(s.g.topName(), "StartScreen");

  // The next upload, from the menu, sends the new child's archive and the old one, each under
  // its own id with its own game state.
  s.OpenMenu();
  s.StartUpload();
  const std::vector<std::string> texts = s.WaitForTheEnd();
  const std::vector<std::string> expected = {"Zipping", "Uploading 0/2", "Uploading 1/2",
                                             collector::UploadReceiver::kThanks};
  EXPECT_EQ(texts, expected);
  EXPECT_TRUE(engine::Files::ListFiles(oldFolder).empty());
  for (const std::string& id : {oldId, newId}) {
    SCOPED_TRACE(id);
    const collector::UploadRecord row = RowOf(temp / "storage", id);
    const engine::JsonDocument state = engine::JsonDocument::Parse(row.gamestate);
    ASSERT_TRUE(state.ok()) << row.gamestate;
    EXPECT_EQ(row.gamestate.find('\n'), std::string::npos) << "one line";
    EXPECT_EQ(state.root().Member("playerId")->AsString(), id);
    if (id == oldId) EXPECT_EQ(state.root().Member("language")->AsString(), awkward);
  }
}

TEST(NewPlayerTest, WhenPackingFailsTheChildStaysWithEveryFile) {
  engine::Debug::StartCapture();
  UploadScene s("{}");
  s.OpenMenu();
  const std::string closedLog = s.PlayAndCloseFoodSorter();
  ASSERT_FALSE(closedLog.empty());
  const std::string oldId = GameState::GetPlayerId();
  // A file where the upload folder should be: no archive can be written.
  const fs::path blocker = engine::DataFolder::Root() / ("upload" + oldId);
  ASSERT_TRUE(engine::Files::WriteAllText(blocker, "not a folder"));
  ASSERT_FALSE(GameState::instance().gameStats.empty());

  StartNewPlayer(s);
  const std::string done = WaitForNewPlayer(s);
  EXPECT_EQ(done.rfind(Language::Format(NewPlayer::kFailed, oldId), 0), 0u) << done;
  EXPECT_EQ(GameState::GetPlayerId(), oldId);
  EXPECT_EQ(SavedPlayerId(), oldId);
  EXPECT_FALSE(GameState::instance().gameStats.empty()) << "the progress stays";
  EXPECT_TRUE(fs::exists(closedLog));
  EXPECT_TRUE(engine::Debug::Captured(engine::LogLevel::Error, "NewPlayer: packing failed"));
  engine::Debug::StopCapture();
}

TEST(NewPlayerTest, ClosedWhilePackingTheChildStaysAndTheStartScreenComesBack) {
  UploadScene s("{}");
  s.OpenMenu();
  const std::string closedLog = s.PlayAndCloseFoodSorter();
  ASSERT_FALSE(closedLog.empty());
  const std::string closedContent = engine::Files::ReadAllText(closedLog).ValueOr("");
  const std::string oldId = GameState::GetPlayerId();

  StartNewPlayer(s);  // the object is made; its packing starts in this frame
  s.g.h().PressBack();
  s.g.h().Step();
  EXPECT_EQ(s.g.h().scene().FindObjectOfType<NewPlayer>(true), nullptr);
  EXPECT_TRUE(ModalFullScreenPanel::instances().empty());
  EXPECT_EQ(s.g.topName(), "StartScreen");
  ASSERT_NE(ScreenStack::top(), nullptr);
  EXPECT_TRUE(ScreenStack::top()->gameObject()->activeInHierarchy()) << "the start screen is back";
  EXPECT_EQ(GameState::GetPlayerId(), oldId);
  // The closed log is on the device still, or whole in the archive under the old id.
  bool kept = engine::Files::ReadAllText(closedLog).ValueOr("<gone>") == closedContent;
  const std::string closedName = fs::path(closedLog)
                                     .lexically_normal()
                                     .lexically_relative(fs::path(Paths::persistentData()).lexically_normal())
                                     .generic_string();
  for (const std::string& archive : s.Archives())
    kept = kept || UploadArchive::Reader(archive).HoldsWhole(closedName, closedContent);
  EXPECT_TRUE(kept);
}

}  // namespace
}  // namespace plateful::testing
