/* A shared library loaded when it is first wanted, not when the program starts. SDL2 linked in
   brought some fifty libraries (X11, Wayland, PulseAudio ...) into every start, and libpng two
   more, though most runs never open a window, play a tone or write a picture.

   A user includes the library's own header, lists the functions it calls and gets a pointer
   rt_<name> for each, and a loader that answers 1 once all of them are there:

     #include <SDL.h>
     #define SDL_FUNCTIONS(X) X(SDL_InitSubSystem) X(SDL_QuitSubSystem)
     RUNTIME_LIBRARY(sdl_load, "libSDL2-2.0.so.0", SDL_FUNCTIONS)
     ...
     if (!sdl_load()) return 0;      (before the first call)
     rt_SDL_InitSubSystem(SDL_INIT_VIDEO);
*/
#ifndef QUIB_RUNTIME_LIBRARY_H
#define QUIB_RUNTIME_LIBRARY_H
#include <dlfcn.h>

#define RUNTIME_POINTER(name) static __typeof__(name) *rt_##name;
#define RUNTIME_RESOLVE(name) \
  if (!(*(void **)&rt_##name = dlsym(library, #name))) return 0;

#define RUNTIME_LIBRARY(loader, soname, FUNCTIONS)                \
  FUNCTIONS(RUNTIME_POINTER)                                      \
  static int loader(void) {                                       \
    static int loaded;                                            \
    void *library;                                                \
    if (loaded) return 1;                                         \
    library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);              \
    if (!library) return 0;                                       \
    FUNCTIONS(RUNTIME_RESOLVE)                                    \
    loaded = 1;                                                   \
    return 1;                                                     \
  }
#endif
