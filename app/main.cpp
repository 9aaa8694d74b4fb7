// Plateful's program: opens the game window, or runs offscreen with --headless. Until the game's
// screens exist it shows the engine's demo scene (the widget gallery).
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/audio/RecordingAudio.h"
#include "engine/audio/SdlMixerAudio.h"
#include "engine/core/Scene.h"
#include "engine/harness/WidgetGallery.h"
#include "engine/input/Input.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Debug.h"
#include "engine/io/DiagnosticsRouting.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SdlWindowRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiSystem.h"

namespace {

void PrintHelp() {
  std::puts(
      "Usage: plateful [options]\n"
      "Shows the engine demo scene (a gallery of the interface widgets); the game's own screens\n"
      "are not built yet.\n"
      "  --help               show this text\n"
      "  --data-dir DIR       keep progress and logs in DIR instead of the per-user folder\n"
      "  --fullscreen         start in fullscreen\n"
      "  --headless           run offscreen, without a window (for servers and tools)\n"
      "  --frames N           with --headless: run N frames of 1/60 s (default 1)\n"
      "  --screenshot FILE    with --headless: write the last frame to FILE as PNG\n"
      "  --size WxH           with --headless: the offscreen size (default 1920x1080)\n"
      "Escape (the back key) closes the demo.");
}

bool ParseInt(const char* text, int& out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (!end || *end != '\0' || v < 1 || v > 1000000) return false;
  out = static_cast<int>(v);
  return true;
}

bool ParseSize(const std::string& text, int& w, int& h) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  return ParseInt(text.substr(0, x).c_str(), w) && ParseInt(text.substr(x + 1).c_str(), h) && w <= 8192 &&
         h <= 8192;
}

int RunHeadless(int frames, const std::string& screenshot, int width, int height) {
  auto renderer = engine::OffscreenRenderer::Create(width, height);
  if (!renderer) {
    std::fprintf(stderr, "plateful: cannot make an offscreen renderer of %dx%d\n", width, height);
    return 1;
  }
  engine::Scene scene;
  scene.SetFixedDeltaTime(1.0f / 60);
  scene.SetAudio(std::make_shared<engine::RecordingAudio>());
  engine::UiSystem ui(scene, renderer.get());
  engine::WidgetGallery::Build();
  for (int i = 0; i < frames; ++i) ui.RunFrame();
  if (!screenshot.empty()) {
    if (!renderer->SavePng(screenshot)) {
      std::fprintf(stderr, "plateful: cannot write %s\n", screenshot.c_str());
      return 1;
    }
    std::printf("plateful: wrote %s (%dx%d, %d frames)\n", screenshot.c_str(), width, height, frames);
  }
  return 0;
}

int RunWindow(bool fullscreen) {
  engine::WindowSettings settings;
  settings.width = 1280;
  settings.height = 720;
  settings.fullscreen = fullscreen;
  settings.vsync = true;  // presents at the display's rate
  auto window = engine::SdlWindowRenderer::Create(settings);
  if (!window) {
    std::fprintf(stderr, "plateful: cannot open a window; run with --headless for offscreen use.\n");
    return 1;
  }
  engine::Scene scene;
  scene.UseRealTime();
  scene.SetAudio(std::make_shared<engine::SdlMixerAudio>());
  engine::UiSystem ui(scene, window.get());
  engine::WidgetGallery::Build();
  bool running = true;
  bool textInput = false;
  SDL_StopTextInput();
  while (running) {
    // Mouse events come in window coordinates; the interface works in drawable pixels.
    const engine::Vector2 pixels = window->OutputSize(), units = window->WindowSize();
    ui.events().SetScreenSize(pixels, {units.x > 0 ? pixels.x / units.x : 1, units.y > 0 ? pixels.y / units.y : 1});
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) running = false;
      ui.HandleSdlEvent(e);
    }
    ui.RunFrame();
    if (engine::Input::GetKeyDown(engine::Key::Escape) && !ui.events().currentSelected()) running = false;
    if (ui.events().wantsTextInput() != textInput) {
      textInput = !textInput;
      if (textInput) {
        SDL_StartTextInput();
      } else {
        SDL_StopTextInput();
      }
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  bool fullscreen = false;
  int frames = 1, width = 1920, height = 1080;
  std::string screenshot;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      PrintHelp();
      return 0;
    } else if (arg == "--headless") {
      headless = true;
    } else if (arg == "--fullscreen") {
      fullscreen = true;
    } else if (arg == "--data-dir" && hasValue) {
      engine::DataFolder::SetRoot(argv[++i]);
    } else if (arg == "--frames" && hasValue) {
      if (!ParseInt(argv[++i], frames)) {
        std::fprintf(stderr, "plateful: --frames needs a whole number from 1 to 1000000\n");
        return 2;
      }
    } else if (arg == "--screenshot" && hasValue) {
      screenshot = argv[++i];
    } else if (arg == "--size" && hasValue) {
      if (!ParseSize(argv[++i], width, height)) {
        std::fprintf(stderr, "plateful: --size needs WIDTHxHEIGHT, e.g. 1920x1080\n");
        return 2;
      }
    } else {
      std::fprintf(stderr, "plateful: unknown option '%s' (try --help)\n", arg.c_str());
      return 2;
    }
  }
  engine::RouteDiagnosticsToDebugLog();
  engine::Debug::OpenLogFile();  // on failure the debug log stays on standard error
#ifdef PLATEFUL_RESOURCES_DIR
  engine::Resources::SetRoot(PLATEFUL_RESOURCES_DIR);
#endif
  int status = 0;
  if (headless) {
    status = RunHeadless(frames, screenshot, width, height);
  } else {
    // SDL falls back to drivers that show nothing (offscreen, dummy, KMS on a server console);
    // a player needs a desktop session.
    const bool desktop = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (!desktop) {
      std::fprintf(stderr, "plateful: no display found; run with --headless for offscreen use.\n");
      status = 1;
    } else {
      status = RunWindow(fullscreen);
    }
  }
  engine::Debug::CloseLogFile();
  return status;
}
