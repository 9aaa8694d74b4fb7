#pragma once
// The data upload in the game's scene, against servers on loopback: a real plateful-collector
// (tests/collector/CollectorProcess.h) or a small cpp-httplib peer that answers as a broken
// server would. Steps the frames in real time while a request runs, and records the texts the
// upload dialog shows.

#include <httplib.h>
#include <zip.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"
#include "engine/io/WriterThread.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Paths.h"
#include "game/core/Settings.h"
#include "game/upload/DataUploader.h"
#include "game/upload/UploadArchive.h"
#include "tests/collector/CollectorProcess.h"
#include "tests/game/PanelsTestSupport.h"

namespace plateful::testing {

// A server that answers every POST to /upload.php through `answer`, counting the requests.
class TestPeer {
 public:
  using Answer = std::function<void(httplib::Response&, const std::atomic<bool>& stopping)>;
  explicit TestPeer(Answer answer) : answer_(std::move(answer)) {
    // The game's file part has no field name, which httplib's form parser refuses: the body is
    // read raw (as the collector does).
    server_.set_pre_routing_handler([](const httplib::Request& req, httplib::Response&) {
      const_cast<httplib::Request&>(req).headers.erase("Content-Type");
      return httplib::Server::HandlerResponse::Unhandled;
    });
    server_.Post("/upload.php", [this](const httplib::Request&, httplib::Response& res) {
      ++requests;
      answer_(res, stopping_);
    });
    server_.set_keep_alive_max_count(1);  // one request per connection: a stop never waits for an idle one
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~TestPeer() {
    stopping_ = true;
    server_.stop();
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  std::atomic<int> requests = 0;

 private:
  Answer answer_;
  httplib::Server server_;
  std::atomic<bool> stopping_ = false;
  int port_ = 0;
  std::thread thread_;
};

// The game's scene with the study's settings.json written first; the settings are read again
// at the end, without it.
class UploadScene : public PanelsScene {
 public:
  explicit UploadScene(const std::string& settingsJson) {
    settingsFile_ = engine::DataFolder::Path(Settings::kFileName);
    EXPECT_TRUE(engine::Files::WriteAllText(settingsFile_, settingsJson));
    Settings::Reload();
  }
  ~UploadScene() {
    std::filesystem::remove(settingsFile_);
    Settings::Reload();
  }
  static std::string LocalServer(const std::string& url) {
    return R"({"localServerUrl": ")" + url + R"(", "useLocalServer": true})";
  }

  // A closed screen's log: the food sorter opened and left again. Its path.
  std::string PlayAndCloseFoodSorter() {
    ScreenPrefabManager::CreateInstance("FoodSorter");
    g.h().Step(3);
    GameControl::GoHome();
    g.h().Step(3);
    EXPECT_EQ(g.topName(), "MenuMiniGame");
    engine::WriterThread::Instance().WaitUntilDone();  // the closed screen's log is written behind it
    std::vector<std::string> logs;
    for (int i = 0; i < 200 && logs.empty(); ++i) {
      logs = engine::Files::ListFiles(LogManager::GetLogDir("FoodSorter"), "*.log");
      if (logs.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return logs.empty() ? std::string() : logs.front();
  }

  // The child's way: the settings button, the upload button, OK.
  void StartUpload() {
    ASSERT_TRUE(g.h().Tap("ButtonSettings"));
    g.h().Step();
    ASSERT_TRUE(g.h().Tap("ButtonUpload"));
    g.h().Step();
    ASSERT_TRUE(g.h().Tap("ButtonOk"));
    g.h().Step();
    ASSERT_TRUE(DataUploader::isBusy());
  }

  ConfirmDialog* UploadDialog() {
    DataUploader* u = g.h().scene().FindObjectOfType<DataUploader>(true);
    return u ? u->dialog.get() : nullptr;
  }

  // Steps frames until the upload dialog shows its OK button (real time passes between them:
  // the packing and the requests run on their own threads); the dialog's texts in order.
  std::vector<std::string> WaitForTheEnd(int seconds = 60) {
    std::vector<std::string> texts;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // The text the dialog shows now is read before the first step: a quick packing can end within
    // that step, and its "Zipping" would be missed.
    for (bool first = true; std::chrono::steady_clock::now() < until; first = false) {
      if (!first) g.h().Step();
      ConfirmDialog* d = UploadDialog();
      if (!d) break;
      const std::string text = d->infoText ? d->infoText->text() : "<no text>";
      if (texts.empty() || texts.back() != text) texts.push_back(text);
      if (d->btnOk && d->btnOk->gameObject()->activeSelf()) return texts;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ADD_FAILURE() << "the upload did not end in " << seconds << " s";
    return texts;
  }

  std::string UploadFolder() const { return DataUploader::UploadFolder(); }
  std::vector<std::string> Archives() const { return engine::Files::ListFiles(UploadFolder()); }

  // Whether the log's content is kept: still on the disk as it was, or whole in an archive
  // waiting in the upload folder.
  bool IsKept(const std::string& log, const std::string& content) const {
    if (engine::Files::ReadAllText(log).ValueOr("<gone>") == content) return true;
    const std::string name = std::filesystem::path(log)
                                 .lexically_normal()
                                 .lexically_relative(std::filesystem::path(Paths::persistentData()).lexically_normal())
                                 .generic_string();
    for (const std::string& archive : Archives()) {
      if (UploadArchive::Reader(archive).HoldsWhole(name, content)) return true;
    }
    return false;
  }

 private:
  std::filesystem::path settingsFile_;
};

}  // namespace plateful::testing
