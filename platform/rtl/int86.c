/* The software interrupts that beginners' programs call through int86 and intdos: the mouse
   driver (0x33, functions 0-8), the video BIOS (0x10: set mode, cursor, characters), the keyboard
   BIOS (0x16) and DOS (0x21: characters, date and time, version, drive, exit). A service that is
   not here leaves the registers as they were, as an interrupt without a handler did. */
#define _POSIX_C_SOURCE 200809L
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/time.h>
#include <time.h>

#include "conio.h"
#include "dos.h"
#include "rtl_bios.h"

#define ZERO_FLAG 0x40

static int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

static void mouseService(union REGS *r) {
  struct rtl_mouse *m = rtl_mouse_state();
  int b;
  switch (r->x.ax) {
    case 0: /* reset: the driver is there, with two buttons */
      r->x.bx = (unsigned short)rtl_mouse_reset();
      r->x.ax = 0xFFFF;
      break;
    case 1: m->shown++; break;
    case 2: m->shown--; break;
    case 3: /* position and buttons */
      rtl_mouse_poll();
      r->x.bx = (unsigned short)m->buttons;
      r->x.cx = (unsigned short)m->x;
      r->x.dx = (unsigned short)m->y;
      break;
    case 4: /* puts the mouse at (cx, dx) */
      m->x = clamp((short)r->x.cx, m->minX, m->maxX);
      m->y = clamp((short)r->x.dx, m->minY, m->maxY);
      break;
    case 5:   /* presses of button bx (0 left, 1 right, 2 middle) since the last call, */
    case 6: { /* or releases, and where the last one was */
      int press = r->x.ax == 5;
      rtl_mouse_poll();
      b = r->x.bx <= 2 ? r->x.bx : 0;
      r->x.ax = (unsigned short)m->buttons;
      r->x.bx = (unsigned short)(press ? m->presses[b] : m->releases[b]);
      r->x.cx = (unsigned short)(press ? m->pressX[b] : m->releaseX[b]);
      r->x.dx = (unsigned short)(press ? m->pressY[b] : m->releaseY[b]);
      if (press) m->presses[b] = 0;
      else m->releases[b] = 0;
      break;
    }
    case 7:   /* horizontal range cx..dx */
    case 8: { /* vertical range */
      int lo = (short)r->x.cx, hi = (short)r->x.dx;
      if (lo > hi) {
        int t = lo;
        lo = hi;
        hi = t;
      }
      if (r->x.ax == 7) {
        m->minX = lo;
        m->maxX = hi;
        m->x = clamp(m->x, lo, hi);
      } else {
        m->minY = lo;
        m->maxY = hi;
        m->y = clamp(m->y, lo, hi);
      }
      break;
    }
    default: break;
  }
}

static void videoService(union REGS *r) {
  switch (r->h.ah) {
    case 0x00: /* set mode: the text modes clear the screen; graphics modes need initgraph here */
      if (r->h.al <= 3 || r->h.al == 7) textmode(r->h.al == 7 ? MONO : r->h.al);
      break;
    case 0x01: /* cursor shape: start line ch, end line cl; bit 5 of ch hides it */
      _setcursortype((r->h.ch & 0x20) ? _NOCURSOR : (r->h.cl - r->h.ch >= 4 ? _SOLIDCURSOR : _NORMALCURSOR));
      break;
    case 0x02: /* cursor to row dh, column dl (0-based, whole screen) */
      gotoxy(r->h.dl + 1, r->h.dh + 1);
      break;
    case 0x03: { /* where the cursor is */
      struct text_info t;
      gettextinfo(&t);
      r->h.dh = (unsigned char)(t.wintop + t.cury - 2);
      r->h.dl = (unsigned char)(t.winleft + t.curx - 2);
      r->x.cx = 0x0607;
      break;
    }
    case 0x09: { /* character al in attribute bl, cx times, the cursor staying */
      struct text_info t;
      int x, y, i;
      gettextinfo(&t);
      x = t.curx;
      y = t.cury;
      textattr(r->h.bl);
      for (i = 0; i < r->x.cx; ++i) putch(r->h.al);
      gotoxy(x, y);
      textattr(t.attribute);
      break;
    }
    case 0x0E: putch(r->h.al); break; /* teletype */
    case 0x0F: /* the current mode: 80 columns, mode 3 */
      r->h.ah = 80;
      r->h.al = 3;
      r->h.bh = 0;
      break;
    default: break;
  }
}

static void keyboardService(union REGS *r) {
  int key;
  switch (r->h.ah) {
    case 0x00: case 0x10: r->x.ax = (unsigned short)rtl_bios_key_wait(); break;
    case 0x01: case 0x11:
      key = rtl_bios_key_peek();
      if (key) {
        r->x.ax = (unsigned short)key;
        r->x.flags &= (unsigned short)~ZERO_FLAG;
      } else {
        r->x.flags |= ZERO_FLAG;
      }
      break;
    case 0x02: case 0x12: r->h.al = 0; break; /* the Shift flags: none held */
    default: break;
  }
}

static void dosService(union REGS *r) {
  time_t now;
  struct tm tmv;
  struct timeval tv;
  int c;
  switch (r->h.ah) {
    case 0x01: /* a key with echo */
      c = rtl_getch();
      if (c) putch(c);
      r->h.al = (unsigned char)c;
      break;
    case 0x02: putch(r->h.dl); break;
    case 0x06: /* direct console: dl 0xFF reads a key without waiting */
      if (r->h.dl != 0xFF) {
        putch(r->h.dl);
      } else if (kbhit()) {
        r->h.al = (unsigned char)rtl_getch();
        r->x.flags &= (unsigned short)~ZERO_FLAG;
      } else {
        r->h.al = 0;
        r->x.flags |= ZERO_FLAG;
      }
      break;
    case 0x07: case 0x08: r->h.al = (unsigned char)rtl_getch(); break;
    case 0x0B: r->h.al = kbhit() ? 0xFF : 0; break;
    case 0x19: r->h.al = (unsigned char)getdisk(); break;
    case 0x2A: /* the date: year cx, month dh, day dl, weekday al (0 Sunday) */
      now = time(NULL);
      localtime_r(&now, &tmv);
      r->x.cx = (unsigned short)(tmv.tm_year + 1900);
      r->h.dh = (unsigned char)(tmv.tm_mon + 1);
      r->h.dl = (unsigned char)tmv.tm_mday;
      r->h.al = (unsigned char)tmv.tm_wday;
      break;
    case 0x2C: /* the time: hour ch, minute cl, second dh, hundredths dl */
      gettimeofday(&tv, NULL);
      now = tv.tv_sec;
      localtime_r(&now, &tmv);
      r->h.ch = (unsigned char)tmv.tm_hour;
      r->h.cl = (unsigned char)tmv.tm_min;
      r->h.dh = (unsigned char)tmv.tm_sec;
      r->h.dl = (unsigned char)(tv.tv_usec / 10000);
      break;
    case 0x30: r->h.al = 6; r->h.ah = 22; break; /* version 6.22 */
    case 0x4C: exit(r->h.al);
    default: break;
  }
}

int int86(int intno, union REGS *inregs, union REGS *outregs) {
  union REGS r = *inregs;
  r.x.cflag = 0;
  switch (intno) {
    case 0x33: mouseService(&r); break;
    case 0x10: videoService(&r); break;
    case 0x16: keyboardService(&r); break;
    case 0x21: dosService(&r); break;
    default: break;
  }
  *outregs = r;
  return r.x.ax;
}

int int86x(int intno, union REGS *inregs, union REGS *outregs, struct SREGS *segregs) {
  (void)segregs;
  return int86(intno, inregs, outregs);
}

int intdos(union REGS *inregs, union REGS *outregs) { return int86(0x21, inregs, outregs); }

int intdosx(union REGS *inregs, union REGS *outregs, struct SREGS *segregs) {
  (void)segregs;
  return int86(0x21, inregs, outregs);
}
