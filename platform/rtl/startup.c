/* The start-up part of DOS-style programs: before main runs, standard output and standard error
   are made to show GB2312 text as UTF-8, and standard input to give typed UTF-8 as GB2312 bytes,
   as the resident Chinese character system did for DOS programs. */
#define _GNU_SOURCE
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "gbconv.h"
#include "rtl_console.h"

struct outStream {
  int fd;
  struct gb_out gb;
  int follows; /* reaches the terminal that the console writes to: the console's cursor follows */
};

struct inStream {
  struct utf_in utf;
  unsigned char pending[8]; /* converted bytes that did not fit the caller's buffer */
  size_t pendingLen;
};

static struct outStream outState = {STDOUT_FILENO, {0, 0}, 0};
static struct outStream errState = {STDERR_FILENO, {0, 0}, 0};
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

static size_t lineEnd(char *dst) {
  dst[0] = '\r';
  dst[1] = '\n';
  return 2;
}

/* One byte converted as gb_out_feed converts it, with the console's cursor told of each
   character and the line ends it asks for around it. At most 2 * GB_OUT_MAX + 4 bytes. */
static size_t feedFollowed(struct outStream *s, unsigned char b, char *dst) {
  size_t n = 0;
  int breaks;
  if (s->gb.held && gb_is_trail(b)) { /* the pair is complete */
    breaks = rtl_console_stream_char(s->gb.lead, b);
    if (breaks & RTL_BREAK_BEFORE) n += lineEnd(dst);
    n += gb_out_feed(&s->gb, b, dst + n);
  } else {
    if (s->gb.held) { /* the held byte pairs with nothing: its '?' takes a cell of its own */
      breaks = rtl_console_stream_char(s->gb.lead, 0);
      n += gb_out_flush(&s->gb, dst);
      if (breaks & RTL_BREAK_AFTER) n += lineEnd(dst + n);
    }
    if (gb_is_lead(b)) return n + gb_out_feed(&s->gb, b, dst + n); /* held for its partner */
    breaks = rtl_console_stream_char(b, 0);
    n += gb_out_feed(&s->gb, b, dst + n);
  }
  if (breaks & RTL_BREAK_AFTER) n += lineEnd(dst + n);
  return n;
}

static ssize_t writeConverted(void *cookie, const char *buf, size_t size) {
  struct outStream *s = (struct outStream *)cookie;
  char out[1024 + 2 * GB_OUT_MAX + 4];
  size_t i, n = 0;
  for (i = 0; i < size; ++i) {
    unsigned char b = (unsigned char)buf[i];
    n += s->follows ? feedFollowed(s, b, out + n) : gb_out_feed(&s->gb, b, out + n);
    if (n >= 1024) {
      if (writeAll(s->fd, out, n) != 0) return -1;
      n = 0;
    }
  }
  if (n && writeAll(s->fd, out, n) != 0) return -1;
  if (size && !s->follows) rtl_console_stream_wrote();
  return (ssize_t)size;
}

/* The terminal echoes a line typed into standard input, which moves its cursor as output would. */
static int inputEchoes;

static int echoingNow(void) {
  struct termios t;
  return inputEchoes && tcgetattr(STDIN_FILENO, &t) == 0 && (t.c_lflag & ECHO) && (t.c_lflag & ICANON);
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
    int echo;
    while (s->pendingLen && given < size) {
      buf[given++] = (char)s->pending[0];
      memmove(s->pending, s->pending + 1, --s->pendingLen);
    }
    if (given) break;
    want = size < sizeof raw ? size : sizeof raw;
    got = read(STDIN_FILENO, raw, want);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return got;
    echo = echoingNow();
    for (i = 0; i < (size_t)got; ++i) {
      unsigned char tmp[4];
      size_t n = utf_in_feed(&s->utf, raw[i], tmp), k;
      if (echo) { /* a character of GB2312 comes as its pair, two cells wide */
        if (n == 2 && tmp[0] >= 0x80) rtl_console_stream_char(tmp[0], tmp[1]);
        else
          for (k = 0; k < n; ++k) rtl_console_stream_char(tmp[k], 0);
      }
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

/* A program that crashes says what ended it, as DOS programs of the time did, before it ends
   by the same signal (so the command interpreter still sees how it ended). A fault at an address
   in the first page is a write or read through a null pointer. */
static volatile sig_atomic_t crashing;

static void onCrash(int sig, siginfo_t *info, void *context) {
  const char *what;
  char text[96];
  size_t n;
  (void)context;
  if (crashing) { /* a fault inside the report: end at once */
    signal(sig, SIG_DFL);
    raise(sig);
    return;
  }
  crashing = 1;
  if (sig == SIGFPE) what = "Divide error";
  else if (sig == SIGABRT) what = "Abnormal program termination";
  else if ((sig == SIGSEGV || sig == SIGBUS) && info && (unsigned long)info->si_addr < 4096) what = "Null pointer assignment";
  else what = strsignal(sig);
  fflush(stdout); /* what the program printed comes first */
  n = (size_t)snprintf(text, sizeof text, "\n%s\n", what ? what : "Abnormal program termination");
  if (n >= sizeof text) n = sizeof text - 1;
  writeAll(STDERR_FILENO, text, n);
  signal(sig, SIG_DFL);
  raise(sig);
}

static void reportCrashes(void) {
  static const int faults[] = {SIGFPE, SIGSEGV, SIGBUS, SIGILL, SIGABRT};
  static char altStack[16384]; /* a stack overflow still gets its message */
  stack_t ss;
  size_t i;
  ss.ss_sp = altStack;
  ss.ss_size = sizeof altStack;
  ss.ss_flags = 0;
  sigaltstack(&ss, NULL);
  for (i = 0; i < sizeof faults / sizeof faults[0]; ++i) {
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_sigaction = onCrash;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    sigaction(faults[i], &sa, NULL);
  }
}

/* A marker that a linker option can ask for, so the start-up part is always linked. */
int rtl_startup_linked = 1;

/* The same terminal as standard output's. */
static int sameTerminal(int fd) {
  struct stat a, b;
  return isatty(fd) && fstat(fd, &a) == 0 && fstat(STDOUT_FILENO, &b) == 0 && a.st_rdev == b.st_rdev;
}

/* Where standard output is a terminal, the console writes to it too (ansi_sink.c): the two share
   its cursor. Standard error and the echo of typed input move it when they show on it too. */
static void followTerminal(void) {
  struct termios t;
  int returns = 1;
  if (!isatty(STDOUT_FILENO)) return;
  if (tcgetattr(STDOUT_FILENO, &t) == 0) returns = (t.c_oflag & OPOST) && (t.c_oflag & ONLCR);
  rtl_console_follow_stream(returns);
  outState.follows = 1;
  errState.follows = sameTerminal(STDERR_FILENO);
  inputEchoes = sameTerminal(STDIN_FILENO);
}

__attribute__((constructor)) static void startUp(void) {
  cookie_io_functions_t inIo = {readConverted, NULL, NULL, NULL};
  FILE *out = converting(&outState), *err = converting(&errState), *in = fopencookie(&inState, "r", inIo);
  followTerminal();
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
  reportCrashes();
}
