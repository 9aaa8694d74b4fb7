// Plateful's program: opens the game window, or runs offscreen with --headless.
#include <SDL.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/RecordingAudio.h"
#include "engine/audio/SdlMixerAudio.h"
#include "engine/core/Scene.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Debug.h"
#include "engine/io/DiagnosticsRouting.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SdlWindowRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiSystem.h"
#include "game/GameScene.h"
#include "game/core/GameControl.h"

namespace {

void PrintHelp() {
  std::puts(
      "Usage: plateful [options]\n"
      "  --help              show this text\n"
      "  --data-dir DIR      keep progress and logs in DIR instead of the per-user folder\n"
      "  --fullscreen        start in fullscreen\n"
      "  --headless          run offscreen, without a window (for servers and tools)\n"
      "  --frames N          with --headless: run N frames (default 1)\n"
      "  --screenshot FILE   with --headless: write frame N as a PNG to FILE");
}

std::optional<int> ParseCount(const char* text) {
  int value = 0;
  const char* end = text + std::strlen(text);
  auto [ptr, ec] = std::from_chars(text, end, value);
  if (ec != std::errc() || ptr != end || value < 1) return std::nullopt;
  return value;
}

// The resource folder beside the program when there is one (an installed copy), else the
// build's.
std::filesystem::path ResourceRoot() {
  if (char* base = SDL_GetBasePath()) {
    std::filesystem::path beside = std::filesystem::path(base) / "Resources";
    SDL_free(base);
    std::error_code ec;
    if (std::filesystem::is_directory(beside, ec)) return beside;
  }
  return PLATEFUL_RESOURCES_DIR;
}

int RunHeadless(int frames, const std::string& screenshot) {
  auto renderer = engine::OffscreenRenderer::Create(1920, 1080);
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

int RunWindow(bool fullscreen) {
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
    } else if (arg == "--frames" && i + 1 < argc) {
      std::optional<int> n = ParseCount(argv[++i]);
      if (!n) {
        std::fprintf(stderr, "plateful: --frames needs a whole number of at least 1, not '%s'\n", argv[i]);
        return 2;
      }
      frames = *n;
    } else if (arg == "--screenshot" && i + 1 < argc) {
      screenshot = argv[++i];
    } else {
      std::fprintf(stderr, "plateful: unknown option '%s' (try --help)\n", arg.c_str());
      return 2;
    }
  }
  if (!headless && (!screenshot.empty() || frames != 1)) {
    std::fprintf(stderr, "plateful: --frames and --screenshot need --headless\n");
    return 2;
  }
  engine::RouteDiagnosticsToDebugLog();
  engine::Debug::OpenLogFile();  // on failure the debug log stays on standard error
  engine::Resources::SetRoot(ResourceRoot());
  const int status = headless ? RunHeadless(frames, screenshot) : RunWindow(fullscreen);
  // The templates go while the statics their components use are still there.
  engine::Resources::Reset();
  engine::Debug::CloseLogFile();
  return status;
}
