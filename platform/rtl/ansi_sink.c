/* The terminal sink: conio's cells go to the terminal as ANSI sequences (GB2312 text converted to
   UTF-8), and keys come from the terminal in raw mode. The terminal is put back in its own mode
   at exit and on the signals that end or stop the program. */
#define _POSIX_C_SOURCE 200809L
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include "conio.h"
#include "conio_sink.h"
#include "gbconv.h"
#include "keydecode.h"
#include "rtl_console.h"

/* ---- output ---- */

static char outBuf[4096];
static size_t outLen;
static int tx, ty;          /* where the terminal's cursor is, when synced */
static int synced;          /* 0 until conio placed the cursor, and after others wrote */
static int tracked = 1;     /* (tx, ty) is where the terminal's cursor stands in conio's cells,
                               the rows counted from where the program started when not synced;
                               0 after others wrote */
static int shownAttr = -1;  /* the attribute the terminal's colours are set to; -1 unknown */
static struct gb_out gbState;
static int touchedLook;     /* colours or cursor changed: put back at exit */

/* What conio drew on the terminal, so that a return from a stop can draw it again over whatever
   the shell wrote meanwhile. A cleared cell is forgotten rather than cleared again: the rest of
   the terminal shows what other writers (a child's output above a prompt bar) left there. */
struct shownCell {
  unsigned char ch, attr, drawn;
};
static struct shownCell shown[25][80];

static void writeAll(const char *p, size_t n) {
  while (n > 0) {
    ssize_t w = write(STDOUT_FILENO, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return;
    }
    p += w;
    n -= (size_t)w;
  }
}

static void sendBuffered(void) {
  writeAll(outBuf, outLen);
  outLen = 0;
}

static void emitBytes(const char *p, size_t n) {
  if (outLen + n > sizeof outBuf) sendBuffered();
  memcpy(outBuf + outLen, p, n);
  outLen += n;
}

static void emitf(const char *fmt, int a, int b) {
  char tmp[32];
  int n = snprintf(tmp, sizeof tmp, fmt, a, b);
  if (n > 0) emitBytes(tmp, (size_t)n);
}

/* What stdio holds goes out first, so conio's output lands after it. */
static void settleStreams(void) {
  fflush(stdout);
  fflush(stderr);
}

static void releaseLead(void) {
  char tmp[GB_OUT_MAX];
  size_t n = gb_out_flush(&gbState, tmp);
  if (n) emitBytes(tmp, n);
}

/* DOS colour numbers in ANSI order. */
static const int ansiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

static void setColours(unsigned char attr) {
  if (attr == shownAttr) return;
  shownAttr = attr;
  touchedLook = 1;
  if (attr == 0x07) { /* the normal attribute: the terminal's own colours */
    emitBytes("\033[0m", 4);
    return;
  }
  {
    int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
    char tmp[32];
    int n = snprintf(tmp, sizeof tmp, "\033[0;%d;%d%sm", fg < 8 ? 30 + ansiColour[fg] : 90 + ansiColour[fg - 8],
                     40 + ansiColour[bg], (attr & 0x80) ? ";5" : "");
    emitBytes(tmp, (size_t)n);
  }
}

static void cup(int x, int y) {
  releaseLead();
  emitf("\033[%d;%dH", y + 1, x + 1);
  tx = x;
  ty = y;
  synced = 1;
  tracked = 1;
}

static void ansiPut(int x, int y, unsigned char ch, unsigned char attr) {
  char tmp[GB_OUT_MAX];
  size_t n;
  settleStreams();
  if (synced && (x != tx || y != ty)) cup(x, y);
  if (!gbState.held) setColours(attr); /* a pair shows in the colours of its first byte */
  n = gb_out_feed(&gbState, ch, tmp);
  if (n) emitBytes(tmp, n);
  tx = x + 1;
  ty = y;
  if (x >= 0 && x < 80 && y >= 0 && y < 25) {
    shown[y][x].ch = ch;
    shown[y][x].attr = attr;
    shown[y][x].drawn = 1;
  }
}

static void forgetShown(int x0, int y0, int x1, int y1) {
  int x, y;
  for (y = y0 < 0 ? 0 : y0; y <= y1 && y < 25; ++y)
    for (x = x0 < 0 ? 0 : x0; x <= x1 && x < 80; ++x) shown[y][x].drawn = 0;
}

/* The terminal scrolled whole rows y0..y1 up by one. */
static void scrollShown(int y0, int y1) {
  if (y0 < 0) y0 = 0;
  if (y1 > 24) y1 = 24;
  if (y0 >= y1) return;
  memmove(shown[y0], shown[y0 + 1], sizeof shown[0] * (size_t)(y1 - y0));
  memset(shown[y1], 0, sizeof shown[0]);
}

static void ansiMove(int x, int y) {
  settleStreams();
  cup(x, y);
}

static void ansiCarriageReturn(int x, int y) {
  settleStreams();
  if (synced) cup(x, y);
  else {
    releaseLead();
    emitBytes("\r", 1);
    tx = x;
  }
}

static void ansiLineFeed(int x, int y) {
  settleStreams();
  if (synced) cup(x, y);
  else {
    releaseLead();
    emitBytes("\033D", 2); /* index: one row down, the column kept */
    ty = y;
  }
}

static void ansiClear(int x0, int y0, int x1, int y1, unsigned char attr) {
  int y;
  settleStreams();
  releaseLead();
  setColours(attr);
  forgetShown(x0, y0, x1, y1);
  if (!synced && tracked && y0 == y1 && y0 == ty && x0 == tx) {
    /* the rest of the cursor's row (clreol) while the rows are not known: erased where the
       cursor stands, which stays there */
    emitf("\033[%dX", x1 - x0 + 1, 0);
    return;
  }
  if (x0 == 0 && y0 == 0 && x1 == 79 && y1 == 24) {
    emitBytes("\033[2J", 4);
  } else {
    for (y = y0; y <= y1; ++y) {
      emitf("\033[%d;%dH", y + 1, x0 + 1);
      emitf("\033[%dX", x1 - x0 + 1, 0);
    }
  }
  cup(x0, y0);
}

static void ansiScrollUp(int x0, int y0, int x1, int y1, unsigned char attr) {
  (void)x0;
  (void)x1;
  settleStreams();
  releaseLead();
  setColours(attr);
  if (!synced) { /* where the terminal stands is unknown: let it scroll by itself */
    emitBytes("\033D", 2);
    scrollShown(0, 24);
    return;
  }
  scrollShown(y0, y1);
  /* the window's rows become the scrolling region for one line (whole terminal rows) */
  emitf("\033[%d;%dr", y0 + 1, y1 + 1);
  emitf("\033[%d;%dH\033D", y1 + 1, 1);
  emitBytes("\033[r", 3);
  cup(tx, ty);
}

static void ansiCursorShape(int shape) {
  touchedLook = 1;
  emitBytes(shape == _NOCURSOR ? "\033[?25l" : "\033[?25h", 6);
}

static void ansiSend(void) {
  settleStreams();
  sendBuffered();
}

static void ansiFlush(int x, int y) {
  (void)x;
  (void)y;
  ansiSend();
}

void rtl_console_stream_wrote(void) {
  synced = 0;
  tracked = 0;
}

/* Standard output moved the terminal's cursor: conio's cursor went the same way. */
static void ansiFollowed(int x, int y, int scrolled) {
  tx = x;
  ty = y;
  while (scrolled-- > 0) scrollShown(0, 24);
}

/* Draws every remembered cell again, row by row, and puts the cursor back where conio has it. */
static void redrawShown(void) {
  int x, y, cx, cy;
  settleStreams();
  releaseLead();
  shownAttr = -1; /* whoever had the terminal meanwhile set colours of their own */
  for (y = 0; y < 25; ++y) {
    for (x = 0; x < 80; ++x) {
      if (!shown[y][x].drawn) continue;
      if (!synced || x != tx || y != ty) cup(x, y);
      ansiPut(x, y, shown[y][x].ch, shown[y][x].attr);
    }
    releaseLead();
  }
  rtl_console_cursor(&cx, &cy);
  cup(cx, cy);
  sendBuffered();
}

/* ---- the terminal's mode ---- */

static struct termios savedMode;
static int rawNow;
static int hooksInstalled;
static const int endSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

static struct termios rawMode;
static volatile sig_atomic_t continued; /* set when the program came back from a stop */

/* Puts the saved mode back, unless someone else (a full-screen console) took the terminal since. */
static void restoreMode(void) {
  struct termios now;
  if (!rawNow) return;
  rawNow = 0;
  if (tcgetattr(STDIN_FILENO, &now) != 0) return;
  if (now.c_iflag != rawMode.c_iflag || now.c_oflag != rawMode.c_oflag || now.c_lflag != rawMode.c_lflag ||
      now.c_cc[VMIN] != rawMode.c_cc[VMIN] || now.c_cc[VTIME] != rawMode.c_cc[VTIME])
    return;
  tcsetattr(STDIN_FILENO, TCSADRAIN, &savedMode);
}

static int mouseReports;

/* Any-motion mouse tracking in the SGR form, on and off. */
static const char kMouseOn[] = "\033[?1003h\033[?1006h";
static const char kMouseOff[] = "\033[?1003l\033[?1006l";

/* Plain colours, a visible cursor and no mouse reports again. Only write: the end signals use it. */
static void restoreLook(void) {
  if (touchedLook) writeAll("\033[0m\033[?25h", 10);
  if (mouseReports) writeAll(kMouseOff, sizeof kMouseOff - 1);
}

/* Any-motion tracking in the SGR form: the mouse driver learns where the mouse is without a
   button held. */
void rtl_console_mouse_reports(int on) {
  if (on == mouseReports || !isatty(STDOUT_FILENO)) return;
  ansiSend();
  mouseReports = on;
  if (on) writeAll(kMouseOn, sizeof kMouseOn - 1);
  else writeAll(kMouseOff, sizeof kMouseOff - 1);
}

static void atExit(void) {
  ansiSend();
  restoreMode();
  restoreLook();
}

/* Only async-signal-safe calls here: tcsetattr, write, signal, raise. */
static void onEndSignal(int sig) {
  if (rawNow) tcsetattr(STDIN_FILENO, TCSANOW, &savedMode);
  rawNow = 0;
  restoreLook();
  signal(sig, SIG_DFL);
  raise(sig);
}

static void enterRaw(void);

static void onStop(int sig) {
  int wasRaw = rawNow;
  int saved = errno;
  if (rawNow) tcsetattr(STDIN_FILENO, TCSANOW, &savedMode);
  rawNow = 0;
  signal(sig, SIG_DFL);
  raise(sig); /* stops here until SIGCONT */
  signal(SIGTSTP, onStop);
  if (wasRaw) enterRaw();
  continued = 1;
  errno = saved;
}

/* Handlers go only where nobody installed one of their own. */
static void installHooks(void) {
  size_t i;
  if (hooksInstalled) return;
  hooksInstalled = 1;
  atexit(atExit);
  for (i = 0; i < sizeof endSignals / sizeof endSignals[0]; ++i) {
    struct sigaction old;
    if (sigaction(endSignals[i], NULL, &old) == 0 && old.sa_handler == SIG_DFL) signal(endSignals[i], onEndSignal);
  }
  {
    struct sigaction old;
    if (sigaction(SIGTSTP, NULL, &old) == 0 && old.sa_handler == SIG_DFL) signal(SIGTSTP, onStop);
  }
}

/* Raw for keys: no echo, no line editing, Enter as CR; output processing and Ctrl+C stay.
   Ctrl+Z is a key, as under DOS, so a program that waits for a key is never stopped by it. */
static void enterRaw(void) {
  struct termios raw;
  if (rawNow || !isatty(STDIN_FILENO)) return;
  if (tcgetattr(STDIN_FILENO, &savedMode) != 0) return;
  raw = savedMode;
  raw.c_lflag &= (tcflag_t) ~(ICANON | ECHO | IEXTEN);
  raw.c_iflag &= (tcflag_t) ~(ICRNL | INLCR | IXON);
  raw.c_cc[VSUSP] = _POSIX_VDISABLE;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(STDIN_FILENO, TCSADRAIN, &raw) == 0 && tcgetattr(STDIN_FILENO, &rawMode) == 0) rawNow = 1;
}

void rtl_console_cooked(void) { restoreMode(); }

/* The terminal is no longer in the raw mode that conio set (someone stopped the program and the
   shell took the terminal meanwhile). */
static int rawModeLost(void) {
  struct termios now;
  if (!rawNow || tcgetattr(STDIN_FILENO, &now) != 0) return 0;
  return now.c_iflag != rawMode.c_iflag || now.c_oflag != rawMode.c_oflag || now.c_lflag != rawMode.c_lflag ||
         now.c_cc[VMIN] != rawMode.c_cc[VMIN] || now.c_cc[VTIME] != rawMode.c_cc[VTIME];
}

/* Back from a stop: the key wait needs its raw mode again, and what conio drew is redrawn over
   what the shell wrote. Runs in the wait, not in a signal handler. */
static void takeBackAfterStop(void) {
  int lost = rawModeLost();
  if (!continued && !lost) return;
  continued = 0;
  if (lost) {
    rawNow = 0;
    enterRaw();
  }
  redrawShown();
}

/* ---- keys ---- */

static unsigned char inBuf[64];
static size_t inLen;
static unsigned short readyKeys[2];
static int readyCount, readyNext;
static int inputEnded;
static int interrupted; /* the last wait for input was ended by a signal */

static long long nowMs(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (long long)ts.tv_sec * 1000 + ts.tv_nsec / 1000000;
}

/* Reads what is there within timeoutMs; returns 0 when nothing came. */
static int readInput(int timeoutMs) {
  struct pollfd p;
  ssize_t n;
  p.fd = STDIN_FILENO;
  p.events = POLLIN;
  p.revents = 0;
  if (inLen == sizeof inBuf) return 0;
  {
    int r = poll(&p, 1, timeoutMs);
    if (r < 0 && errno == EINTR) {
      interrupted = 1;
      takeBackAfterStop(); /* a return from a stop is one such signal */
      return 0;
    }
    if (r <= 0) return 0;
  }
  n = read(STDIN_FILENO, inBuf + inLen, sizeof inBuf - inLen);
  if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) {
    inputEnded = 1;
    return 0;
  }
  if (n < 0) return 0;
  inLen += (size_t)n;
  return 1;
}

/* An SGR mouse report, ESC [ < b ; col ; row M (or m on release), at the start of inBuf:
   returns the bytes it takes (0 when it is not one, -1 when it is cut short) and tells the
   mouse driver. A cell is 8 x 8 of the driver's text-mode screen. */
static int mouseReport(void) {
  int b = 0, col = 0, row = 0, field = 0;
  size_t i;
  if (inLen < 3 || memcmp(inBuf, "\033[<", 3) != 0) return inLen < 3 && memcmp(inBuf, "\033[<", inLen) == 0 ? -1 : 0;
  for (i = 3; i < inLen; ++i) {
    unsigned char c = inBuf[i];
    if (c >= '0' && c <= '9') {
      int *v = field == 0 ? &b : field == 1 ? &col : &row;
      *v = *v * 10 + (c - '0');
    } else if (c == ';' && field < 2) {
      field++;
    } else if ((c == 'M' || c == 'm') && field == 2) {
      static int held;
      int button = b & 3, bit = button == 0 ? 1 : button == 1 ? 4 : button == 2 ? 2 : 0;
      if (!(b & 64)) { /* wheel reports are not buttons */
        if (c == 'm') held &= ~bit;
        else if (!(b & 32)) held |= bit;
        else if (button == 3) held = 0; /* motion with no button down */
      }
      rtl_mouse_report((col - 1) * 8, (row - 1) * 8, held);
      return (int)(i + 1);
    } else {
      return 0;
    }
  }
  return -1;
}

/* -1: the bytes so far need more; 0: bytes used without a key; 1: keys ready. */
static int decodeBuffered(int final) {
  int count;
  size_t used;
  int mouse = mouseReport();
  if (mouse > 0) {
    memmove(inBuf, inBuf + mouse, inLen - (size_t)mouse);
    inLen -= (size_t)mouse;
    readyCount = readyNext = 0;
    return 0;
  }
  if (mouse < 0 && !final) return -1;
  used = rtl_decode_key(inBuf, inLen, final, readyKeys, &count);
  if (used == 0) return -1;
  memmove(inBuf, inBuf + used, inLen - used);
  inLen -= used;
  readyCount = count;
  readyNext = 0;
  return count > 0;
}

static int ansiPollKey(int timeoutMs, unsigned short *key) {
  long long until = nowMs() + timeoutMs;
  ansiSend();
  installHooks();
  enterRaw();
  for (;;) {
    if (readyNext < readyCount) {
      *key = readyKeys[readyNext++];
      return 1;
    }
    if (inLen > 0) {
      if (decodeBuffered(0) >= 0) continue;
      /* an escape sequence in the middle: give its rest a short while to come */
      if (!readInput(25)) decodeBuffered(1);
      continue;
    }
    if (inputEnded) { /* redirected input at its end reads as Ctrl+Z, as DOS gave it */
      *key = 0x001A;
      return 1;
    }
    {
      long long left = until - nowMs();
      interrupted = 0;
      if (!readInput(left > 0 ? (int)left : 0) && !inputEnded && (interrupted || nowMs() >= until)) return 0;
    }
  }
}

static const struct rtl_sink ansiSink = {
  ansiPut, ansiMove, ansiCarriageReturn, ansiLineFeed, ansiClear, ansiScrollUp,
  ansiCursorShape, ansiFlush, ansiPollKey, ansiFollowed,
};

const struct rtl_sink *rtl_ansi_sink(void) { return &ansiSink; }

void rtl_console_attach_terminal(void) {
  synced = 0;
  tracked = 0;
  shownAttr = -1;
  rtl_console_set_sink(&ansiSink);
}
