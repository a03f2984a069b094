/* The BIOS keyboard and mouse services that bioskey and int86 share. */
#ifndef QUIB_RTL_BIOS_H
#define QUIB_RTL_BIOS_H

/* Waits for a key: scan code in the high byte, character in the low byte. */
int rtl_bios_key_wait(void);
/* The code of the key that is waiting (it stays waiting), 0 when none is. */
int rtl_bios_key_peek(void);

/* The mouse driver's state, in the driver's virtual screen (640 x 200 in text mode, one cell
   8 x 8; the graphics mode's pixels in graphics). */
struct rtl_mouse {
  int x, y;
  int buttons;          /* bit 0 left, bit 1 right, bit 2 middle */
  int minX, maxX, minY, maxY;
  int shown;            /* the show count: the cursor is visible when it is above 0 */
  int presses[3], releases[3];
  int pressX[3], pressY[3], releaseX[3], releaseY[3];
};
struct rtl_mouse *rtl_mouse_state(void);
/* Function 0: resets the driver and starts mouse reports; returns the number of buttons. */
int rtl_mouse_reset(void);
/* Looks for pending mouse reports (and keys) once, without waiting. */
void rtl_mouse_poll(void);

#endif
