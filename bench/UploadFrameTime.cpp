// plateful_upload_frames: how long the game's frames take while the data upload packs and posts
// a 50 MB archive to a plateful-collector on loopback (the collector's own code, in this
// process on its threads). The game runs in the offscreen harness, drawing every frame, on the
// mini-game menu with the settings panel open; the same number of idle frames on the same
// screen first is the baseline. Prints the longest, the 99th percentile and the mean frame of
// each phase and how many frames took over 50 ms. A measurement to read, not a test.
#include "bench/FramePhase.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/harness/Harness.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameScene.h"
#include "game/core/Paths.h"
#include "game/core/Settings.h"
#include "game/screens/ConfirmDialog.h"
#include "game/upload/DataUploader.h"
#include "tools/collector/CollectorServer.h"
#include "tools/collector/FolderArchiveStorage.h"
#include "tools/collector/SqliteUploadIndex.h"
#include "tools/collector/UploadReceiver.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr size_t kArchiveBytes = 50u * 1024 * 1024;
constexpr double kLimitMs = 50;

double TimedStep(engine::Harness& h) {
  const auto t0 = Clock::now();
  h.Step();
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

}  // namespace

int main() {
  using namespace plateful;
  engine::HarnessOptions options;
  options.resourceRoot = PLATEFUL_RESOURCES_DIR;
  engine::Harness h(options);

  // The collector, storing beside the game's data folder.
  collector::ServeOptions serve;
  serve.storage = h.dataFolder() / "collector";
  serve.port = 0;
  collector::FolderArchiveStorage storage(serve.storage);
  collector::SqliteUploadIndex index(serve.storage / "index.sqlite");
  if (!storage.Open() || !index.Open()) return 1;
  collector::UploadLimits limits;
  collector::UploadReceiver receiver(storage, index, limits, serve.maxBytes);
  std::ofstream quiet("/dev/null");  // the collector's request lines
  collector::CollectorServer server(serve, receiver, quiet);
  const engine::Result<int> port = server.Bind();
  if (!port) {
    std::fprintf(stderr, "%s\n", port.message().c_str());
    return 1;
  }
  std::thread serving([&] { server.Run(); });

  engine::Files::WriteAllText(
      engine::DataFolder::Path(Settings::kFileName),
      R"({"localServerUrl": "http://127.0.0.1:)" + std::to_string(port.value()) + R"(/", "useLocalServer": true})");
  Settings::Reload();
  GameScene::Build();
  h.Step(2);
  h.Tap("ButtonStart");
  h.Step(30);
  h.Tap("ButtonSettings");
  h.Step(30);

  // A closed screen's log of 50 MB that does not compress: the archive is as big.
  std::string noise(kArchiveBytes, '\0');
  std::mt19937 random(7);
  for (char& c : noise) c = static_cast<char>(random());
  const std::string logFolder = Paths::log() + "Bench/";
  engine::Files::CreateFolders(logFolder);
  engine::Files::WriteAllText(logFolder + "1600000000000.log", noise);
  noise.clear();
  noise.shrink_to_fit();

  plateful_bench::FramePhase idle{"idle", kLimitMs, {}}, packing{"packing", kLimitMs, {}},
      posting{"posting", kLimitMs, {}};
  for (int i = 0; i < 300; ++i) idle.ms.push_back(TimedStep(h));

  h.Tap("ButtonUpload");
  h.Step();
  h.Tap("ButtonOk");
  const auto started = Clock::now();
  std::string last;
  for (;;) {
    const double ms = TimedStep(h);
    DataUploader* uploader = h.scene().FindObjectOfType<DataUploader>(true);
    ConfirmDialog* dialog = uploader ? uploader->dialog.get() : nullptr;
    if (!dialog) {
      packing.ms.push_back(ms);  // the frame that makes the uploader
      continue;
    }
    last = dialog->infoText ? dialog->infoText->text() : "";
    (last.rfind("Uploading", 0) == 0 ? posting : packing).ms.push_back(ms);
    if (dialog->btnOk && dialog->btnOk->gameObject()->activeSelf()) break;
    if (Clock::now() - started > std::chrono::minutes(5)) {
      std::fprintf(stderr, "the upload did not end in 5 minutes\n");
      break;
    }
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
  std::printf("upload of a %zu MB archive to the local collector: %.2f s, ended with \"%s\"\n",
              kArchiveBytes / (1024 * 1024), seconds, last.c_str());
  idle.Print();
  packing.Print();
  posting.Print();
  server.Stop();
  serving.join();
  engine::Resources::Reset();  // the loaded templates go before the statics they use
  return 0;
}
