/* What a speaker backend does: it hears every change of the frequency (0 for off). */
#ifndef QUIB_SPEAKER_BACKEND_H
#define QUIB_SPEAKER_BACKEND_H

struct speaker_backend {
  void (*change)(unsigned frequency);
  void (*close)(void);
};

/* The square-wave backend; NULL when no audio device opens (or SDL was not built in). */
const struct speaker_backend *speaker_sdl_open(void);

#endif
