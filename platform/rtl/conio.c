/* conio: the text window, the cursor and the one program-wide attribute, over a sink that shows
   the cells (the terminal or Quib's text screen) and delivers the keys. */
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>

#include "conio.h"
#include "conio_sink.h"
#include "rtl_console.h"

#define SCREEN_COLS 80
#define SCREEN_ROWS 25
#define NORMAL_ATTR 0x07

static const struct rtl_sink *sink;
static unsigned char attr = NORMAL_ATTR;
static int curMode = C80, lastMode = C80;
static int winLeft = 0, winTop = 0, winRight = SCREEN_COLS - 1, winBottom = SCREEN_ROWS - 1;
static int curX = 0, curY = 0; /* 0-based screen cells */
static int cursorShape = _NORMALCURSOR;

static const struct rtl_sink *out(void) {
  if (!sink) sink = rtl_ansi_sink();
  return sink;
}

void rtl_console_set_sink(const struct rtl_sink *s) {
  sink = s ? s : rtl_ansi_sink();
  sink->move(curX, curY);
  sink->flush(curX, curY);
}

void rtl_console_cursor(int *x, int *y) {
  *x = curX;
  *y = curY;
}

/* ---- attribute ---- */

void textcolor(int newcolor) { attr = (unsigned char)((attr & 0x70) | (newcolor & 0x8F)); }
void textbackground(int newcolor) { attr = (unsigned char)((attr & 0x8F) | ((newcolor & 0x07) << 4)); }
void textattr(int newattr) { attr = (unsigned char)newattr; }
void highvideo(void) { attr |= 0x08; }
void lowvideo(void) { attr &= (unsigned char)~0x08; }
void normvideo(void) { attr = NORMAL_ATTR; }

/* ---- window and cursor ---- */

static void placeCursor(void) {
  out()->move(curX, curY);
}

void gotoxy(int x, int y) {
  int sx = winLeft + x - 1, sy = winTop + y - 1;
  if (x < 1 || y < 1 || sx > winRight || sy > winBottom) return; /* outside the window: ignored */
  curX = sx;
  curY = sy;
  placeCursor();
  out()->flush(curX, curY);
}

int wherex(void) { return curX - winLeft + 1; }
int wherey(void) { return curY - winTop + 1; }

void window(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > SCREEN_COLS || bottom > SCREEN_ROWS || left > right || top > bottom)
    return;
  winLeft = left - 1;
  winTop = top - 1;
  winRight = right - 1;
  winBottom = bottom - 1;
  curX = winLeft;
  curY = winTop;
  placeCursor();
  out()->flush(curX, curY);
}

void gettextinfo(struct text_info *r) {
  r->winleft = (unsigned char)(winLeft + 1);
  r->wintop = (unsigned char)(winTop + 1);
  r->winright = (unsigned char)(winRight + 1);
  r->winbottom = (unsigned char)(winBottom + 1);
  r->attribute = attr;
  r->normattr = NORMAL_ATTR;
  r->currmode = (unsigned char)curMode;
  r->screenheight = SCREEN_ROWS;
  r->screenwidth = SCREEN_COLS;
  r->curx = (unsigned char)wherex();
  r->cury = (unsigned char)wherey();
}

void _setcursortype(int cur_t) {
  cursorShape = cur_t;
  out()->cursor_shape(cur_t);
  out()->flush(curX, curY);
}

/* A mode change resets the window to the whole screen and the attribute to normal, and the
   adapter clears the screen. Only the 80 x 25 layout exists here, whatever the mode. */
void textmode(int newmode) {
  int mode = newmode == LASTMODE ? lastMode : newmode;
  lastMode = curMode;
  curMode = mode;
  attr = NORMAL_ATTR;
  winLeft = 0;
  winTop = 0;
  winRight = SCREEN_COLS - 1;
  winBottom = SCREEN_ROWS - 1;
  out()->clear(0, 0, SCREEN_COLS - 1, SCREEN_ROWS - 1, attr);
  curX = 0;
  curY = 0;
  placeCursor();
  out()->flush(curX, curY);
}

void clrscr(void) {
  out()->clear(winLeft, winTop, winRight, winBottom, attr);
  curX = winLeft;
  curY = winTop;
  placeCursor();
  out()->flush(curX, curY);
}

void clreol(void) {
  out()->clear(curX, curY, winRight, curY, attr);
  placeCursor();
  out()->flush(curX, curY);
}

/* ---- output ---- */

/* One row down; at the window's bottom the window scrolls instead. */
static void lineFeed(void) {
  if (curY < winBottom) {
    curY++;
    out()->line_feed(curX, curY);
  } else {
    out()->scroll_up(winLeft, winTop, winRight, winBottom, attr);
  }
}

static void emit(unsigned char c) {
  const struct rtl_sink *s = out();
  switch (c) {
    case '\r':
      curX = winLeft;
      s->carriage_return(curX, curY);
      return;
    case '\n': /* a line feed only: the column stays */
      lineFeed();
      return;
    case '\b':
      if (curX > winLeft) {
        curX--;
        s->move(curX, curY);
      }
      return;
    case '\a':
      return;
    default:
      break;
  }
  s->put(curX, curY, c, attr);
  if (curX < winRight) {
    curX++;
  } else { /* past the right edge: on at the left of the next row */
    curX = winLeft;
    s->carriage_return(curX, curY);
    lineFeed();
  }
}

int putch(int c) {
  emit((unsigned char)c);
  out()->flush(curX, curY);
  return (unsigned char)c;
}

int cputs(const char *str) {
  int last = 0;
  for (; *str; ++str) {
    emit((unsigned char)*str);
    last = (unsigned char)*str;
  }
  out()->flush(curX, curY);
  return last;
}

int cprintf(const char *format, ...) {
  char small[512];
  char *text = small;
  int n;
  va_list ap;
  va_start(ap, format);
  n = vsnprintf(small, sizeof small, format, ap);
  va_end(ap);
  if (n < 0) return n;
  if ((size_t)n >= sizeof small) {
    text = (char *)malloc((size_t)n + 1);
    if (!text) return -1;
    va_start(ap, format);
    vsnprintf(text, (size_t)n + 1, format, ap);
    va_end(ap);
  }
  cputs(text);
  if (text != small) free(text);
  return n;
}

/* ---- keys ---- */

#define KEY_QUEUE 64
static int keyQueue[KEY_QUEUE];
static int keyHead, keyCount;
static void (*pollHook)(void);
static void (*signalCheck)(void);

static void pushByte(int b) {
  if (keyCount == KEY_QUEUE) return; /* a full type-ahead buffer drops keys, as the BIOS did */
  keyQueue[(keyHead + keyCount) % KEY_QUEUE] = b;
  keyCount++;
}

/* A BIOS key code becomes what getch returns: the character, or 0 and then the scan code. */
static void pushKey(unsigned short biosKey) {
  int ch = biosKey & 0xFF, scan = biosKey >> 8;
  if ((ch == 0 || ch == 0xE0) && scan != 0) {
    if (keyCount > KEY_QUEUE - 2) return;
    pushByte(0);
    pushByte(scan);
  } else {
    pushByte(ch);
  }
}

void rtl_key_inject(unsigned short biosKey) { pushKey(biosKey); }
void rtl_set_poll_hook(void (*hook)(void)) { pollHook = hook; }
void rtl_set_signal_check(void (*check)(void)) { signalCheck = check; }

static int popByte(void) {
  int b = keyQueue[keyHead];
  keyHead = (keyHead + 1) % KEY_QUEUE;
  keyCount--;
  return b;
}

/* Looks for keys once: the hook first, then the sink, waiting up to timeoutMs there. */
static void lookForKeys(int timeoutMs) {
  unsigned short key;
  if (signalCheck) signalCheck();
  if (pollHook) pollHook();
  if (keyCount) return;
  out()->flush(curX, curY);
  if (out()->poll_key(timeoutMs, &key)) pushKey(key);
}

int kbhit(void) {
  if (!keyCount) lookForKeys(0);
  return keyCount > 0;
}

int rtl_getch(void) {
  while (!keyCount) lookForKeys(pollHook ? 10 : 100);
  return popByte();
}

int rtl_getche(void) {
  int c = rtl_getch();
  if (c != 0) putch(c);
  return c;
}
