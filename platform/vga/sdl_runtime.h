/* SDL2 loaded when a window or the sound card is first wanted, not when the program starts:
   linked in, it brings some fifty libraries (X11, Wayland, PulseAudio ...) whose loading took
   most of the start-up time of every program, also of those that never open a window.

   A user lists the functions it calls and gets a pointer sdl_<name> for each SDL_<name>:

     #define SDL_FUNCTIONS(X) X(InitSubSystem) X(QuitSubSystem)
     #include "vga/sdl_runtime.h"
     ...
     if (!sdl_load()) return 0;      (before the first call)
     sdl_InitSubSystem(SDL_INIT_VIDEO);
*/
#ifndef QUIB_SDL_RUNTIME_H
#define QUIB_SDL_RUNTIME_H
#include <SDL.h>
#include <dlfcn.h>

#define SDL_RUNTIME_POINTER(name) static __typeof__(SDL_##name) *sdl_##name;
SDL_FUNCTIONS(SDL_RUNTIME_POINTER)

#define SDL_RUNTIME_RESOLVE(name) \
  if (!(*(void **)&sdl_##name = dlsym(library, "SDL_" #name))) return 0;

/* 1 once every listed function is there; 0 when the library or one of them is missing. */
static int sdl_load(void) {
  static int loaded;
  void *library;
  if (loaded) return 1;
  library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!library) return 0;
  SDL_FUNCTIONS(SDL_RUNTIME_RESOLVE)
  loaded = 1;
  return 1;
}
#endif
