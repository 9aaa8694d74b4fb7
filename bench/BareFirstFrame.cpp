// The launch measure's baseline: a bare SDL program that makes the same offscreen software
// renderer (1920 × 1080), decodes the PNG files it is given, draws each once, presents and
// prints "first-frame". Nothing of the game is linked in.
//   plateful_bare_first_frame [PNG...]

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>

int main(int argc, char** argv) {
  constexpr int kWidth = 1920, kHeight = 1080;
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "no software renderer: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
  SDL_RenderClear(renderer);
  int drawn = 0;
  for (int i = 1; i < argc; ++i) {
    SDL_Surface* picture = IMG_Load(argv[i]);
    SDL_Texture* texture = picture ? SDL_CreateTextureFromSurface(renderer, picture) : nullptr;
    if (!texture) {
      std::fprintf(stderr, "cannot show %s: %s\n", argv[i], SDL_GetError());
      return 1;
    }
    const SDL_Rect place{(i * 97) % (kWidth - 256), (i * 53) % (kHeight - 256), 256, 256};
    SDL_RenderCopy(renderer, texture, nullptr, &place);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(picture);
    ++drawn;
  }
  SDL_RenderPresent(renderer);
  SDL_RenderFlush(renderer);
  std::printf("first-frame\n");
  std::fflush(stdout);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  return drawn == argc - 1 ? 0 : 1;
}
