// Plateful's program in the browser build: the game on the page's canvas, its frames driven by
// the browser (one per animation frame), its data folder in the browser's storage. The page
// (web/plateful-page.js) passes its URL's parameters as the command line, mounts the storage at
// /plateful before main runs, and copies it back when asked (Module.platefulSync) and when the
// page is hidden. `?autoplay=all` plays every game through the page, faster than real time.
#include <SDL2/SDL.h>
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <variant>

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
#include "engine/io/StorageSync.h"
#include "engine/render/SdlWindowRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiSystem.h"
#include "game/GameScene.h"
#include "game/autoplay/AutoplayFolder.h"
#include "game/autoplay/Autoplayer.h"
#include "game/core/GameControl.h"
#include "game/state/DataFlush.h"
#include "game/state/GameState.h"

namespace {

using plateful::ProgramOptions;

// Where the page mounts the browser's storage, and where the preloaded resources lie.
constexpr const char* kDataFolder = "/plateful";
constexpr const char* kResourceFolder = "/Resources";
constexpr double kAutoplayStep = 1.0 / 60;
// Autoplay runs frames for this long in each animation frame, then draws the last one.
constexpr double kAutoplayMillisPerAnimationFrame = 12;

// clang-format off
EM_JS(void, PlatefulSync, (), { if (Module.platefulSync) Module.platefulSync(); });
// The run has ended (the game quit or autoplay finished): the page records the status.
EM_JS(void, PlatefulFinished, (int status), { if (Module.platefulFinished) Module.platefulFinished(status); });
EM_JS(void, PlatefulFirstFrame, (), { if (Module.platefulFirstFrame) Module.platefulFirstFrame(); });
EM_JS(int, PlatefulPageWidth, (), { return window.innerWidth; });
EM_JS(int, PlatefulPageHeight, (), { return window.innerHeight; });
// clang-format on

// Everything the frames use; it lives until the page closes (main returns before the first frame).
struct BrowserRun {
  ProgramOptions options;
  std::unique_ptr<engine::SdlWindowRenderer> window;
  std::optional<engine::FakeClock> clock;
  std::optional<engine::Clock::Override> useClock;
  std::unique_ptr<engine::Scene> scene;  // made once the clock is chosen
  std::unique_ptr<engine::UiSystem> ui;
  std::unique_ptr<plateful::Autoplayer> player;
  std::unique_ptr<engine::PauseWatch> pause;
  bool ended = false;
  bool drawn = false;
};

void HandleEvents(engine::UiSystem& ui) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) ui.HandleSdlEvent(e);  // Escape reaches the game as the back key
}

void End(BrowserRun& run, int status) {
  run.ended = true;
  emscripten_cancel_main_loop();
  PlatefulSync();
  PlatefulFinished(status);
}

void Frame(void* arg) {
  BrowserRun& run = *static_cast<BrowserRun*>(arg);
  if (run.ended) return;
  if (!run.player) {
    HandleEvents(*run.ui);
    run.ui->RunFrame();
  } else {
    // Frames without drawing until the time share is used, then one drawn: the page shows the
    // play going on while the logs get the same fixed-step frames as a native autoplay.
    const double start = emscripten_get_now();
    while (emscripten_get_now() - start < kAutoplayMillisPerAnimationFrame) {
      if (run.player->Tick() != plateful::Autoplayer::State::Running || plateful::GameControl::quitRequested()) {
        run.ui->Render();
        End(run, plateful::ReportAutoplayEnd(*run.player));
        return;
      }
      HandleEvents(*run.ui);
      run.clock->Advance(kAutoplayStep);
      run.ui->RunFrame();
    }
    run.ui->Render();
  }
  if (!run.drawn) {
    run.drawn = true;
    PlatefulFirstFrame();
  }
  if (engine::StorageSync::TakeRequest()) PlatefulSync();
  if (plateful::GameControl::quitRequested()) End(run, 0);
}

// Options the browser has no use for: they are offscreen tools of the native program.
const char* Unsupported(const ProgramOptions& options) {
  if (options.headless) return "--headless";
  if (options.replay) return "--replay";
  if (options.verifyReplay) return "--verify-replay";
  if (options.monkey) return "--monkey";
  if (options.checkData) return "--check-data";
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  const auto parsed =
      plateful::ParseProgramOptions(argc, argv, static_cast<uint64_t>(engine::Clock::Get().WallMillis()));
  if (const auto* exit = std::get_if<plateful::ProgramExit>(&parsed)) {
    const int status = plateful::PrintProgramExit(*exit);
    PlatefulFinished(status);
    return status;
  }
  auto* run = new BrowserRun{};  // never freed: the frames run after main has returned
  run->options = std::get<ProgramOptions>(parsed);
  const ProgramOptions& options = run->options;
  if (const char* option = Unsupported(options)) {
    std::fprintf(stderr, "plateful: %s runs in the native program only\n", option);
    PlatefulFinished(2);
    return 2;
  }
  // The page's storage is the one data folder: a child's progress and an autoplay's alike, so
  // autoplay refuses it when it holds a child's game state.
  engine::DataFolder::SetRoot(kDataFolder);
  if (options.autoplay) {
    if (std::optional<std::string> refusal = plateful::AutoplayFolder::Refusal(*options.autoplay)) {
      std::fprintf(stderr, "plateful: %s\n", refusal->c_str());
      PlatefulFinished(2);
      return 2;
    }
  }
  engine::RouteDiagnosticsToDebugLog();
  engine::Debug::OpenLogFile();
  engine::Resources::SetRoot(kResourceFolder);
  if (const std::optional<uint64_t> seed = plateful::GameSeed(run->options)) engine::Random::Seed(*seed);

  engine::WindowSettings settings;
  settings.width = PlatefulPageWidth();
  settings.height = PlatefulPageHeight();
  run->window = engine::SdlWindowRenderer::Create(settings);
  if (!run->window) {
    std::fprintf(stderr, "plateful: no canvas to draw on (%s)\n", SDL_GetError());
    PlatefulFinished(1);
    return 1;
  }
  if (options.autoplay) {
    run->clock.emplace(engine::Clock::Get().WallMillis(), engine::Clock::Get().MonotonicSeconds());
    run->useClock.emplace(*run->clock);
  }
  run->scene = std::make_unique<engine::Scene>();
  if (options.autoplay) {
    run->scene->SetFixedDeltaTime(static_cast<float>(kAutoplayStep));
    run->scene->SetAudio(std::make_shared<engine::RecordingAudio>());
  } else {
    run->scene->UseRealTime();
    run->scene->SetAudio(std::make_shared<engine::SdlMixerAudio>());
  }
  run->ui = std::make_unique<engine::UiSystem>(*run->scene, run->window.get(), run->window->OutputSize());
  // A hidden page gets no frames and may be closed without one: SDL reports the page hidden
  // while the browser's event is handled, and the logs' buffered records and the game state go
  // into the storage right then.
  run->pause = std::make_unique<engine::PauseWatch>([] {
    plateful::DataFlush::BeforePause();
    PlatefulSync();
  });
  plateful::GameScene::Build();
  if (options.autoplay) {
    run->ui->drawEveryFrame = false;
    run->player = std::make_unique<plateful::Autoplayer>(*run->ui, *options.autoplay);
    run->player->onPlay = [](const plateful::Autoplayer::Play& play) {
      plateful::GameState::WaitUntilSaved();
      std::printf("%s\n", play.Line().c_str());
      std::fflush(stdout);
      // Each play's logs and state reach the browser's storage as soon as it is over.
      PlatefulSync();
    };
  }
  // The browser calls Frame once per animation frame from now on; main returns at once.
  emscripten_set_main_loop_arg(Frame, run, 0, 0);
  return 0;
}
