// Plateful's program: opens the game window, or runs offscreen with --headless; either way the
// game can play itself (--autoplay). Offscreen it also replays recorded logs (--replay,
// --verify-replay). The command line is read by ProgramOptions; the scene is set up and run in
// one place, RunGame, whatever shows it (the replays in RunReplay).
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/ProgramOptions.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/audio/SdlMixerAudio.h"
#include "engine/core/Clock.h"
#include "engine/core/FakeClock.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/PauseWatch.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Debug.h"
#include "engine/io/DiagnosticsRouting.h"
#include "engine/io/WriterThread.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SdlWindowRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/ReferenceResolution.h"
#include "engine/ui/UiSystem.h"
#include "game/GameScene.h"
#include "game/autoplay/AutoplayFolder.h"
#include "game/autoplay/Autoplayer.h"
#include "game/autoplay/DataFolderCheck.h"
#include "game/autoplay/Monkey.h"
#include "game/core/GameControl.h"
#include "game/core/Paths.h"
#include "game/log/HeadlessReplay.h"
#include "game/log/LogCheck.h"
#include "game/screens/ModalFullScreenPanel.h"
#include "game/screens/TestManager.h"
#include "game/state/DataFlush.h"
#include "game/state/GameState.h"

namespace {

using plateful::ProgramOptions;

// The resource folder found from the program's own place: the build's Resources folder beside a
// program in its build tree, <prefix>/share/plateful for an installed one.
std::filesystem::path ResourceRoot() {
  std::filesystem::path programDir;
  if (char* base = SDL_GetBasePath()) {
    programDir = base;
    SDL_free(base);
  }
  std::filesystem::path root = engine::Resources::FindRootBesideProgram(programDir);
  if (root.empty()) {
    root = (programDir / engine::Resources::installedFolder).lexically_normal();
    engine::Debug::LogError("No resource folder " + (programDir / engine::Resources::buildTreeFolder).string() +
                            " or " + root.string() + "; the game has no food data, pictures or sounds");
  }
  return root;
}

// Builds the game's scene once and runs its frames until the game quits, `beforeFrame` says stop
// (the window was closed), the headless frame count is reached, or the autoplayer is done.
// `beforeFrame` handles the window's events; false ends the run. The exit status: 0, or 1 when
// autoplay could not finish its plays.
template <class BeforeFrame>
int RunGame(engine::UiSystem& ui, const ProgramOptions& options, BeforeFrame beforeFrame) {
  plateful::GameScene::Build();
  if (!options.autoplay) {
    for (int frame = 0; !plateful::GameControl::quitRequested(); ++frame) {
      if (options.headless && frame >= options.frames) break;
      if (!beforeFrame()) break;
      ui.RunFrame();
    }
    return 0;
  }
  plateful::Autoplayer player(ui, *options.autoplay);
  player.onPlay = [](const plateful::Autoplayer::Play& play) {
    // A play is reported once its saved state is on the disk (what a kill test counts on).
    plateful::GameState::WaitUntilSaved();
    std::printf("%s\n", play.Line().c_str());
    std::fflush(stdout);
  };
  while (player.Tick() == plateful::Autoplayer::State::Running && !plateful::GameControl::quitRequested()) {
    if (!beforeFrame()) {
      std::fprintf(stderr, "plateful: autoplay: the window was closed\n");
      return 1;
    }
    ui.RunFrame();
  }
  return plateful::ReportAutoplayEnd(player);
}

// --replay and --verify-replay, in one offscreen scene whose playback holds from before the
// game's scene is built: nothing is logged or saved. Exit status 2 for a log that cannot be
// replayed (--replay) or no log to check, 1 for a mismatch or an unreadable log (--verify-replay).
int RunReplay(const ProgramOptions& options, engine::OffscreenRenderer& renderer, engine::UiSystem& ui, double step) {
  ui.drawEveryFrame = false;
  plateful::HeadlessReplay replay([&ui] { ui.RunFrame(); }, static_cast<float>(step));
  plateful::GameScene::Build();
  // The start screen opens and starts.
  ui.RunFrame();
  ui.RunFrame();
  if (options.replay) {
    engine::Result<plateful::HeadlessReplay::Summary> run = replay.Replay(*options.replay, options.speed, true);
    if (!run) {
      std::fprintf(stderr, "plateful: cannot replay %s: %s\n", options.replay->c_str(), run.message().c_str());
      return 2;
    }
    std::printf("%s\n", run.value().Line().c_str());
    if (!options.screenshot.empty()) {
      ui.Render();
      if (!renderer.SavePng(options.screenshot)) {
        std::fprintf(stderr, "plateful: cannot write %s\n", options.screenshot.c_str());
        return 1;
      }
    }
    return 0;
  }
  const std::vector<std::string> logs = plateful::HeadlessReplay::FindLogs(*options.verifyReplay);
  if (logs.empty()) {
    std::fprintf(stderr, "plateful: no event logs (log/<screen>/<name>.log) below %s\n", options.verifyReplay->c_str());
    return 2;
  }
  int faithful = 0, mismatched = 0, unreadable = 0;
  for (const std::string& log : logs) {
    const plateful::HeadlessReplay::Verdict verdict = replay.Verify(log);
    std::printf("%s\n", verdict.Line().c_str());
    std::fflush(stdout);
    if (verdict.ok()) {
      ++faithful;
    } else if (verdict.error.empty()) {
      ++mismatched;
    } else {
      ++unreadable;
    }
  }
  std::printf("verify-replay: %zu logs, %d faithful, %d with mismatches, %d unreadable\n", logs.size(), faithful,
              mismatched, unreadable);
  return mismatched + unreadable > 0 ? 1 : 0;
}

// The monkey: random input through SDL's event queue, the game built anew each time it quits,
// until every event is sent; then every log is checked. `setUp` gives each new scene its time
// and audio; `headlessStep` advances a fake wall clock per frame (0 with a window).
int RunMonkey(const ProgramOptions& options, engine::Renderer* renderer, engine::Vector2 size,
              const std::function<void(engine::Scene&)>& setUp, double headlessStep) {
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "plateful: monkey: no SDL event queue: %s\n", SDL_GetError());
    return 1;
  }
  plateful::AutoplayOptions mark;
  mark.game = "monkey";
  mark.seed = options.monkey->seed;
  mark.accuracy = 0;
  mark.outShare = 0;
  if (engine::Status marked = plateful::AutoplayFolder::Mark(mark); !marked) {
    std::fprintf(stderr, "plateful: monkey: cannot mark the data folder: %s\n", marked.message().c_str());
    return 1;
  }
  std::optional<engine::FakeClock> clock;
  std::optional<engine::Clock::Override> useClock;
  if (headlessStep > 0) {
    clock.emplace(engine::Clock::Get().WallMillis(), engine::Clock::Get().MonotonicSeconds());
    useClock.emplace(*clock);
  }
  const std::filesystem::path resources = engine::Resources::root();
  plateful::Monkey monkey(*options.monkey);
  int starts = 0;
  int64_t frames = 0;
  bool windowClosed = false;
  while (!windowClosed && monkey.eventsSent() < options.monkey->events) {
    ++starts;
    {
      engine::Scene scene;
      setUp(scene);
      engine::UiSystem ui(scene, renderer, size);
      // Offscreen, drawing every frame would only slow the run; one frame in 30 is drawn.
      if (headlessStep > 0) ui.drawEveryFrame = false;
      plateful::GameScene::Build();
      // The tester's "Unlock all games" switch, so that random input reaches every game.
      plateful::TestManager::overrideGameLock = true;
      while (!plateful::GameControl::quitRequested() && monkey.Tick(ui)) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
          if (e.type == SDL_QUIT) windowClosed = true;
          ui.HandleSdlEvent(e);
        }
        if (windowClosed) break;
        if (clock) clock->Advance(headlessStep);
        ui.RunFrame();
        if (headlessStep > 0 && ++frames % 30 == 0) ui.Render();
      }
      // As at the program's end: panels and templates go while the scene is still there.
      plateful::ModalFullScreenPanel::ClearInstances();
      engine::Resources::Reset();
    }
    // A new start of the program: the game state is read again from its file.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    plateful::GameControl::ClearQuitRequest();
    plateful::GameState::ResetForTests();
    engine::Resources::SetRoot(resources);
    monkey.OnRestart();
  }
  engine::WriterThread::Instance().WaitUntilDone();
  int files = 0, records = 0, bad = 0;
  for (const plateful::LogCheck::Report& log : plateful::LogCheck::CheckFolder(plateful::Paths::log(), {})) {
    ++files;
    records += log.records;
    for (const std::string& problem : log.problems) {
      if (++bad <= 20) std::fprintf(stderr, "plateful: monkey: %s\n", problem.c_str());
    }
  }
  std::string screens;
  for (const std::string& name : monkey.screensSeen()) screens += (screens.empty() ? "" : ",") + name;
  std::printf("monkey seed=%llu events=%lld starts=%d logs=%d records=%d problems=%d screens=%s\n",
              static_cast<unsigned long long>(options.monkey->seed), static_cast<long long>(monkey.eventsSent()),
              starts, files, records, bad, screens.c_str());
  return bad == 0 ? 0 : 1;
}

int RunHeadless(const ProgramOptions& options) {
  auto renderer = engine::OffscreenRenderer::Create(engine::kReferenceWidth, engine::kReferenceHeight);
  if (!renderer) {
    std::fprintf(stderr, "plateful: cannot make the offscreen renderer\n");
    return 1;
  }
  constexpr double kStep = 1.0 / 60;
  if (options.monkey) {
    return RunMonkey(
        options, renderer.get(), renderer->OutputSize(),
        [](engine::Scene& scene) {
          scene.SetFixedDeltaTime(static_cast<float>(kStep));
          scene.SetAudio(std::make_shared<engine::RecordingAudio>());
        },
        kStep);
  }
  // Autoplay's wall-clock stamps follow the played frames, starting now: a play of 30 s on the
  // frame clock spans 30 s of stamps in its logs however fast the frames run here.
  std::optional<engine::FakeClock> clock;
  std::optional<engine::Clock::Override> useClock;
  if (options.autoplay) {
    clock.emplace(engine::Clock::Get().WallMillis(), engine::Clock::Get().MonotonicSeconds());
    useClock.emplace(*clock);
  }
  engine::Scene scene;
  scene.SetFixedDeltaTime(static_cast<float>(kStep));
  const auto audio = std::make_shared<engine::RecordingAudio>();
  scene.SetAudio(audio);
  engine::UiSystem ui(scene, renderer.get(), renderer->OutputSize());
  if (options.replay || options.verifyReplay) return RunReplay(options, *renderer, ui, kStep);
  // Nobody watches an autoplay; --screenshot draws its last frame below.
  if (options.autoplay) ui.drawEveryFrame = false;
  int status = RunGame(ui, options, [&clock, &audio] {
    if (clock) clock->Advance(kStep);
    // Sounds end in frame time, so what waits for the voice (the result line) comes in its turn.
    audio->Advance(kStep);
    return true;
  });
  if (!options.screenshot.empty()) {
    if (options.autoplay) ui.Render();
    if (!renderer->SavePng(options.screenshot)) {
      std::fprintf(stderr, "plateful: cannot write %s\n", options.screenshot.c_str());
      status = 1;
    }
  }
  return status;
}

int RunWindow(const ProgramOptions& options) {
  // SDL falls back to drivers that show nothing (offscreen, dummy, KMS on a server console);
  // a player needs a desktop session.
  const bool desktop = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  if (!desktop) {
    std::fprintf(stderr, "plateful: no display found; run with --headless for offscreen use.\n");
    return 1;
  }
  engine::WindowSettings settings;
  settings.fullscreen = options.fullscreen;
  settings.vsync = true;  // frames follow the display's refresh rate
  auto window = engine::SdlWindowRenderer::Create(settings);
  if (!window) {
    std::fprintf(stderr, "plateful: no display found (%s); run with --headless for offscreen use.\n", SDL_GetError());
    return 1;
  }
  if (options.monkey) {
    return RunMonkey(
        options, window.get(), window->OutputSize(),
        [](engine::Scene& scene) {
          scene.UseRealTime();
          scene.SetAudio(std::make_shared<engine::SdlMixerAudio>());
        },
        0);
  }
  // Sent to the background, hidden or minimised: the logs and the game state go to the disk first.
  engine::PauseWatch pause(plateful::DataFlush::BeforePause);
  engine::Scene scene;
  scene.UseRealTime();
  scene.SetAudio(std::make_shared<engine::SdlMixerAudio>());
  engine::UiSystem ui(scene, window.get(), window->OutputSize());
  return RunGame(ui, options, [&ui, &pause] {
    pause.RunDeferred();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) return false;
      ui.HandleSdlEvent(e);  // Escape reaches the game as the back key
    }
    return true;
  });
}

// Where the run keeps its data; false, with the reason on standard error, when it cannot.
// A tool run never falls back to the per-user folder, where a child's progress lives.
bool ChooseDataFolder(const ProgramOptions& options) {
  if (options.dataDir) {
    engine::DataFolder::SetRoot(*options.dataDir);
    return true;
  }
  if (!options.autoplay && !options.monkey && !options.headless) return true;
  const char* what = options.autoplay                           ? "autoplay"
                     : options.monkey                           ? "monkey"
                     : (options.replay || options.verifyReplay) ? "replay"
                                                                : "headless";
  engine::Result<std::filesystem::path> fresh = plateful::AutoplayFolder::MakeFreshFolder(what);
  if (!fresh) {
    std::fprintf(stderr, "plateful: %s; give a folder with --data-dir\n", fresh.message().c_str());
    return false;
  }
  engine::DataFolder::SetRoot(fresh.value());
  std::fprintf(stderr, "plateful: data folder %s\n", engine::DataFolder::Root().c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const auto parsed =
      plateful::ParseProgramOptions(argc, argv, static_cast<uint64_t>(engine::Clock::Get().WallMillis()));
  if (const auto* exit = std::get_if<plateful::ProgramExit>(&parsed)) return plateful::PrintProgramExit(*exit);
  const ProgramOptions& options = std::get<ProgramOptions>(parsed);
  if (options.checkData) {
    const plateful::DataFolderCheck::Report report =
        plateful::DataFolderCheck::Check(*options.checkData, options.reference);
    for (const std::string& problem : report.problems) std::fprintf(stderr, "plateful: %s\n", problem.c_str());
    std::printf("%s\n", report.Line().c_str());
    return report.ok() ? 0 : 1;
  }
  if (!ChooseDataFolder(options)) return 1;
  if (options.autoplay || options.monkey) {
    // Decided before the debug log opens, so a refused folder gets nothing written into it.
    plateful::AutoplayOptions monkey;
    monkey.game = "monkey";
    const plateful::AutoplayOptions& tool = options.autoplay ? *options.autoplay : monkey;
    if (std::optional<std::string> refusal = plateful::AutoplayFolder::Refusal(tool)) {
      std::fprintf(stderr, "plateful: %s\n", refusal->c_str());
      return 2;
    }
  }
  engine::RouteDiagnosticsToDebugLog();
  if ((options.replay || options.verifyReplay) && options.dataDir) {
    // A replay only reads the folder it is given, which may be a child's: its debug log goes
    // elsewhere.
    engine::Result<std::filesystem::path> elsewhere = plateful::AutoplayFolder::MakeFreshFolder("replay");
    if (elsewhere) {
      const std::filesystem::path file = elsewhere.value() / "debug.log";
      engine::Debug::OpenLogFile(file);
      std::fprintf(stderr, "plateful: debug log %s\n", file.c_str());
    }
  } else {
    engine::Debug::OpenLogFile();  // on failure the debug log stays on standard error
  }
  engine::Resources::SetRoot(ResourceRoot());
  if (const std::optional<uint64_t> seed = plateful::GameSeed(options)) engine::Random::Seed(*seed);
  if (options.monkey && options.seedFromClock) {
    std::fprintf(stderr, "plateful: monkey with --seed %llu\n", static_cast<unsigned long long>(options.monkey->seed));
  }
  if (options.autoplay && options.seedFromClock) {
    std::fprintf(stderr, "plateful: autoplay with --seed %llu\n",
                 static_cast<unsigned long long>(options.autoplay->seed));
  }
  const int status = options.headless ? RunHeadless(options) : RunWindow(options);
  // Every save and log record handed to the background writer is on the disk before the end.
  engine::WriterThread::Instance().WaitUntilDone();
  // The templates go while the statics their components use are still there.
  engine::Resources::Reset();
  engine::Debug::CloseLogFile();
  return status;
}
