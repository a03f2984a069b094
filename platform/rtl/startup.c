/* The start-up part of DOS-style programs: before main runs, standard output and standard error
   are made to show GB2312 text as UTF-8, and standard input to give typed UTF-8 as GB2312 bytes,
   as the resident Chinese character system did for DOS programs. */
#define _GNU_SOURCE
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "gbconv.h"
#include "rtl_console.h"

struct outStream {
  int fd;
  struct gb_out gb;
};

struct inStream {
  struct utf_in utf;
  unsigned char pending[8]; /* converted bytes that did not fit the caller's buffer */
  size_t pendingLen;
};

static struct outStream outState = {STDOUT_FILENO, {0, 0}};
static struct outStream errState = {STDERR_FILENO, {0, 0}};
static struct inStream inState;

/* A byte of the caller, its partner, and the blank of a narrow character make at most 8 bytes. */
static int writeAll(int fd, const char *p, size_t n) {
  while (n > 0) {
    ssize_t w = write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    p += w;
    n -= (size_t)w;
  }
  return 0;
}

static ssize_t writeConverted(void *cookie, const char *buf, size_t size) {
  struct outStream *s = (struct outStream *)cookie;
  char out[1024 + GB_OUT_MAX];
  size_t i, n = 0;
  for (i = 0; i < size; ++i) {
    n += gb_out_feed(&s->gb, (unsigned char)buf[i], out + n);
    if (n >= 1024) {
      if (writeAll(s->fd, out, n) != 0) return -1;
      n = 0;
    }
  }
  if (n && writeAll(s->fd, out, n) != 0) return -1;
  if (size) rtl_console_stream_wrote();
  return (ssize_t)size;
}

static ssize_t readConverted(void *cookie, char *buf, size_t size) {
  struct inStream *s = (struct inStream *)cookie;
  size_t given = 0;
  fflush(stdout); /* a prompt without a line end shows before the wait */
  fflush(stderr);
  rtl_console_cooked();
  while (given == 0) {
    unsigned char raw[512];
    ssize_t got;
    size_t i, want;
    while (s->pendingLen && given < size) {
      buf[given++] = (char)s->pending[0];
      memmove(s->pending, s->pending + 1, --s->pendingLen);
    }
    if (given) break;
    want = size < sizeof raw ? size : sizeof raw;
    got = read(STDIN_FILENO, raw, want);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return got;
    for (i = 0; i < (size_t)got; ++i) {
      unsigned char tmp[4];
      size_t n = utf_in_feed(&s->utf, raw[i], tmp), k;
      for (k = 0; k < n; ++k) {
        if (given < size) buf[given++] = (char)tmp[k];
        else if (s->pendingLen < sizeof s->pending) s->pending[s->pendingLen++] = tmp[k];
      }
    }
  }
  return (ssize_t)given;
}

/* A lead byte still held at the end shows as '?', as a byte that pairs with nothing. */
static void releaseHeld(void) {
  char tmp[GB_OUT_MAX];
  size_t n;
  fflush(stdout);
  fflush(stderr);
  n = gb_out_flush(&outState.gb, tmp);
  if (n) writeAll(STDOUT_FILENO, tmp, n);
  n = gb_out_flush(&errState.gb, tmp);
  if (n) writeAll(STDERR_FILENO, tmp, n);
}

static FILE *converting(struct outStream *s) {
  cookie_io_functions_t io = {NULL, writeConverted, NULL, NULL};
  return fopencookie(s, "w", io);
}

/* A marker that a linker option can ask for, so the start-up part is always linked. */
int rtl_startup_linked = 1;

__attribute__((constructor)) static void startUp(void) {
  cookie_io_functions_t inIo = {readConverted, NULL, NULL, NULL};
  FILE *out = converting(&outState), *err = converting(&errState), *in = fopencookie(&inState, "r", inIo);
  if (out) {
    setvbuf(out, NULL, isatty(STDOUT_FILENO) ? _IOLBF : _IOFBF, BUFSIZ);
    stdout = out;
  }
  if (err) {
    setvbuf(err, NULL, _IONBF, 0);
    stderr = err;
  }
  if (in) {
    setvbuf(in, NULL, isatty(STDIN_FILENO) ? _IOLBF : _IOFBF, BUFSIZ);
    stdin = in;
  }
  atexit(releaseHeld);
}
