/* The square wave of the speaker through the SDL audio device. The audio thread reads the
   frequency from an atomic and keeps its phase, so a pitch change is heard without a click. */
/* The SDL calls made here, loaded when first needed. */
#include <SDL.h>
#include "vga/runtime_library.h"
#define SDL_FUNCTIONS(X) X(SDL_AtomicGet) X(SDL_AtomicSet) X(SDL_CloseAudioDevice) \
  X(SDL_InitSubSystem) X(SDL_OpenAudioDevice) X(SDL_PauseAudioDevice) X(SDL_QuitSubSystem)
RUNTIME_LIBRARY(sdl_load, "libSDL2-2.0.so.0", SDL_FUNCTIONS)
#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include "speaker_backend.h"

#define RATE 44100
#define LEVEL 3000

static SDL_AudioDeviceID device;
static SDL_atomic_t frequency;
static double phase;

static void fill(void *userdata, Uint8 *stream, int len) {
  Sint16 *out = (Sint16 *)stream;
  int n = len / (int)sizeof(Sint16), i;
  int f = rt_SDL_AtomicGet(&frequency);
  (void)userdata;
  for (i = 0; i < n; ++i) {
    if (f <= 0) {
      out[i] = 0;
      continue;
    }
    phase += (double)f / RATE;
    if (phase >= 1.0) phase -= (double)(int)phase;
    out[i] = phase < 0.5 ? LEVEL : -LEVEL;
  }
}

static void sdlChange(unsigned f) { rt_SDL_AtomicSet(&frequency, (int)f); }

static void sdlClose(void) {
  if (device) rt_SDL_CloseAudioDevice(device);
  device = 0;
  rt_SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

static const struct speaker_backend sdlBackend = {sdlChange, sdlClose};

/* The sound libraries below SDL report a missing device on standard error, which would land on
   a full-screen display; their talk goes to /dev/null while the device is looked for. */
static int quietStderr(void) {
  int saved = dup(STDERR_FILENO), null = open("/dev/null", O_WRONLY);
  if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
  if (null >= 0) close(null);
  return saved;
}

static void restoreStderr(int saved) {
  if (saved < 0) return;
  dup2(saved, STDERR_FILENO);
  close(saved);
}

static const struct speaker_backend *openDevice(void) {
  SDL_AudioSpec want, have;
  if (!sdl_load()) return NULL;
  if (rt_SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return NULL;
  memset(&want, 0, sizeof want);
  want.freq = RATE;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = fill;
  device = rt_SDL_OpenAudioDevice(NULL, 0, &want, &have, 0);
  if (device == 0) {
    rt_SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return NULL;
  }
  rt_SDL_AtomicSet(&frequency, 0);
  rt_SDL_PauseAudioDevice(device, 0);
  return &sdlBackend;
}

const struct speaker_backend *speaker_sdl_open(void) {
  int saved = quietStderr();
  const struct speaker_backend *b = openDevice();
  restoreStderr(saved);
  return b;
}
