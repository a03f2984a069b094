// Shared by the graphics benchmarks: a throwaway drive with the driver file, graphics mode
// without a presenter, keys that are always there, a clock.
#pragma once
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include "dos/dos_path.h"
#include "graphics.h"

static char benchDir[4096];

static int benchDrive(void) {
  const char* base = getenv("TMPDIR");
  char path[4200];
  FILE* f;
  snprintf(benchDir, sizeof benchDir, "%s/quibbenchXXXXXX", base && *base ? base : "/tmp");
  if (!mkdtemp(benchDir)) return -1;
  snprintf(path, sizeof path, "%s/EGAVGA.BGI", benchDir);
  f = fopen(path, "wb");
  if (!f) return -1;
  fputs("QUIB BGI driver\n", f);
  fclose(f);
  setenv("QUIB_VIDEO", "none", 1);
  return 0;
}

static void benchDriveRemove(const char* extra) {
  char path[4200];
  snprintf(path, sizeof path, "%s/EGAVGA.BGI", benchDir);
  remove(path);
  if (extra) remove(extra);
  rmdir(benchDir);
}

static double benchNow(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

/* The run-time library's keyboard and wait: the benchmarks never wait. */
int rtl_getch(void) { return 13; }
int kbhit(void) { return 0; }
void delay(unsigned ms) { (void)ms; }
