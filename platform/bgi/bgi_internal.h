/* The graphics library's state and the drawing primitives that its calls share. */
#ifndef QUIB_BGI_INTERNAL_H
#define QUIB_BGI_INTERNAL_H

#include "graphics.h"

struct BgiState {
  int initialised;
  int error;
  int mode;
  int maxx, maxy;
  int color, bkcolor;
  int fillPattern, fillColor;
  unsigned char userFill[8];
  int lineStyle, lineThickness;
  unsigned linePattern; /* 16 bits, the first pixel in bit 15 */
  int writeMode;
  int font, direction, charSize, justH, justV;
  struct viewporttype view;
  int cpx, cpy;         /* current position, relative to the viewport */
  struct arccoordstype arc;
};

extern struct BgiState bgi;
extern const unsigned char bgi_font8x8[95][8];

/* The adapter is programmed for one drawing call between begin and end; end leaves the
   registers as the 16-colour mode sets them (write mode 0, all bits, no rotation). */
void bgi_begin(int xorMode);
void bgi_end(void);
/* One pixel in screen coordinates, clipped to the viewport when clipping is on, else to the
   screen. Between bgi_begin and bgi_end. */
void bgi_plot(int x, int y, int color);
/* A row of pixels in screen coordinates with the current fill (pattern and colour), clipped. */
void bgi_fill_span(int x0, int x1, int y);
/* Is drawing allowed? Sets grNoInitGraph when not. */
int bgi_ready(void);

#endif
