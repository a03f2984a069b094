/* The back end of conio: what a console sink does with cells and keys. conio.c keeps the
   window, the cursor and the attribute; a sink only shows cells and delivers keys. Coordinates
   here are 0-based screen cells. */
#ifndef QUIB_CONIO_SINK_H
#define QUIB_CONIO_SINK_H

#ifdef __cplusplus
extern "C" {
#endif

struct rtl_sink {
  /* One character byte at (x, y) in attribute attr. */
  void (*put)(int x, int y, unsigned char ch, unsigned char attr);
  /* The cursor was placed explicitly (gotoxy, clrscr, window...). */
  void (*move)(int x, int y);
  /* The cursor went to the window's left edge / one row down as text flowed. */
  void (*carriage_return)(int x, int y);
  void (*line_feed)(int x, int y);
  /* Fills the rectangle (inclusive) with blanks in attr. */
  void (*clear)(int x0, int y0, int x1, int y1, unsigned char attr);
  /* Moves the rectangle's rows up by one and blanks its bottom row in attr. */
  void (*scroll_up)(int x0, int y0, int x1, int y1, unsigned char attr);
  void (*cursor_shape)(int shape);
  /* The end of one conio call: send what is buffered; (x, y) is where conio's cursor stands. */
  void (*flush)(int x, int y);
  /* Waits up to timeout_ms (0: only looks) for a key; returns 1 and the BIOS key code
     (scan << 8 | character) when one came. */
  int (*poll_key)(int timeout_ms, unsigned short *key);
  /* The program's standard output moved the terminal's cursor to (x, y) by itself, the screen
     scrolling up by `scrolled` rows on the way (NULL: nothing to do). */
  void (*followed)(int x, int y, int scrolled);
};

/* Installs a sink; conio moves its cursor there and goes on with its window and attribute. */
void rtl_console_set_sink(const struct rtl_sink *sink);
/* The terminal sink of ansi_sink.c. */
const struct rtl_sink *rtl_ansi_sink(void);
/* The cursor as conio keeps it, 0-based screen cells. */
void rtl_console_cursor(int *x, int *y);

#ifdef __cplusplus
}
#endif
#endif
