// Launch to first frame: the game started as a fresh process the way the program starts
// headless (debug log, data folder, resource root, offscreen 1920 × 1080 renderer, the game's
// scene, one drawn frame), timed from the spawn to its "first-frame" line; against, in the same
// run and alternating with it, the bare program (plateful_bare_first_frame: SDL's first frame of
// the same size plus decoding and drawing only the pictures the game's first frame showed).
// The game's time is also split into what it spends before main (loading and linking the
// program), setting up (renderer, data folder), building the scene and drawing the first frame.
// A measurement printed for a person:  plateful_launch [RUNS]   (the median of RUNS, default 9)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/ChildProcess.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/Scene.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Debug.h"
#include "engine/io/DiagnosticsRouting.h"
#include "engine/io/WriterThread.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/ReferenceResolution.h"
#include "engine/ui/UiSystem.h"
#include "game/GameScene.h"

namespace {

namespace fs = std::filesystem;
using plateful_bench::ChildResult;
using plateful_bench::RunChild;

constexpr const char* kFirstFrameLine = "first-frame";
constexpr std::string_view kPhasesLine = "phases ";

double MillisSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The child: the program's headless start up to its first drawn frame, then the milliseconds of
// its phases and the pictures that frame showed, one file a line.
int RunGameChild(const fs::path& dataFolder) {
  const auto t0 = std::chrono::steady_clock::now();
  engine::DataFolder::SetRoot(dataFolder);
  engine::RouteDiagnosticsToDebugLog();
  engine::Debug::OpenLogFile();
  engine::Resources::SetRoot(PLATEFUL_RESOURCES_DIR);
  auto renderer = engine::OffscreenRenderer::Create(engine::kReferenceWidth, engine::kReferenceHeight);
  if (!renderer) return 1;
  engine::Scene scene;
  scene.SetFixedDeltaTime(1.0f / 60);
  scene.SetAudio(std::make_shared<engine::RecordingAudio>());
  engine::UiSystem ui(scene, renderer.get(), renderer->OutputSize());
  const double setUp = MillisSince(t0);
  plateful::GameScene::Build();
  const double built = MillisSince(t0);
  ui.RunFrame();
  const double drawn = MillisSince(t0);
  std::printf("%s\n", kFirstFrameLine);
  std::printf("%s%.3f %.3f %.3f\n", std::string(kPhasesLine).c_str(), setUp, built - setUp, drawn - built);
  std::fflush(stdout);
  for (const fs::path& file : engine::Resources::UploadedPictureFiles()) std::printf("%s\n", file.c_str());
  std::fflush(stdout);
  engine::WriterThread::Instance().WaitUntilDone();
  engine::Resources::Reset();
  engine::Debug::CloseLogFile();
  return 0;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--game-child") return RunGameChild(argv[2]);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  const fs::path self = plateful_bench::SelfProgram();
  const fs::path bare = self.parent_path() / "plateful_bare_first_frame";
  std::vector<double> game, baseline, setUp, build, frame, beforeMain;
  size_t pictures = 0;
  for (int run = 0; run < runs; ++run) {
    char pattern[] = "/tmp/plateful-launch-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const fs::path folder = pattern;
    const ChildResult g =
        RunChild({self.string(), "--game-child", (folder / "data").string()}, (folder / "stderr.txt").string());
    std::vector<std::string> lines = Lines(g.output);
    if (!g.ok() || lines.empty() || lines.front() != kFirstFrameLine) {
      std::fprintf(stderr, "plateful_launch: the game's start failed (status %d), its errors in %s:\n%s\n",
                   g.exitStatus, (folder / "stderr.txt").c_str(), g.output.c_str());
      return 1;
    }
    fs::remove_all(folder);
    lines.erase(lines.begin());
    if (lines.empty() || !lines.front().starts_with(kPhasesLine)) {
      std::fprintf(stderr, "plateful_launch: the game did not say its phases\n");
      return 1;
    }
    double ms[3] = {0, 0, 0};
    std::istringstream(lines.front().substr(kPhasesLine.size())) >> ms[0] >> ms[1] >> ms[2];
    setUp.push_back(ms[0]);
    build.push_back(ms[1]);
    frame.push_back(ms[2]);
    beforeMain.push_back(g.secondsToFirstLine * 1000 - ms[0] - ms[1] - ms[2]);
    lines.erase(lines.begin());
    pictures = lines.size();
    std::vector<std::string> bareArgs{bare.string()};
    bareArgs.insert(bareArgs.end(), lines.begin(), lines.end());
    const ChildResult b = RunChild(bareArgs);
    if (!b.ok()) {
      std::fprintf(stderr, "plateful_launch: %s failed (status %d):\n%s\n", bare.c_str(), b.exitStatus,
                   b.output.c_str());
      return 1;
    }
    game.push_back(g.secondsToFirstLine);
    baseline.push_back(b.secondsToFirstLine);
  }
  const double g = Median(game), b = Median(baseline);
  std::printf("launch to first frame (median of %d): game %.1f ms, bare SDL + its %zu pictures %.1f ms, ratio %.2f\n",
              runs, g * 1000, pictures, b * 1000, g / b);
  std::printf("  the game's phases: before main %.1f ms, set-up %.1f ms, scene build %.1f ms, first frame %.1f ms\n",
              Median(beforeMain), Median(setUp), Median(build), Median(frame));
  return 0;
}
