// The data upload from the settings panel to a real plateful-collector on loopback, and to
// servers that fail in each way a child's upload can meet: the archives posted in order with
// their progress texts, the logs of closed screens deleted only once they are in an archive, the
// silent retry, and every failure leaving every archive and every log kept, with the text the
// child should see.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/io/JsonDocument.h"
#include "game/core/BuildUtils.h"
#include "game/localization/Language.h"
#include "tests/engine/TempFolder.h"
#include "tests/game/UploadTestSupport.h"
#include "tools/collector/SqliteUploadIndex.h"
#include "tools/collector/UploadReceiver.h"

namespace plateful::testing {
namespace {

namespace fs = std::filesystem;

// Reads the index straight from the SQLite file in the collector's storage folder, without asking
// the collector process. An index that does not open and a query that fails both give an empty
// list, so a caller must check the size before it takes a row by number.
std::vector<collector::UploadRecord> Rows(const fs::path& storage) {
  collector::SqliteUploadIndex index(storage / "index.sqlite");
  if (!index.Open()) return {};
  return index.All().ValueOr({});
}

// An archive left over from an earlier upload that failed: a small folder of its own, packed.
std::string LeaveArchive(UploadScene& s, const engine::testing::TempFolder& temp, int64_t millis) {
  // The time names both the folder and the archive, so each call within a test needs a value of
  // its own; a repeated one would reuse the folder and pack to the same path.
  const fs::path folder = temp / ("old" + std::to_string(millis));
  fs::create_directories(folder / "log" / "MenuMiniGame");
  EXPECT_TRUE(
      engine::Files::WriteAllText(folder / "log" / "MenuMiniGame" / (std::to_string(millis) + ".log"), "logver:2\n"));
  // Player id, underscore, time: 1600000000000 gives "<id>_1600000000000.zip". It lies in the
  // folder that the upload takes its archives from, which is why the next upload counts it.
  const std::string archive = s.UploadFolder() + GameState::GetPlayerId() + "_" + std::to_string(millis) + ".zip";
  EXPECT_TRUE(UploadArchive::Pack(folder.string(), archive));
  return archive;
}

// Two leftovers and the archive that the upload packs itself make the three. The open menu's log
// is the counterpart to the closed food sorter's log: only the second may disappear.
TEST(DataUploaderTest, ThreeArchivesGoOutInOrderAndOnlyClosedLogsAreDeleted) {
  engine::testing::TempFolder temp;
  // Declared after the folder and before the scene, so the scene goes first, then the collector,
  // and the folder they both use last.
  CollectorProcess collector(temp / "storage");
  ASSERT_NE(collector.port(), 0) << collector.output();
  UploadScene s(UploadScene::LocalServer(collector.url()));
  s.OpenMenu();
  const std::string closedLog = s.PlayAndCloseFoodSorter();
  ASSERT_FALSE(closedLog.empty());
  // Read before the upload starts, because a successful upload deletes the file and the stored
  // archive is compared with this text further down.
  const std::string closedContent = engine::Files::ReadAllText(closedLog).ValueOr("");
  LeaveArchive(s, temp, 1600000000000);
  LeaveArchive(s, temp, 1600000000001);

  s.StartUpload();
  const std::vector<std::string> texts = s.WaitForTheEnd();
  // The number counts archives already done, so it starts at 0/3. There is no 3/3: after the last
  // answer the server's own message takes the place of the progress text.
  const std::vector<std::string> expected = {"Zipping", "Uploading 0/3", "Uploading 1/3", "Uploading 2/3",
                                             collector::UploadReceiver::kThanks};
  EXPECT_EQ(texts, expected);
  EXPECT_TRUE(s.Archives().empty()) << "every archive the server stored is deleted";
  EXPECT_FALSE(fs::exists(closedLog)) << "the closed food sorter's log went out";
  std::optional<std::string> menuLog;
  // An entry in this list can be empty, so it is tested before its path is searched.
  for (const std::optional<std::string>& f : LogManager::GetFilesInUse()) {
    if (f && f->find("MenuMiniGame") != std::string::npos) menuLog = f;
  }
  ASSERT_TRUE(menuLog);
  EXPECT_TRUE(fs::exists(*menuLog)) << "the open menu's log stays";

  // Oldest first; the new archive holds the game state and the closed log whole.
  const std::vector<collector::UploadRecord> rows = Rows(temp / "storage");
  // Stops the test here on a wrong count, since rows[0] and rows[2] are read below.
  ASSERT_EQ(rows.size(), 3u);
  for (const collector::UploadRecord& r : rows) {
    EXPECT_EQ(r.playerId, GameState::GetPlayerId());
    EXPECT_EQ(r.buildVersion, BuildUtils::instance()->buildVersion());
    const engine::JsonDocument state = engine::JsonDocument::Parse(r.gamestate);
    ASSERT_TRUE(state.ok()) << r.gamestate;
    EXPECT_EQ(r.gamestate.find('\n'), std::string::npos) << "one line";
    EXPECT_EQ(state.root().Member("playerId")->AsString(), GameState::GetPlayerId());
  }
  // For whole milliseconds, a < b + 1 means a <= b. Two uploads may well arrive within the same
  // millisecond, so equal times must pass.
  EXPECT_LT(rows[0].receivedMillis, rows[2].receivedMillis + 1);
  // The leftovers carry the older times 1600000000000 and 1600000000001, so with the oldest first
  // the third row is the archive this upload packed.
  const std::string newest = (temp / "storage" / "archives" / rows[2].archiveKey).string();
  UploadArchive::Reader stored(newest);
  EXPECT_TRUE(stored.HoldsWhole("log/FoodSorter/" + fs::path(closedLog).filename().string(), closedContent));
  // Lets a pending save finish, so that the file read on the next line is complete when it is
  // compared with the packed copy.
  GameState::WaitUntilSaved();
  EXPECT_TRUE(stored.HoldsWhole("gamestate.json", engine::Files::ReadAllText(GameState::filePath()).ValueOr("")));
  // The counter-check for the two above: an entry that is not in the archive must give false even
  // when the expected content is empty, where a missing entry and an empty one could be confused.
  EXPECT_FALSE(UploadArchive::Reader(newest).HoldsWhole("log/MenuMiniGame/none.log", ""));

  ASSERT_TRUE(s.g.h().Screenshot(std::string(PLATEFUL_TEST_BINARY_DIR) + "/upload_done.png"));
  ASSERT_TRUE(s.g.h().Tap("ButtonOk"));
  s.g.h().Step(2);
  EXPECT_FALSE(DataUploader::isBusy()) << "closing the dialog ends the uploader";
}

// Each way an upload can fail, with the text the child must see. Every archive and every log is
// kept, in the upload folder or on the disk.
struct Failure {
  // Also selects behaviour: the test body compares it with "disk fills while packing" to lower the
  // file size limit, so renaming that case means changing the comparison too.
  const char* name;
  // Sets up the server; the settings text for the scene.
  std::function<std::string(const engine::testing::TempFolder&, std::unique_ptr<CollectorProcess>&,
                            std::unique_ptr<TestPeer>&)>
      server;
  // The final text, from the language table and what the server said.
  std::function<std::string(const Language&)> text;
  int requests = -1;  // for a test peer: how many posts it got (-1: not counted)
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages;
// without it, a struct like this is printed as raw bytes.
void PrintTo(const Failure& f, std::ostream* os) { *os << f.name; }

class DataUploaderFailureTest : public ::testing::TestWithParam<Failure> {};

// One body for all cases: the case's own function starts a collector or a peer and returns the
// settings, then the same play, leftover and upload follow, and the case's text function says what
// the last dialog text must be.
TEST_P(DataUploaderFailureTest, KeepsEveryArchiveAndLogAndSaysSo) {
  const Failure& f = GetParam();
  engine::testing::TempFolder temp;
  // A case fills one of these two and leaves the other null. Both are declared before the scene,
  // so the server is still there while the scene is torn down.
  std::unique_ptr<CollectorProcess> collector;
  std::unique_ptr<TestPeer> peer;
  const std::string settings = f.server(temp, collector, peer);
  UploadScene s(settings);
  s.OpenMenu();
  const std::string closedLog = s.PlayAndCloseFoodSorter();
  ASSERT_FALSE(closedLog.empty());
  const std::string closedContent = engine::Files::ReadAllText(closedLog).ValueOr("");
  const std::string leftover = LeaveArchive(s, temp, 1600000000000);
  // Kept to show at the end that the leftover is unchanged byte for byte, not merely still
  // present.
  const std::string leftoverBytes = engine::Files::ReadAllText(leftover).ValueOr("");

  const bool fillsDisk = std::string(f.name) == "disk fills while packing";
  rlimit before{};
  if (fillsDisk) {
    // A big closed log, and files that cannot grow past 64 KB: the archive cannot be written.
    std::string noise(512 * 1024, '\0');
    uint32_t x = 7;
    // A fixed-seed generator, so every run writes the same letters: from 7, x wraps to 3429651764,
    // the upper 16 bits are 52332, and 52332 % 26 = 20 gives 'u'. Random letters pack badly, at
    // about 4.7 bits each, so 512 KB of them still need some 300 KB in the archive, far over the
    // limit of 64 KB.
    for (char& c : noise) c = static_cast<char>('a' + ((x = x * 1103515245 + 12345) >> 16) % 26);
    // Must be written before the limit is lowered, or this write would itself fail at 64 KB. Next
    // to the closed log it counts as one more log to pack.
    ASSERT_TRUE(engine::Files::WriteAllText(fs::path(closedLog).parent_path() / "1600000000000.log", noise));
    getrlimit(RLIMIT_FSIZE, &before);
    // By default this signal ends the process when a write passes the limit. Ignored, the write
    // fails with an error instead, which is what the packing has to cope with.
    std::signal(SIGXFSZ, SIG_IGN);
    // The copy keeps the hard limit and only the soft one is lowered, because a process without
    // privileges can raise its soft limit again but not its hard one.
    rlimit small = before;
    small.rlim_cur = 64 * 1024;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  s.StartUpload();
  const std::vector<std::string> texts = s.WaitForTheEnd();
  // The limit holds for every file this process writes, so it is lifted before the first ASSERT
  // below can leave the test early.
  if (fillsDisk) setrlimit(RLIMIT_FSIZE, &before);
  ASSERT_FALSE(texts.empty());
  const std::string shown = texts.back();
  const std::string expected = f.text(GameControl::language());
  if (fillsDisk) {
    // rfind with position 0 matches only at the very start, so this is a prefix test: the
    // language's text, a line break, and then the message whose presence the next line checks.
    EXPECT_EQ(shown.rfind(expected + "\n", 0), 0u) << shown;
    EXPECT_GT(shown.size(), expected.size() + 1) << "with the failure's message";
    // The whole list is compared, so a half-written archive left next to the leftover would fail
    // here.
    EXPECT_EQ(s.Archives(), std::vector<std::string>{leftover}) << "no part archive, nothing posted";
  } else {
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(s.Archives().size(), 2u) << "the leftover and the new archive both wait";
  }
  EXPECT_EQ(engine::Files::ReadAllText(leftover).ValueOr(""), leftoverBytes);
  // The upload may already have packed the log, so it counts as kept either on the disk or inside
  // a waiting archive.
  EXPECT_TRUE(s.IsKept(closedLog, closedContent));
  if (f.requests >= 0) {
    // Only cases with a test peer set a count; a count on a collector case would stop here rather
    // than follow a null pointer.
    ASSERT_TRUE(peer);
    EXPECT_EQ(peer->requests, f.requests);
  }
  // The collector's side of the same promise: where the game reports a failure, the server must
  // not have stored an archive either.
  if (collector) {
    EXPECT_TRUE(engine::Files::ListFiles(temp / "storage" / "archives", "*", true).empty());
  }
  DataUploader::stallTimeoutSeconds = DataUploader::kDefaultStallTimeoutSeconds;
}

// The caller owns the peer through the reference and must keep it alive as long as the scene that
// uses the returned settings.
std::string LocalPeer(std::unique_ptr<TestPeer>& peer, TestPeer::Answer answer) {
  peer = std::make_unique<TestPeer>(std::move(answer));
  return UploadScene::LocalServer(peer->url());
}

// A throwaway certificate for 127.0.0.1, made with openssl; its path.
std::string MakeCertificate(const engine::testing::TempFolder& temp) {
  // The certificate signs itself, so the same file can serve as the authority in caFile. The
  // alternative name holds the IP address because clients check the host against it, and -nodes
  // leaves the key without a passphrase, so the collector can load it unattended.
  const std::string command =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1"
      " -addext subjectAltName=IP:127.0.0.1 -keyout " +
      (temp / "key.pem").string() + " -out " + (temp / "cert.pem").string() + " >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  return (temp / "cert.pem").string();
}

std::string TlsCollector(const engine::testing::TempFolder& temp, std::unique_ptr<CollectorProcess>& collector,
                         const std::string& caFile) {
  const std::string cert = MakeCertificate(temp);
  collector = std::make_unique<CollectorProcess>(
      temp / "storage", std::vector<std::string>{"--cert", cert, "--key", (temp / "key.pem").string()});
  EXPECT_NE(collector->port(), 0) << collector->output();
  // The raw string ends just after the value's opening quote and the "\"" closes it; caFile is
  // built the same way, and the last line adds the brace.
  std::string settings = R"({"productionServerUrl": ")" + collector->url("https") + "\"";
  // With an empty path the settings name no authority, so nothing vouches for the self-signed
  // certificate and the connection has to be refused.
  if (!caFile.empty()) settings += R"(, "caFile": ")" + caFile + "\"";
  return settings + "}";
}

// Both the peer's answer and the expected dialog text: a body that is not JSON is shown to the
// child just as it came.
const std::string kNotJson = "<html><body>Service moved</body></html>";

INSTANTIATE_TEST_SUITE_P(
    EachFailure, DataUploaderFailureTest,
    ::testing::Values(Failure{"server down",
                              [](const auto& temp, auto& collector, auto&) {
                                // A port that was just free: the collector's, stopped.
                                collector = std::make_unique<CollectorProcess>(temp / "storage");
                                const std::string url = collector->url();
                                collector->Stop();
                                return UploadScene::LocalServer(url);
                              },
                              [](const Language& l) { return l.uploadError; }},
                      Failure{"status 500",
                              [](const auto&, auto&, auto& peer) {
                                // The body claims success on purpose: the status must outweigh it.
                                // Two requests are the first post and its one silent repeat; the
                                // second archive is not tried after that, or the count would be
                                // higher.
                                return LocalPeer(peer, [](httplib::Response& res, const auto&) {
                                  res.status = 500;
                                  res.set_content(R"({"success":true,"msg":"ok"})", "application/json");
                                });
                              },
                              [](const Language& l) { return l.uploadError; }, 2},
                      Failure{"an answer that is not JSON",
                              [](const auto&, auto&, auto& peer) {
                                // Expects one request only: the server did answer, so unlike a
                                // status 500 this is not repeated.
                                return LocalPeer(peer, [](httplib::Response& res, const auto&) {
                                  res.set_content(kNotJson, "text/html");
                                });
                              },
                              [](const Language&) { return kNotJson; }, 1},
                      Failure{"success false from the collector",
                              [](const auto& temp, auto& collector, auto&) {
                                // A limit of 100 bytes is below the size of the archives, so the
                                // real collector refuses the first one and its message, limit
                                // included, becomes the final text.
                                collector = std::make_unique<CollectorProcess>(
                                    temp / "storage", std::vector<std::string>{"--max-bytes", "100"});
                                return UploadScene::LocalServer(collector->url());
                              },
                              [](const Language&) {
                                return std::string(
                                    "The upload was refused: the upload is larger than the server's limit of 100 "
                                    "bytes.");
                              }},
                      Failure{"a server that never answers",
                              [](const auto&, auto&, auto& peer) {
                                // This is a static shared by all tests, so the test body sets it
                                // back to the default at its end.
                                DataUploader::stallTimeoutSeconds = 1;
                                // The handler holds the request until the peer is stopping,
                                // looking every 10 ms, so that the peer can still shut down.
                                return LocalPeer(peer, [](httplib::Response&, const std::atomic<bool>& stopping) {
                                  while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(10));
                                });
                              },
                              [](const Language& l) { return l.uploadError; }, 2},
                      Failure{
                          "a certificate the game must refuse",
                          [](const auto& temp, auto& collector, auto&) { return TlsCollector(temp, collector, ""); },
                          [](const Language& l) { return l.uploadError; }},
                      Failure{"disk fills while packing",
                              [](const auto&, auto&, auto& peer) {
                                // This peer would accept everything. The expected count of 0 thus
                                // shows that a failed packing ends the upload before even the
                                // leftover, which was ready to go, is posted.
                                return LocalPeer(peer, [](httplib::Response& res, const auto&) {
                                  res.set_content(R"({"success":true,"msg":"ok"})", "application/json");
                                });
                              },
                              [](const Language& l) { return l.uploadError; }, 0}),
    [](const ::testing::TestParamInfo<Failure>& param) {
      std::string name;
      // Test names may hold only letters, digits and underscores, so "server down" becomes
      // "server_down". The cast is needed because isalnum is undefined for negative char values.
      for (const char* c = param.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

TEST(DataUploaderTest, OverTlsTheStudysOwnCertificateAuthorityIsTrusted) {
  engine::testing::TempFolder temp;
  std::unique_ptr<CollectorProcess> collector;
  // The path of the certificate is passed before the file exists; TlsCollector creates it there
  // before the scene reads the settings.
  UploadScene s(TlsCollector(temp, collector, (temp / "cert.pem").string()));
  s.OpenMenu();
  s.StartUpload();
  EXPECT_EQ(s.WaitForTheEnd().back(), collector::UploadReceiver::kThanks);
  EXPECT_TRUE(s.Archives().empty());
  // No leftovers here, so the one row is the archive packed by this upload.
  EXPECT_EQ(Rows(temp / "storage").size(), 1u);
}

TEST(DataUploaderTest, AFirstFailureIsRepeatedSilently) {
  // Atomic because the peer answers on a thread of its own, and declared before the peer so that
  // it outlives the handler that counts in it.
  std::atomic<int> calls = 0;
  std::unique_ptr<TestPeer> peer;
  UploadScene s(LocalPeer(peer, [&](httplib::Response& res, const auto&) {
    if (++calls == 1) {
      res.status = 503;
    } else {
      res.set_content(R"({"success":true,"msg":"ok"})", "application/json");
    }
  }));
  s.OpenMenu();
  s.StartUpload();
  const std::vector<std::string> texts = s.WaitForTheEnd();
  EXPECT_EQ(texts, (std::vector<std::string>{"Zipping", "Uploading 0/1", "ok"})) << "no word of the first failure";
  // One archive, two posts: the 503 and the repeat. The texts above show "Uploading 0/1" once, not
  // once per attempt.
  EXPECT_EQ(peer->requests, 2);
  EXPECT_TRUE(s.Archives().empty());
}

TEST(DataUploaderTest, TheButtonAsksOrSaysWhyNot) {
  std::unique_ptr<TestPeer> peer;
  UploadScene s(LocalPeer(peer, [](httplib::Response&, const std::atomic<bool>& stopping) {
    while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }));
  const Language& language = GameControl::language();
  auto lastDialogText = [] {
    const std::vector<ModalFullScreenPanel*> open = ModalFullScreenPanel::instances();
    auto* d = open.empty() ? nullptr : dynamic_cast<ConfirmDialog*>(open.back());
    return d && d->infoText ? d->infoText->text() : std::string("<none>");
  };
  DataUploader::UploadData();
  s.g.h().Step();
  EXPECT_EQ(lastDialogText(), language.uploadFromGameMenuOnly) << "on the start screen";
  ASSERT_TRUE(s.g.h().Tap("ButtonOk"));
  s.g.h().Step();

  s.OpenMenu();
  ASSERT_TRUE(s.g.h().Tap("ButtonSettings"));
  s.g.h().Step();
  ASSERT_TRUE(s.g.h().Tap("ButtonUpload"));
  s.g.h().Step();
  EXPECT_EQ(lastDialogText(), language.uploadConfirm);
  ASSERT_TRUE(s.g.h().Tap("ButtonCancel"));
  s.g.h().Step(2);
  EXPECT_FALSE(DataUploader::isBusy()) << "cancel starts nothing";
  EXPECT_TRUE(s.Archives().empty());

  // Called directly this time, since the way through the settings panel was covered by the
  // cancelled round.
  DataUploader::UploadData();
  s.g.h().Step();
  ASSERT_TRUE(s.g.h().Tap("ButtonOk"));
  s.g.h().Step();
  ASSERT_TRUE(DataUploader::isBusy());
  EXPECT_FALSE(DataUploader::canUpload());
  // The server never answers: the dialog stays on its progress text, without buttons.
  ConfirmDialog* progress = s.UploadDialog();
  ASSERT_NE(progress, nullptr);
  // Packing needs real time as well as frames, hence the sleep. 2000 rounds of at least 2 ms give
  // it 4 seconds or more, and the bound lets a stuck upload fail on the next check instead of
  // hanging the test.
  for (int i = 0; i < 2000 && progress->infoText->text() != "Uploading 0/1"; ++i) {
    s.g.h().Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(progress->infoText->text(), "Uploading 0/1");
  EXPECT_FALSE(progress->btnOk->gameObject()->activeSelf());
  EXPECT_FALSE(progress->btnCancel->gameObject()->activeSelf());
  ASSERT_TRUE(s.g.h().Screenshot(std::string(PLATEFUL_TEST_BINARY_DIR) + "/upload_progress.png"));
  // A second request during an upload must open a message above the progress dialog and leave the
  // running upload alone.
  DataUploader::UploadData();
  s.g.h().Step();
  EXPECT_EQ(lastDialogText(), language.uploadBusy);
  // The back key closes the busy message, then the upload dialog, which abandons the upload.
  s.g.h().PressBack();
  s.g.h().PressBack();
  s.g.h().Step(2);
  EXPECT_FALSE(DataUploader::isBusy());
  EXPECT_EQ(s.Archives().size(), 1u) << "the abandoned archive waits for the next upload";
}

}  // namespace
}  // namespace plateful::testing
