// Plateful's program: opens the game window, or runs offscreen with --headless.
#include <SDL.h>

#include <charconv>
#include <cstdio>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudio.h"
#include "engine/audio/SdlMixerAudio.h"
#include "engine/core/Clock.h"
#include "engine/core/FakeClock.h"
#include "engine/core/Scene.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Debug.h"
#include "engine/io/DiagnosticsRouting.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SdlWindowRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/ReferenceResolution.h"
#include "engine/ui/UiSystem.h"
#include "game/GameScene.h"
#include "game/autoplay/AutoplayFolder.h"
#include "game/autoplay/Autoplayer.h"
#include "game/core/GameControl.h"

namespace {

void PrintHelp() {
  std::puts(
      "Usage: plateful [options]\n"
      "  --help              show this text\n"
      "  --data-dir DIR      keep progress and logs in DIR instead of the per-user folder; without it\n"
      "                      --headless and --autoplay use a fresh temporary folder and print its path\n"
      "  --fullscreen        start in fullscreen\n"
      "  --headless          run offscreen, without a window (for servers and tools)\n"
      "  --frames N          with --headless: run N frames (default 1)\n"
      "  --screenshot FILE   with --headless: write frame N as a PNG to FILE\n"
      "  --autoplay GAME     the game plays GAME itself (a mini-game's class name, e.g. NameTheFood,\n"
      "                      or 'all': every game in menu order from a fresh data folder) and ends;\n"
      "                      one line per finished play on standard output; it marks its data folder\n"
      "                      (data/autoplay.json) and refuses a folder whose game state it did not make\n"
      "  --accuracy A        with --autoplay: the share of drops on the right zone, 0..1 (default 0.8);\n"
      "                      an item missed twice goes right next, so every play ends\n"
      "  --seed S            with --autoplay: seeds the game's shuffles and the autoplayer's choices");
}

std::optional<float> ParseShare(const char* text) {
  float value = 0;
  const char* end = text + std::strlen(text);
  auto [ptr, ec] = std::from_chars(text, end, value);
  if (ec != std::errc() || ptr != end || !(value >= 0 && value <= 1)) return std::nullopt;
  return value;
}

std::optional<uint64_t> ParseSeed(const char* text) {
  uint64_t value = 0;
  const char* end = text + std::strlen(text);
  auto [ptr, ec] = std::from_chars(text, end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<int> ParseCount(const char* text) {
  int value = 0;
  const char* end = text + std::strlen(text);
  auto [ptr, ec] = std::from_chars(text, end, value);
  if (ec != std::errc() || ptr != end || value < 1) return std::nullopt;
  return value;
}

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

int RunHeadless(int frames, const std::string& screenshot) {
  auto renderer = engine::OffscreenRenderer::Create(engine::kReferenceWidth, engine::kReferenceHeight);
  if (!renderer) {
    std::fprintf(stderr, "plateful: cannot make the offscreen renderer\n");
    return 1;
  }
  int status = 0;
  {
    engine::Scene scene;
    scene.SetFixedDeltaTime(1.0f / 60);
    scene.SetAudio(std::make_shared<engine::RecordingAudio>());
    engine::UiSystem ui(scene, renderer.get(), renderer->OutputSize());
    plateful::GameScene::Build();
    for (int i = 0; i < frames && !plateful::GameControl::quitRequested(); ++i) ui.RunFrame();
    if (!screenshot.empty() && !renderer->SavePng(screenshot)) {
      std::fprintf(stderr, "plateful: cannot write %s\n", screenshot.c_str());
      status = 1;
    }
  }
  return status;
}

// Runs frames until the autoplayer is done; 0 when it finished, 1 when it could not go on.
// `beforeFrame` handles the window's events and returns false when the window was closed.
template <class BeforeFrame>
int Autoplay(engine::UiSystem& ui, const plateful::AutoplayOptions& options, BeforeFrame beforeFrame) {
  plateful::GameScene::Build();
  plateful::Autoplayer player(ui, options);
  player.onPlay = [](const plateful::Autoplayer::Play& play) {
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
  if (player.state() == plateful::Autoplayer::State::Failed) {
    std::fprintf(stderr, "plateful: autoplay: %s\n", player.message().c_str());
    return 1;
  }
  if (player.state() == plateful::Autoplayer::State::Running) {
    std::fprintf(stderr, "plateful: autoplay: the game quit before the play ended\n");
    return 1;
  }
  if (!player.message().empty()) std::fprintf(stderr, "plateful: autoplay: %s\n", player.message().c_str());
  return 0;
}

int RunHeadlessAutoplay(const plateful::AutoplayOptions& options, const std::string& screenshot) {
  auto renderer = engine::OffscreenRenderer::Create(engine::kReferenceWidth, engine::kReferenceHeight);
  if (!renderer) {
    std::fprintf(stderr, "plateful: cannot make the offscreen renderer\n");
    return 1;
  }
  int status = 0;
  {
    // The logs' wall-clock stamps follow the played frames, starting now: a play of 30 s on the
    // frame clock spans 30 s of stamps however fast the frames run here.
    constexpr double kStep = 1.0 / 60;
    engine::FakeClock clock(engine::Clock::Get().WallMillis(), engine::Clock::Get().MonotonicSeconds());
    engine::Clock::Override useClock(clock);
    engine::Scene scene;
    scene.SetFixedDeltaTime(static_cast<float>(kStep));
    scene.SetAudio(std::make_shared<engine::RecordingAudio>());
    engine::UiSystem ui(scene, renderer.get(), renderer->OutputSize());
    ui.drawEveryFrame = false;  // nobody watches; --screenshot draws the last frame
    status = Autoplay(ui, options, [&clock] {
      clock.Advance(kStep);
      return true;
    });
    if (!screenshot.empty()) {
      ui.Render();
      if (!renderer->SavePng(screenshot)) {
        std::fprintf(stderr, "plateful: cannot write %s\n", screenshot.c_str());
        status = 1;
      }
    }
  }
  return status;
}

int RunWindow(bool fullscreen, const std::optional<plateful::AutoplayOptions>& autoplay) {
  // SDL falls back to drivers that show nothing (offscreen, dummy, KMS on a server console);
  // a player needs a desktop session.
  const bool desktop = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  if (!desktop) {
    std::fprintf(stderr, "plateful: no display found; run with --headless for offscreen use.\n");
    return 1;
  }
  engine::WindowSettings settings;
  settings.fullscreen = fullscreen;
  settings.vsync = true;  // frames follow the display's refresh rate
  auto window = engine::SdlWindowRenderer::Create(settings);
  if (!window) {
    std::fprintf(stderr, "plateful: no display found (%s); run with --headless for offscreen use.\n", SDL_GetError());
    return 1;
  }
  {
    engine::Scene scene;
    scene.UseRealTime();
    scene.SetAudio(std::make_shared<engine::SdlMixerAudio>());
    engine::UiSystem ui(scene, window.get(), window->OutputSize());
    if (autoplay) {
      return Autoplay(ui, *autoplay, [&ui] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
          if (e.type == SDL_QUIT) return false;
          ui.HandleSdlEvent(e);
        }
        return true;
      });
    }
    plateful::GameScene::Build();
    bool running = true;
    while (running && !plateful::GameControl::quitRequested()) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) running = false;
        ui.HandleSdlEvent(e);  // Escape reaches the game as the back key
      }
      ui.RunFrame();
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  bool fullscreen = false;
  int frames = 1;
  std::string screenshot;
  std::optional<plateful::AutoplayOptions> autoplay;
  std::optional<float> accuracy;
  std::optional<uint64_t> seed;
  bool dataDirGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      PrintHelp();
      return 0;
    } else if (arg == "--headless") {
      headless = true;
    } else if (arg == "--fullscreen") {
      fullscreen = true;
    } else if (arg == "--data-dir" && i + 1 < argc) {
      engine::DataFolder::SetRoot(argv[++i]);
      dataDirGiven = true;
    } else if (arg == "--frames" && i + 1 < argc) {
      std::optional<int> n = ParseCount(argv[++i]);
      if (!n) {
        std::fprintf(stderr, "plateful: --frames needs a whole number of at least 1, not '%s'\n", argv[i]);
        return 2;
      }
      frames = *n;
    } else if (arg == "--screenshot" && i + 1 < argc) {
      screenshot = argv[++i];
    } else if (arg == "--autoplay" && i + 1 < argc) {
      autoplay.emplace();
      autoplay->game = argv[++i];
    } else if (arg == "--accuracy" && i + 1 < argc) {
      accuracy = ParseShare(argv[++i]);
      if (!accuracy) {
        std::fprintf(stderr, "plateful: --accuracy needs a number from 0 to 1, not '%s'\n", argv[i]);
        return 2;
      }
    } else if (arg == "--seed" && i + 1 < argc) {
      seed = ParseSeed(argv[++i]);
      if (!seed) {
        std::fprintf(stderr, "plateful: --seed needs a whole number of at least 0, not '%s'\n", argv[i]);
        return 2;
      }
    } else {
      std::fprintf(stderr, "plateful: unknown option '%s' (try --help)\n", arg.c_str());
      return 2;
    }
  }
  if (!headless && (!screenshot.empty() || frames != 1)) {
    std::fprintf(stderr, "plateful: --frames and --screenshot need --headless\n");
    return 2;
  }
  if (!autoplay && (accuracy || seed)) {
    std::fprintf(stderr, "plateful: --accuracy and --seed need --autoplay\n");
    return 2;
  }
  if (autoplay) {
    if (frames != 1) {
      std::fprintf(stderr, "plateful: --autoplay runs until the play ends; leave out --frames\n");
      return 2;
    }
    const std::vector<std::string> games = plateful::GameControl::orderedMiniGameTypeNames();
    if (autoplay->game != plateful::AutoplayOptions::kAll &&
        std::find(games.begin(), games.end(), autoplay->game) == games.end()) {
      std::string known;
      for (const std::string& g : games) known += " " + g;
      std::fprintf(stderr, "plateful: --autoplay knows no game '%s'; the games are%s, or all\n",
                   autoplay->game.c_str(), known.c_str());
      return 2;
    }
    if (accuracy) autoplay->accuracy = *accuracy;
    autoplay->seed = seed.value_or(static_cast<uint64_t>(engine::Clock::Get().WallMillis()));
  }
  if ((autoplay || headless) && !dataDirGiven) {
    // A tool run never falls back to the per-user folder, where a child's progress lives.
    engine::Result<std::filesystem::path> fresh =
        plateful::AutoplayFolder::MakeFreshFolder(autoplay ? "autoplay" : "headless");
    if (!fresh) {
      std::fprintf(stderr, "plateful: %s; give a folder with --data-dir\n", fresh.message().c_str());
      return 1;
    }
    engine::DataFolder::SetRoot(fresh.value());
    std::fprintf(stderr, "plateful: data folder %s\n", engine::DataFolder::Root().c_str());
  }
  if (autoplay) {
    // Decided before the debug log opens, so a refused folder gets nothing written into it.
    if (std::optional<std::string> refusal = plateful::AutoplayFolder::Refusal(*autoplay)) {
      std::fprintf(stderr, "plateful: %s\n", refusal->c_str());
      return 2;
    }
  }
  engine::RouteDiagnosticsToDebugLog();
  engine::Debug::OpenLogFile();  // on failure the debug log stays on standard error
  engine::Resources::SetRoot(ResourceRoot());
  if (autoplay && !seed) {
    std::fprintf(stderr, "plateful: autoplay with --seed %llu\n", static_cast<unsigned long long>(autoplay->seed));
  }
  int status = 0;
  if (headless) {
    status = autoplay ? RunHeadlessAutoplay(*autoplay, screenshot) : RunHeadless(frames, screenshot);
  } else {
    status = RunWindow(fullscreen, autoplay);
  }
  // The templates go while the statics their components use are still there.
  engine::Resources::Reset();
  engine::Debug::CloseLogFile();
  return status;
}
