/* The speaker's state and the choice of backend. */
#define _POSIX_C_SOURCE 200809L
#include "speaker.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "speaker_backend.h"

#define LOWEST_TONE 19 /* the timer divisor of 18 Hz and below does not fit 16 bits */

/* Holds the last frequency asked for, even when no backend plays it. */
static unsigned current;
static const struct speaker_backend *backend;
/* Stays 1 when the choice ends in no backend, so a failed open is not tried again at each change. */
static int opened;

/* ---- log:FILE ---- */

static FILE *logFile;
static int logStarted;
static struct timespec logStart;

static void logChange(unsigned frequency) {
  struct timespec now;
  long ms;
  if (!logFile) return;
  clock_gettime(CLOCK_MONOTONIC, &now);
  if (!logStarted) {
    logStart = now;
    logStarted = 1;
  }
  /* The nanosecond part may be negative: from 5.9 s to 7.1 s gives 2000 - 800 = 1200 ms. */
  ms = (long)(now.tv_sec - logStart.tv_sec) * 1000 + (now.tv_nsec - logStart.tv_nsec) / 1000000;
  fprintf(logFile, "%ld %u\n", ms, frequency);
  fflush(logFile);
}

static void logClose(void) {
  if (logFile) fclose(logFile);
  logFile = NULL;
  logStarted = 0;
}

static const struct speaker_backend logBackend = {logChange, logClose};

static const struct speaker_backend *openLog(const char *path) {
  logFile = fopen(path, "w");
  if (!logFile) {
    fprintf(stderr, "QUIB_SOUND: cannot write the sound log %s\n", path);
    return NULL;
  }
  return &logBackend;
}

/* ---- choice ---- */

static void closeAtExit(void) { speaker_close(); }

static void openBackend(void) {
  const char *choice = getenv("QUIB_SOUND");
  static int exitHook;
  opened = 1;
  backend = NULL;
  /* The hook outlives speaker_close, so opening again must not register it twice. */
  if (!exitHook) {
    exitHook = 1;
    atexit(closeAtExit);
  }
  if (choice && strncmp(choice, "log:", 4) == 0) backend = openLog(choice + 4);
  else if (choice && strcmp(choice, "none") == 0) backend = NULL;
  else backend = speaker_sdl_open(); /* "sdl" or unset; none when no device opens */
}

static void change(unsigned frequency) {
  /* Stops before openBackend, so turning off a speaker that is already silent opens no device and
     logs no line. */
  if (frequency == current) return;
  current = frequency;
  if (!opened) openBackend();
  if (backend) backend->change(frequency);
}

void speaker_sound(unsigned frequency) {
  /* Returning here leaves a tone that is already on sounding at its old pitch. */
  if (frequency < LOWEST_TONE) return;
  change(frequency);
}

void speaker_nosound(void) { change(0); }

unsigned speaker_frequency(void) { return current; }

void speaker_close(void) {
  if (backend) {
    /* Sent straight to the backend: a log ends with an off line before its file closes. */
    if (current) backend->change(0);
    backend->close();
  }
  backend = NULL;
  opened = 0;
  current = 0;
}
