/* A small real-mode memory of the program's own: the first megabyte (and the 64 KB above it that
   a segment of 0xFFFF reaches), addressed as segment * 16 + offset. MK_FP gives a pointer into it,
   so that a textbook's far pointer reads and writes without a crash; peek and poke read and write
   it by segment and offset.
   - The BIOS data area (segment 0x40) is filled in before each read through peek and whenever
     MK_FP makes a pointer into it: the equipment word, the memory size, the Shift flags, the
     video mode, columns, rows and cursor, and the clock's tick count.
   - The colour text screen (segment 0xB800, 80 x 25 cells of character and attribute) is the
     console's screen for peek and poke: poke shows the cell through puttext, peek reads what the
     console holds. A write through a pointer into it stays in memory only: nothing sees it.
   Also the BIOS clock (biostime), printer (biosprint) and serial ports (bioscom). */
#define _POSIX_C_SOURCE 200809L
#include <stdint.h>
#include <string.h>
#include <sys/time.h>
#include <time.h>

#include "bios.h"
#include "conio.h"
#include "dos.h"

#define MEMORY_SIZE 0x110000UL
static unsigned char memory[MEMORY_SIZE];

#define BDA 0x400UL
#define BDA_END 0x500UL
#define TEXT_SCREEN 0xB8000UL
#define TEXT_CELLS (80 * 25)

static unsigned long linear(unsigned seg, unsigned off) { return ((seg & 0xFFFFUL) << 4) + (off & 0xFFFFUL); }

/* ---- the clock: 1193180 / 65536 ticks a second, counted from midnight ---- */

static long tickOffset; /* what biostime(1, ...) set, against the real clock */

static long ticksOfDay(void) {
  struct timeval tv;
  struct tm tmv;
  time_t secs;
  double seconds;
  gettimeofday(&tv, NULL);
  secs = tv.tv_sec;
  localtime_r(&secs, &tmv);
  seconds = tmv.tm_hour * 3600.0 + tmv.tm_min * 60.0 + tmv.tm_sec + tv.tv_usec / 1e6;
  return (long)(seconds * 1193180.0 / 65536.0);
}

/* The ticks of a whole day: 0x1800B0. */
#define TICKS_PER_DAY 0x1800B0L

long biostime(int cmd, long newtime) {
  long now = ticksOfDay();
  if (cmd == 1) {
    tickOffset = newtime - now;
    return newtime;
  }
  now += tickOffset;
  now %= TICKS_PER_DAY;
  return now < 0 ? now + TICKS_PER_DAY : now;
}

/* ---- the BIOS data area ---- */

static void putWord(unsigned long at, unsigned value) {
  memory[at] = (unsigned char)value;
  memory[at + 1] = (unsigned char)(value >> 8);
}

/* An int here holds 32 bits and a long 64, so "int far *" and "long far *" read more bytes
   than under DOS. The words that follow the fields beginners read that way (0x10 the
   equipment, 0x1A and 0x1C the key buffer, 0x4A the columns, 0x6C the ticks) stay zero, so such
   a read still gives the field: the memory size (0x13) and the screen buffer's size (0x4C) are
   left out for it. */
static void fillBiosData(void) {
  struct text_info t;
  long ticks = biostime(0, 0);
  int mono;
  gettextinfo(&t);
  mono = t.currmode == MONO;
  /* One diskette drive, a maths coprocessor, 80 x 25 colour (or monochrome); no serial port
     and no printer, as biosprint and bioscom answer. */
  putWord(BDA + 0x10, mono ? 0x0033 : 0x0023);
  memory[BDA + 0x17] = (unsigned char)bioskey(2);
  memory[BDA + 0x18] = 0;
  putWord(BDA + 0x1A, 0); /* the key buffer's head and tail: equal, so empty */
  putWord(BDA + 0x1C, 0);
  memory[BDA + 0x49] = (unsigned char)(mono ? 7 : t.currmode <= 3 ? t.currmode : 3);
  putWord(BDA + 0x4A, t.screenwidth);
  memory[BDA + 0x50] = (unsigned char)(t.winleft + t.curx - 2); /* cursor of page 0 */
  memory[BDA + 0x51] = (unsigned char)(t.wintop + t.cury - 2);
  putWord(BDA + 0x60, 0x0607);
  memory[BDA + 0x62] = 0;
  putWord(BDA + 0x63, mono ? 0x3B4 : 0x3D4);
  putWord(BDA + 0x6C, (unsigned)(ticks & 0xFFFF));
  putWord(BDA + 0x6E, (unsigned)(ticks >> 16));
  memory[BDA + 0x70] = 0;
  memory[BDA + 0x84] = (unsigned char)(t.screenheight - 1);
  putWord(BDA + 0x85, 16); /* character height */
}

/* ---- the text screen ---- */

static int inTextScreen(unsigned long at) { return at >= TEXT_SCREEN && at < TEXT_SCREEN + TEXT_CELLS * 2; }

static int isGbLead(unsigned char c) { return c >= 0xA1 && c <= 0xF7; }
static int isGbTrail(unsigned char c) { return c >= 0xA1 && c <= 0xFE; }

/* Shows the cell that holds at. A Chinese character takes two cells of one row, written one byte
   at a time: the cell goes out together with its partner, so the pair shows as one character
   once both halves are there. */
static void showCell(unsigned long at) {
  unsigned long cell = (at - TEXT_SCREEN) / 2;
  int x = (int)(cell % 80) + 1, y = (int)(cell / 80) + 1;
  const unsigned char* here = &memory[TEXT_SCREEN + cell * 2];
  if (x < 80 && isGbLead(here[0]) && isGbTrail(here[2])) {
    puttext(x, y, x + 1, y, here);
  } else if (x > 1 && isGbTrail(here[0]) && isGbLead(here[-2])) {
    puttext(x - 1, y, x, y, here - 2);
  } else {
    puttext(x, y, x, y, here);
  }
}

static void readCell(unsigned long at) {
  unsigned long cell = (at - TEXT_SCREEN) / 2;
  int x = (int)(cell % 80) + 1, y = (int)(cell / 80) + 1;
  rtl_gettext(x, y, x, y, &memory[TEXT_SCREEN + cell * 2]);
}

static void beforeRead(unsigned long at) {
  if (at >= BDA && at < BDA_END) fillBiosData();
  else if (inTextScreen(at)) readCell(at);
}

static void afterWrite(unsigned long at) {
  if (inTextScreen(at)) showCell(at);
}

int peek(unsigned segment, unsigned offset) {
  unsigned long at = linear(segment, offset);
  beforeRead(at);
  beforeRead(at + 1);
  /* 0 to 65535: an int holds 32 bits, and a word read from the BIOS is a count or flags. */
  return memory[at] | memory[at + 1] << 8;
}

char peekb(unsigned segment, unsigned offset) {
  unsigned long at = linear(segment, offset);
  beforeRead(at);
  return (char)memory[at];
}

void poke(unsigned segment, unsigned offset, int value) {
  unsigned long at = linear(segment, offset);
  putWord(at, (unsigned)value);
  afterWrite(at);
  if (at / 2 != (at + 1) / 2) afterWrite(at + 1); /* a word across two cells */
}

void pokeb(unsigned segment, unsigned offset, char value) {
  unsigned long at = linear(segment, offset);
  memory[at] = (unsigned char)value;
  afterWrite(at);
}

/* ---- far pointers ---- */

/* The segments that MK_FP was given, so that FP_SEG and FP_OFF give them back: a pointer made
   from 0xB800:0x0010 answers 0xB800 and 0x0010, not the same place as 0xB801:0x0000. */
#define SEGMENTS 32
static unsigned segments[SEGMENTS];
static int segmentCount, nextSegment;

static void remember(unsigned seg) {
  int i;
  for (i = 0; i < segmentCount; ++i)
    if (segments[i] == seg) return;
  segments[nextSegment] = seg;
  nextSegment = (nextSegment + 1) % SEGMENTS;
  if (segmentCount < SEGMENTS) segmentCount++;
}

void *rtl_mk_fp(unsigned segment, unsigned offset) {
  unsigned long at = linear(segment, offset);
  segment &= 0xFFFF;
  remember(segment);
  /* The whole segment may be read through the pointer: fill the BIOS data in it. */
  if (linear(segment, 0) < BDA_END && linear(segment, 0xFFFF) >= BDA) fillBiosData();
  return &memory[at];
}

static int inMemory(const volatile void *p) {
  const unsigned char *q = (const unsigned char *)p;
  return q >= memory && q < memory + MEMORY_SIZE;
}

/* The remembered segment that holds the place, the highest one; else the place's own paragraph. */
static unsigned segmentOf(unsigned long at) {
  unsigned best = 0;
  int found = 0, i;
  for (i = 0; i < segmentCount; ++i) {
    unsigned long base = linear(segments[i], 0);
    if (at >= base && at - base <= 0xFFFF && (!found || segments[i] > best)) {
      best = segments[i];
      found = 1;
    }
  }
  return found ? best : (unsigned)(at >> 4);
}

/* A pointer outside the emulated memory (the program's own variables) answers with the high and
   low 16 bits of its host address, so that neighbouring bytes have neighbouring offsets. */
unsigned rtl_fp_seg(const volatile void *p) {
  if (!inMemory(p)) return (unsigned)(((uintptr_t)p >> 16) & 0xFFFF);
  return segmentOf((unsigned long)((const unsigned char *)p - memory));
}

unsigned rtl_fp_off(const volatile void *p) {
  unsigned long at;
  if (!inMemory(p)) return (unsigned)((uintptr_t)p & 0xFFFF);
  at = (unsigned long)((const unsigned char *)p - memory);
  return (unsigned)(at - linear(segmentOf(at), 0));
}

/* ---- the printer and the serial ports: none is there ---- */

/* Printer status: time-out and I/O error, not selected, busy: what a port without a printer
   answered. */
int biosprint(int cmd, int abyte, int port) {
  (void)cmd;
  (void)abyte;
  (void)port;
  return 0x09;
}

/* Serial port: the time-out bit (bit 15) and nothing else, for every command. */
int bioscom(int cmd, char abyte, int port) {
  (void)cmd;
  (void)abyte;
  (void)port;
  return 0x8000;
}
