#pragma once
// Keys by SDL key code, so any key SDL knows can be asked for; the names below are the
// ones the game uses.
#include <SDL_keycode.h>

namespace engine {

enum class KeyCode : int {
  None = SDLK_UNKNOWN,
  Escape = SDLK_ESCAPE,
  Back = SDLK_AC_BACK,
  Return = SDLK_RETURN,
  Space = SDLK_SPACE,
  Backspace = SDLK_BACKSPACE,
  Tab = SDLK_TAB,
  LeftArrow = SDLK_LEFT,
  RightArrow = SDLK_RIGHT,
  UpArrow = SDLK_UP,
  DownArrow = SDLK_DOWN,
  A = SDLK_a,
  D = SDLK_d,
  F = SDLK_f,
  J = SDLK_j,
  K = SDLK_k,
  L = SDLK_l,
  P = SDLK_p,
  S = SDLK_s,
  BackQuote = SDLK_BACKQUOTE,
  F1 = SDLK_F1,
  F12 = SDLK_F12,
};

}  // namespace engine
