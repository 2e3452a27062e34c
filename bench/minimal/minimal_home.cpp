// The yardstick for start-up: the least a program needs to show the title screen's first
// frame on the game's headless target: SDL with a software surface, SDL_ttf for one line,
// SDL_image for the pictures that frame shows, and the frame written as PNG (as the game's
// run does). Usage: FONT [OUT.png [PICTURE...]].
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FONT [OUT.png [PICTURE...]]\n", argv[0]);
    return 2;
  }
  if (SDL_Init(0) != 0 || TTF_Init() != 0) return 1;
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  TTF_Font* font = TTF_OpenFont(argv[1], 32);
  if (!renderer || !font) return 1;
  SDL_SetRenderDrawColor(renderer, 20, 20, 40, 255);
  SDL_RenderClear(renderer);
  for (int i = 3; i < argc; ++i) {
    SDL_Surface* picture = IMG_Load(argv[i]);
    if (!picture) return 1;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, picture);
    SDL_Rect where{(i * 37) % 300, (i * 91) % 700, picture->w / 2, picture->h / 2};
    SDL_RenderCopy(renderer, t, nullptr, &where);
    SDL_DestroyTexture(t);
    SDL_FreeSurface(picture);
  }
  SDL_Surface* line =
      TTF_RenderUTF8_Blended(font, "Vui l\xc3\xb2ng ch\xe1\xbb\x9d", {255, 255, 255, 255});
  SDL_Texture* texture = line ? SDL_CreateTextureFromSurface(renderer, line) : nullptr;
  if (!texture) return 1;
  SDL_Rect where{40, 460, line->w, line->h};
  SDL_RenderCopy(renderer, texture, nullptr, &where);
  SDL_RenderPresent(renderer);
  if (argc > 2 && IMG_SavePNG(target, argv[2]) != 0) return 1;
  SDL_DestroyTexture(texture);
  SDL_FreeSurface(line);
  TTF_CloseFont(font);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  TTF_Quit();
  SDL_Quit();
  return 0;
}
