/* conio: the text window, the cursor and the one program-wide attribute, over a sink that shows
   the cells (the terminal or Quib's text screen) and delivers the keys. */
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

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
static int followStream; /* standard output reaches the terminal that conio writes to */

/* What standard output holds goes out first: it moves the cursor that conio is about to look at
   or move, and it shows before conio's own output. */
static void settle(void) {
  if (followStream) fflush(stdout);
}

static const struct rtl_sink *out(void) {
  if (!sink) sink = rtl_ansi_sink();
  return sink;
}

/* What conio wrote, cell by cell (character in the low byte, attribute in the high byte), as
   video memory held it: gettext reads it back, insline moves it. */
static unsigned short cells[SCREEN_ROWS][SCREEN_COLS];
static int cellsReady;

static void readyCells(void) {
  int x, y;
  if (cellsReady) return;
  cellsReady = 1;
  for (y = 0; y < SCREEN_ROWS; ++y)
    for (x = 0; x < SCREEN_COLS; ++x) cells[y][x] = (unsigned short)(NORMAL_ATTR << 8 | ' ');
}

static void putCell(int x, int y, unsigned char ch, unsigned char a) {
  readyCells();
  cells[y][x] = (unsigned short)(a << 8 | ch);
  out()->put(x, y, ch, a);
}

static void clearCells(int x0, int y0, int x1, int y1, unsigned char a) {
  int x, y;
  readyCells();
  for (y = y0; y <= y1; ++y)
    for (x = x0; x <= x1; ++x) cells[y][x] = (unsigned short)(a << 8 | ' ');
  out()->clear(x0, y0, x1, y1, a);
}

static void scrollCells(int x0, int y0, int x1, int y1, unsigned char a) {
  int x, y;
  readyCells();
  for (y = y0; y < y1; ++y) memcpy(&cells[y][x0], &cells[y + 1][x0], (size_t)(x1 - x0 + 1) * sizeof cells[0][0]);
  for (x = x0; x <= x1; ++x) cells[y1][x] = (unsigned short)(a << 8 | ' ');
  out()->scroll_up(x0, y0, x1, y1, a);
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
  int sx;
  int sy;
  settle();
  sx = winLeft + x - 1;
  sy = winTop + y - 1;
  if (x < 1 || y < 1 || sx > winRight || sy > winBottom) return; /* outside the window: ignored */
  curX = sx;
  curY = sy;
  placeCursor();
  out()->flush(curX, curY);
}

int wherex(void) {
  settle();
  return curX - winLeft + 1;
}
int wherey(void) {
  settle();
  return curY - winTop + 1;
}

void window(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > SCREEN_COLS || bottom > SCREEN_ROWS || left > right || top > bottom)
    return;
  settle();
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
  settle();
  lastMode = curMode;
  curMode = mode;
  attr = NORMAL_ATTR;
  winLeft = 0;
  winTop = 0;
  winRight = SCREEN_COLS - 1;
  winBottom = SCREEN_ROWS - 1;
  clearCells(0, 0, SCREEN_COLS - 1, SCREEN_ROWS - 1, attr);
  curX = 0;
  curY = 0;
  placeCursor();
  out()->flush(curX, curY);
}

void clrscr(void) {
  settle();
  clearCells(winLeft, winTop, winRight, winBottom, attr);
  curX = winLeft;
  curY = winTop;
  placeCursor();
  out()->flush(curX, curY);
}

/* The sinks leave the cursor where the cleared row starts, so it is not placed again (a placing
   would give the terminal a row that conio does not know before anything placed the cursor). */
void clreol(void) {
  settle();
  clearCells(curX, curY, winRight, curY, attr);
  out()->flush(curX, curY);
}

/* ---- output ---- */

/* One row down; at the window's bottom the window scrolls instead. */
static void lineFeed(void) {
  if (curY < winBottom) {
    curY++;
    out()->line_feed(curX, curY);
  } else {
    scrollCells(winLeft, winTop, winRight, winBottom, attr);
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
  putCell(curX, curY, c, attr);
  if (curX < winRight) {
    curX++;
  } else { /* past the right edge: on at the left of the next row */
    curX = winLeft;
    s->carriage_return(curX, curY);
    lineFeed();
  }
}

int putch(int c) {
  settle();
  emit((unsigned char)c);
  out()->flush(curX, curY);
  return (unsigned char)c;
}

int cputs(const char *str) {
  int last = 0;
  settle();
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

/* ---- standard output on the same terminal ---- */

/* printf writes where the terminal's cursor stands, which is where conio leaves it, and moves
   it as the terminal does: conio's cursor and cells follow those moves here. Standard output
   writes on the whole screen whatever the window, as DOS's output did, and keeps each cell's
   attribute (the terminal shows the text in the colours it has). */
static int newlineReturns = 1;
static int streamScrolled;      /* rows the screen scrolled by the current character */

/* An escape sequence the program writes itself: its place in the sequence and its numbers. */
enum { ESC_NONE, ESC_START, ESC_CSI, ESC_STRING, ESC_STRING_END };
static int escState;
static int escParams[2], escCount, escPrivate;

void rtl_console_follow_stream(int returns) {
  followStream = 1;
  newlineReturns = returns;
}

static void streamLineFeed(void) {
  if (curY < SCREEN_ROWS - 1) {
    curY++;
    return;
  }
  readyCells(); /* the terminal scrolls its whole screen */
  memmove(cells[0], cells[1], sizeof cells[0] * (SCREEN_ROWS - 1));
  {
    int x;
    for (x = 0; x < SCREEN_COLS; ++x) cells[SCREEN_ROWS - 1][x] = (unsigned short)(NORMAL_ATTR << 8 | ' ');
  }
  streamScrolled++;
}

/* The cell's character changes; its attribute stays. */
static void streamCell(int x, unsigned char ch) {
  readyCells();
  cells[curY][x] = (unsigned short)((cells[curY][x] & 0xFF00) | ch);
}

static void blankCells(int x0, int y0, int x1, int y1) {
  int x, y;
  readyCells();
  for (y = y0; y <= y1; ++y)
    for (x = x0; x <= x1; ++x) cells[y][x] = (unsigned short)((cells[y][x] & 0xFF00) | ' ');
}

static int clampTo(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

/* The final byte of ESC [ ... : the moves and erasures that programs write to the terminal
   themselves (cls writes ESC [ H ESC [ 2 J). After any other the cursor's place is not known. */
static void streamCsi(unsigned char final) {
  int n = escCount > 0 && escParams[0] > 0 ? escParams[0] : 1;
  int p0 = escCount > 0 ? escParams[0] : 0;
  if (escPrivate) return; /* modes (ESC [ ? 25 l ...): nothing moves */
  switch (final) {
    case 'H': case 'f':
      curY = clampTo(n - 1, 0, SCREEN_ROWS - 1);
      curX = clampTo((escCount > 1 && escParams[1] > 0 ? escParams[1] : 1) - 1, 0, SCREEN_COLS - 1);
      break;
    case 'A': curY = clampTo(curY - n, 0, SCREEN_ROWS - 1); break;
    case 'B': curY = clampTo(curY + n, 0, SCREEN_ROWS - 1); break;
    case 'C': curX = clampTo(curX + n, 0, SCREEN_COLS - 1); break;
    case 'D': curX = clampTo(curX - n, 0, SCREEN_COLS - 1); break;
    case 'G': curX = clampTo(n - 1, 0, SCREEN_COLS - 1); break;
    case 'd': curY = clampTo(n - 1, 0, SCREEN_ROWS - 1); break;
    case 'J':
      if (p0 == 0) {
        blankCells(curX, curY, SCREEN_COLS - 1, curY);
        if (curY < SCREEN_ROWS - 1) blankCells(0, curY + 1, SCREEN_COLS - 1, SCREEN_ROWS - 1);
      } else if (p0 == 1) {
        if (curY > 0) blankCells(0, 0, SCREEN_COLS - 1, curY - 1);
        blankCells(0, curY, curX, curY);
      } else {
        blankCells(0, 0, SCREEN_COLS - 1, SCREEN_ROWS - 1);
      }
      break;
    case 'K':
      blankCells(p0 == 0 ? curX : 0, curY, p0 == 1 ? curX : SCREEN_COLS - 1, curY);
      break;
    case 'X': blankCells(curX, curY, clampTo(curX + n - 1, 0, SCREEN_COLS - 1), curY); break;
    case 'm': break; /* colours */
    default: rtl_console_stream_wrote(); break;
  }
}

/* One byte of an escape sequence; returns 0 when the byte ended it or was none. */
static int streamEscape(unsigned char ch) {
  switch (escState) {
    case ESC_START:
      if (ch == '[') {
        escState = ESC_CSI;
        escCount = escPrivate = 0;
        escParams[0] = escParams[1] = 0;
        return 1;
      }
      if (ch == ']' || ch == 'P' || ch == '_' || ch == '^') { /* a title or a string: no move */
        escState = ESC_STRING;
        return 1;
      }
      escState = ESC_NONE; /* ESC 7, ESC 8, ESC D, ESC c ...: the cursor may be anywhere */
      rtl_console_stream_wrote();
      return 1;
    case ESC_CSI:
      if (ch >= '0' && ch <= '9') {
        if (escCount == 0) escCount = 1;
        if (escCount <= 2) escParams[escCount - 1] = escParams[escCount - 1] * 10 + (ch - '0');
      } else if (ch == ';') {
        if (escCount == 0) escCount = 1;
        escCount++;
      } else if (ch >= 0x3C && ch <= 0x3F) {
        escPrivate = 1;
      } else if (ch >= 0x40 && ch <= 0x7E) {
        escState = ESC_NONE;
        streamCsi(ch);
      } else if (ch < 0x20 || ch > 0x7E) { /* not a sequence the terminal knows */
        escState = ESC_NONE;
        rtl_console_stream_wrote();
      }
      return 1;
    case ESC_STRING:
      if (ch == 0x07) escState = ESC_NONE;
      else if (ch == 0x1B) escState = ESC_STRING_END;
      return 1;
    case ESC_STRING_END:
      escState = ch == 0x1B ? ESC_STRING_END : ch == '\\' ? ESC_NONE : ESC_STRING;
      return 1;
    default: break;
  }
  if (ch == 0x1B) {
    escState = ESC_START;
    return 1;
  }
  return 0;
}

static int streamChar(unsigned char ch, unsigned char trail) {
  int breaks = 0;
  if (streamEscape(ch)) return 0;
  if (!trail) {
    switch (ch) {
      case '\n':
        if (newlineReturns) curX = 0;
        streamLineFeed();
        return 0;
      case '\r': curX = 0; return 0;
      case '\b':
        if (curX > 0) curX--;
        return 0;
      case '\t': /* to the next tab stop, every 8 columns; never past the last column */
        curX = curX / 8 * 8 + 8;
        if (curX > SCREEN_COLS - 1) curX = SCREEN_COLS - 1;
        return 0;
      default: break;
    }
    if (ch < 0x20 || ch == 0x7F) return 0; /* the terminal shows no cell for these */
  }
  if (curX > SCREEN_COLS - 1) curX = SCREEN_COLS - 1;
  if (trail && curX == SCREEN_COLS - 1) { /* two cells do not fit in the last one */
    curX = 0;
    streamLineFeed();
    breaks |= RTL_BREAK_BEFORE;
  }
  streamCell(curX++, ch);
  if (trail) streamCell(curX++, trail);
  if (curX == SCREEN_COLS) {
    curX = 0;
    streamLineFeed();
    breaks |= RTL_BREAK_AFTER;
  }
  return breaks;
}

int rtl_console_stream_char(unsigned char ch, unsigned char trail) {
  int breaks;
  streamScrolled = 0;
  breaks = streamChar(ch, trail);
  if (out()->followed) out()->followed(curX, curY, streamScrolled);
  return breaks;
}

/* ---- text blocks and lines ---- */

static int inScreen(int left, int top, int right, int bottom) {
  return left >= 1 && top >= 1 && right <= SCREEN_COLS && bottom <= SCREEN_ROWS && left <= right && top <= bottom;
}

/* Screen coordinates, 1-based, whatever the window; two bytes a cell, character then attribute. */
/* Weak, as getch and getche below: a program that defines a function of the name itself (its own
   getch, written for another system) keeps its own. */
__attribute__((weak)) int rtl_gettext(int left, int top, int right, int bottom, void *destin) {
  unsigned char *d = (unsigned char *)destin;
  int x, y;
  if (!inScreen(left, top, right, bottom) || !d) return 0;
  settle();
  readyCells();
  for (y = top - 1; y < bottom; ++y)
    for (x = left - 1; x < right; ++x) {
      *d++ = (unsigned char)(cells[y][x] & 0xFF);
      *d++ = (unsigned char)(cells[y][x] >> 8);
    }
  return 1;
}

int puttext(int left, int top, int right, int bottom, void *source) {
  const unsigned char *p = (const unsigned char *)source;
  int x, y;
  if (!inScreen(left, top, right, bottom) || !p) return 0;
  settle();
  for (y = top - 1; y < bottom; ++y)
    for (x = left - 1; x < right; ++x, p += 2) putCell(x, y, p[0], p[1]);
  placeCursor();
  out()->flush(curX, curY);
  return 1;
}

int movetext(int left, int top, int right, int bottom, int destleft, int desttop) {
  unsigned char block[SCREEN_ROWS * SCREEN_COLS * 2];
  int w = right - left, h = bottom - top;
  if (!inScreen(left, top, right, bottom) || !inScreen(destleft, desttop, destleft + w, desttop + h)) return 0;
  rtl_gettext(left, top, right, bottom, block);
  return puttext(destleft, desttop, destleft + w, desttop + h, block);
}

/* Redraws rows from..to of the window from the cells, each taken from the row step below it. */
static void shiftRows(int from, int to, int step) {
  int x, y;
  readyCells();
  if (step > 0) {
    for (y = from; y <= to; ++y)
      for (x = winLeft; x <= winRight; ++x) {
        unsigned short c = y + 1 <= to ? cells[y + 1][x] : (unsigned short)(attr << 8 | ' ');
        putCell(x, y, (unsigned char)(c & 0xFF), (unsigned char)(c >> 8));
      }
  } else {
    for (y = to; y >= from; --y)
      for (x = winLeft; x <= winRight; ++x) {
        unsigned short c = y - 1 >= from ? cells[y - 1][x] : (unsigned short)(attr << 8 | ' ');
        putCell(x, y, (unsigned char)(c & 0xFF), (unsigned char)(c >> 8));
      }
  }
  placeCursor();
  out()->flush(curX, curY);
}

/* A blank line in the current attribute at the cursor's row; the rows below move down and the
   window's last row is lost. */
void insline(void) {
  settle();
  shiftRows(curY, winBottom, -1);
}
/* The cursor's row goes; the rows below move up and a blank line comes in at the bottom. */
void delline(void) {
  settle();
  shiftRows(curY, winBottom, 1);
}

/* str[0] holds the most characters to read; the line typed (with echo, Backspace rubs out) goes
   from str[2], its length into str[1]; returns &str[2]. */
char *cgets(char *str) {
  int max = (unsigned char)str[0], n = 0;
  for (;;) {
    int c = rtl_getch();
    if (c == 0) {
      rtl_getch(); /* an extended key: not part of the line */
      continue;
    }
    if (c == '\r' || c == '\n') break;
    if (c == '\b') {
      if (n > 0) {
        n--;
        cputs("\b \b");
      }
      continue;
    }
    if (n < max) {
      str[2 + n++] = (char)c;
      putch(c);
    }
  }
  str[1] = (char)n;
  str[2 + n] = '\0';
  return str + 2;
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

void rtl_key_push_front(unsigned short biosKey) {
  int ch = biosKey & 0xFF, scan = biosKey >> 8;
  int extended = (ch == 0 || ch == 0xE0) && scan != 0;
  int n = extended ? 2 : 1;
  if (keyCount > KEY_QUEUE - n) return;
  keyHead = (keyHead - n + KEY_QUEUE) % KEY_QUEUE;
  keyCount += n;
  keyQueue[keyHead] = extended ? 0 : ch;
  if (extended) keyQueue[(keyHead + 1) % KEY_QUEUE] = scan;
}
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

/* One character back: the next getch returns it. Only one fits, as in the library. */
static int pushedBack = -1;

int ungetch(int ch) {
  if (pushedBack >= 0) return EOF;
  pushedBack = ch & 0xFF;
  return pushedBack;
}

void rtl_console_poll_input(void) {
  unsigned short key;
  if (pollHook) pollHook();
  out()->flush(curX, curY);
  if (out()->poll_key(0, &key)) pushKey(key);
}

int kbhit(void) {
  if (pushedBack >= 0) return 1;
  if (!keyCount) lookForKeys(0);
  return keyCount > 0;
}

__attribute__((weak)) int rtl_getch(void) {
  if (pushedBack >= 0) {
    int c = pushedBack;
    pushedBack = -1;
    return c;
  }
  while (!keyCount) lookForKeys(pollHook ? 10 : 100);
  return popByte();
}

__attribute__((weak)) int rtl_getche(void) {
  int c = rtl_getch();
  if (c != 0) putch(c);
  return c;
}
