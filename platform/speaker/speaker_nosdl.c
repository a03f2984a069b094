/* Built without SDL: no audio device to open. */
#include <stddef.h>

#include "speaker_backend.h"

const struct speaker_backend *speaker_sdl_open(void) { return NULL; }
