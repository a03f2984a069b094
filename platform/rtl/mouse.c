/* The mouse driver: where the mouse is and what its buttons did, fed by the terminal's mouse
   reports and by the graphics window. */
#include "conio.h"
#include "rtl_bios.h"
#include "rtl_console.h"

/* Keeps one shared mouse record, which int86 reads and changes through a pointer. Reports are
   clamped to the current ranges and compared with the buttons stored before. Press and release
   counts therefore add up until a caller or a reset clears them. */
static struct rtl_mouse mouse = {0, 0, 0, 0, 639, 0, 199, 0, {0}, {0}, {0}, {0}, {0}, {0}};

struct rtl_mouse *rtl_mouse_state(void) { return &mouse; }

static int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

void rtl_mouse_report(int x, int y, int buttons) {
  int b;
  x = clamp(x, mouse.minX, mouse.maxX);
  y = clamp(y, mouse.minY, mouse.maxY);
  for (b = 0; b < 3; ++b) {
    /* Only a changed bit counts: buttons going from 1 to 3 add one press for button 1 and none for
       button 0. */
    int was = mouse.buttons >> b & 1, now = buttons >> b & 1;
    if (now && !was) {
      mouse.presses[b]++;
      mouse.pressX[b] = x;
      mouse.pressY[b] = y;
    } else if (was && !now) {
      mouse.releases[b]++;
      mouse.releaseX[b] = x;
      mouse.releaseY[b] = y;
    }
  }
  mouse.x = x;
  mouse.y = y;
  /* Stored after the loop, which needs the old buttons. */
  mouse.buttons = buttons & 7;
}

void rtl_mouse_set_range(int maxX, int maxY) {
  mouse.minX = mouse.minY = 0;
  mouse.maxX = maxX;
  mouse.maxY = maxY;
  /* Pulls the old position inside the new range. */
  mouse.x = clamp(mouse.x, 0, maxX);
  mouse.y = clamp(mouse.y, 0, maxY);
}

int rtl_mouse_reset(void) {
  int b;
  mouse.shown = 0;
  for (b = 0; b < 3; ++b) mouse.presses[b] = mouse.releases[b] = 0;
  /* With maxX 639 this gives 320. */
  mouse.x = (mouse.maxX + 1) / 2;
  mouse.y = (mouse.maxY + 1) / 2;
  rtl_console_mouse_reports(1);
  return 2;
}

void rtl_mouse_poll(void) { rtl_console_poll_input(); }
