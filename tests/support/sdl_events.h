// What the learner does to an SDL window, as the events SDL queues for it (with SDL's dummy
// video driver in tests).
#pragma once
#include <SDL.h>

// A key pressed in the window.
inline void pushSdlKey(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
}

// One click on the close button: the window's close request, then the quit that SDL adds for
// the last window.
inline void pushSdlWindowClose() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&e);
  SDL_Event q{};
  q.type = SDL_QUIT;
  SDL_PushEvent(&q);
}
