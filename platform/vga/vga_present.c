/* Showing the frame. QUIB_VIDEO chooses: "sdl" a window, "png:FILE" a picture file written
   whenever the frame is presented, "none". Unset, the window is used when a display opens. */
#define _POSIX_C_SOURCE 200809L
#include "vga.h"
#include "vga_internal.h"

#include <png.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "runtime_library.h"

/* The libpng calls made here, loaded when the first picture is written. */
#define PNG_FUNCTIONS(X) X(png_create_write_struct) X(png_create_info_struct) \
  X(png_set_longjmp_fn) X(png_destroy_write_struct) X(png_init_io) \
  X(png_set_compression_level) X(png_set_IHDR) X(png_write_info) X(png_write_row) \
  X(png_write_end)
RUNTIME_LIBRARY(png_load, "libpng16.so.16", PNG_FUNCTIONS)

/* Provided by the run-time library: keys from the window reach getch/kbhit, and its waits call
   our poll. Weak so that the adapter also links into programs without it (tests, tools). */
extern void rtl_set_poll_hook(void (*hook)(void)) __attribute__((weak));

enum { SHOW_NONE, SHOW_WINDOW, SHOW_PNG };

int vga_frame_changed;
void (*vga_key_handler)(unsigned short biosKey);
void (*vga_close_handler)(void);
static int presenter = -1; /* -1: not chosen yet */
static char pngPath[4096];
static double lastShown;
static int pngFailureTold;

static double nowSeconds(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static int displayAvailable(void) {
  const char* x = getenv("DISPLAY");
  const char* w = getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

static int chooseWindow(int asked) {
#ifdef QUIB_VGA_HAVE_SDL
  if (vga_sdl_open()) return SHOW_WINDOW;
  if (asked) fprintf(stderr, "QUIB_VIDEO=sdl: the window could not be opened; no picture is shown\n");
#else
  if (asked) fprintf(stderr, "QUIB_VIDEO=sdl: built without SDL2; no picture is shown\n");
#endif
  return SHOW_NONE;
}

void vga_presenter_open(void) {
  const char* v;
  if (presenter >= 0) return;
  v = getenv("QUIB_VIDEO");
  if (!v || !*v) {
    presenter = displayAvailable() ? chooseWindow(0) : SHOW_NONE;
  } else if (strcmp(v, "sdl") == 0) {
    presenter = chooseWindow(1);
  } else if (strncmp(v, "png:", 4) == 0 && v[4]) {
    if (strlen(v + 4) >= sizeof pngPath - 8) {
      fprintf(stderr, "QUIB_VIDEO: the picture path is too long; no picture is written\n");
      presenter = SHOW_NONE;
    } else {
      strcpy(pngPath, v + 4);
      presenter = SHOW_PNG;
    }
  } else if (strcmp(v, "none") == 0) {
    presenter = SHOW_NONE;
  } else {
    fprintf(stderr, "QUIB_VIDEO=%s is not known (sdl, png:FILE or none); no picture is shown\n", v);
    presenter = SHOW_NONE;
  }
  lastShown = 0;
  pngFailureTold = 0;
  if (presenter != SHOW_NONE && rtl_set_poll_hook) rtl_set_poll_hook(vga_poll);
}

static void show(void) {
  if (presenter == SHOW_WINDOW) {
#ifdef QUIB_VGA_HAVE_SDL
    vga_sdl_show();
#endif
  } else if (presenter == SHOW_PNG) {
    if (vga_png_write(pngPath) != 0 && !pngFailureTold) {
      fprintf(stderr, "%s: the picture could not be written\n", pngPath);
      pngFailureTold = 1; /* once per graphics mode, not at every frame */
    }
  }
  vga_frame_changed = 0;
  lastShown = nowSeconds();
}

void vga_present(void) {
  if (presenter < 0) vga_presenter_open();
  if (presenter == SHOW_NONE) return;
  show();
#ifdef QUIB_VGA_HAVE_SDL
  if (presenter == SHOW_WINDOW) vga_sdl_events();
#endif
}

/* A window frame at most 60 times a second; a picture file at most 5 times a second, since
   writing one costs a few milliseconds. vga_present always shows. */
static void showIfDue(void) {
  double gap = presenter == SHOW_WINDOW ? 1.0 / 60.0 : 0.2;
  if (vga_frame_changed && nowSeconds() - lastShown >= gap) show();
}

void vga_presenter_tick(void) {
  if (presenter <= SHOW_NONE) return;
  showIfDue();
#ifdef QUIB_VGA_HAVE_SDL
  if (presenter == SHOW_WINDOW) vga_sdl_events();
#endif
}

void vga_poll(void) { vga_presenter_tick(); }

void vga_set_window_handlers(void (*onKey)(unsigned short biosKey), void (*onClose)(void)) {
  vga_key_handler = onKey;
  vga_close_handler = onClose;
}

void vga_window_hide(void) {
#ifdef QUIB_VGA_HAVE_SDL
  if (presenter == SHOW_WINDOW) vga_sdl_hide();
#endif
}

int vga_window_visible(void) {
#ifdef QUIB_VGA_HAVE_SDL
  if (presenter == SHOW_WINDOW) return vga_sdl_visible();
#endif
  return 0;
}

void vga_presenter_close(void) {
#ifdef QUIB_VGA_HAVE_SDL
  if (presenter == SHOW_WINDOW) vga_sdl_close();
#endif
  if (presenter != SHOW_NONE && presenter >= 0 && rtl_set_poll_hook) rtl_set_poll_hook(NULL);
  presenter = -1;
}

/* ---- PNG ---- */

int vga_png_write(const char* path) {
  static unsigned long frame[VGA_WIDTH * VGA_HEIGHT];
  static unsigned char row[VGA_WIDTH * 3];
  char tmp[4200];
  FILE* f;
  png_structp png;
  png_infop info;
  int x, y;

  if (!png_load()) return -1;
  /* Written beside the target and renamed, so a reader never sees half a picture. */
  snprintf(tmp, sizeof tmp, "%s.part", path);
  f = fopen(tmp, "wb");
  if (!f) return -1;
  png = rt_png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
  info = png ? rt_png_create_info_struct(png) : NULL;
  if (!png || !info || setjmp(*rt_png_set_longjmp_fn(png, longjmp, sizeof(jmp_buf)))) {
    rt_png_destroy_write_struct(&png, &info);
    fclose(f);
    remove(tmp);
    return -1;
  }
  rt_png_init_io(png, f);
  rt_png_set_compression_level(png, 1);
  rt_png_set_IHDR(png, info, VGA_WIDTH, VGA_HEIGHT, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  rt_png_write_info(png, info);
  vga_frame_rgb(frame);
  for (y = 0; y < VGA_HEIGHT; y++) {
    for (x = 0; x < VGA_WIDTH; x++) {
      unsigned long c = frame[y * VGA_WIDTH + x];
      row[x * 3] = (unsigned char)(c >> 16);
      row[x * 3 + 1] = (unsigned char)(c >> 8);
      row[x * 3 + 2] = (unsigned char)c;
    }
    rt_png_write_row(png, row);
  }
  rt_png_write_end(png, info);
  rt_png_destroy_write_struct(&png, &info);
  if (fclose(f) != 0 || rename(tmp, path) != 0) {
    remove(tmp);
    return -1;
  }
  return 0;
}
