// Plateful's program: opens the game window, or runs offscreen with --headless.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/io/DataFolder.h"
#include "engine/io/Debug.h"
#include "engine/io/DiagnosticsRouting.h"

namespace {

void PrintHelp() {
  std::puts(
      "Usage: plateful [options]\n"
      "  --help            show this text\n"
      "  --data-dir DIR    keep progress and logs in DIR instead of the per-user folder\n"
      "  --headless        run offscreen, without a window (for servers and tools)\n"
      "  --fullscreen      start in fullscreen");
}

}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  bool fullscreen = false;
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
    } else {
      std::fprintf(stderr, "plateful: unknown option '%s' (try --help)\n", arg.c_str());
      return 2;
    }
  }
  engine::RouteDiagnosticsToDebugLog();
  engine::Debug::OpenLogFile();  // on failure the debug log stays on standard error
  if (headless) {
    engine::Debug::CloseLogFile();
    return 0;
  }
  // SDL falls back to drivers that show nothing (offscreen, dummy, KMS on a server console);
  // a player needs a desktop session.
  const bool desktop = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  if (!desktop) {
    std::fprintf(stderr, "plateful: no display found; run with --headless for offscreen use.\n");
    return 1;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "plateful: no display found (%s); run with --headless for offscreen use.\n",
                 SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Plateful", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        1280, 720,
                                        SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
  if (!window) {
    std::fprintf(stderr, "plateful: cannot open a window (%s); run with --headless for offscreen use.\n",
                 SDL_GetError());
    SDL_Quit();
    return 1;
  }
  bool running = true;
  while (running) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) running = false;
      if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) running = false;
    }
    SDL_Delay(16);
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  engine::Debug::CloseLogFile();
  return 0;
}
