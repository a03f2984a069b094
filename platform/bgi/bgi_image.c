/* Images: a rectangle of the screen saved into a program's buffer and put back elsewhere,
   combined with the screen by a put mode. The buffer holds two 16-bit words, width - 1 and
   height - 1, then the pixels, two to a byte (the left one in the high half), row by row. */
#include <string.h>

#include "bgi_internal.h"
#include "vga/vga.h"

static void order(int* a, int* b) {
  if (*a > *b) {
    int t = *a;
    *a = *b;
    *b = t;
  }
}

unsigned imagesize(int left, int top, int right, int bottom) {
  unsigned w, h;
  order(&left, &right);
  order(&top, &bottom);
  w = (unsigned)(right - left + 1);
  h = (unsigned)(bottom - top + 1);
  return 4u + (w + 1u) / 2u * h;
}

void getimage(int left, int top, int right, int bottom, void* bitmap) {
  unsigned short* head = (unsigned short*)bitmap;
  unsigned char* p;
  int w, h, x, y, rowBytes;
  if (!bitmap || !bgi_ready()) return;
  order(&left, &right);
  order(&top, &bottom);
  w = right - left + 1;
  h = bottom - top + 1;
  head[0] = (unsigned short)(w - 1);
  head[1] = (unsigned short)(h - 1);
  p = (unsigned char*)bitmap + 4;
  rowBytes = (w + 1) / 2;
  memset(p, 0, (size_t)rowBytes * (size_t)h);
  for (y = 0; y < h; y++)
    for (x = 0; x < w; x++) {
      int v = vga_pixel(left + x + bgi.view.left, top + y + bgi.view.top);
      if (v < 0) v = 0;
      p[y * rowBytes + x / 2] |= (unsigned char)((v & 15) << ((x & 1) ? 0 : 4));
    }
}

void putimage(int left, int top, const void* bitmap, int op) {
  const unsigned short* head = (const unsigned short*)bitmap;
  const unsigned char* p;
  int w, h, x, y, rowBytes;
  if (!bitmap || !bgi_ready()) return;
  w = head[0] + 1;
  h = head[1] + 1;
  p = (const unsigned char*)bitmap + 4;
  rowBytes = (w + 1) / 2;
  bgi_begin(0);
  for (y = 0; y < h; y++)
    for (x = 0; x < w; x++) {
      int sx = left + x + bgi.view.left, sy = top + y + bgi.view.top;
      int src = (p[y * rowBytes + x / 2] >> ((x & 1) ? 0 : 4)) & 15, dst, v;
      if (op == COPY_PUT) {
        v = src;
      } else if (op == NOT_PUT) {
        v = ~src & 15;
      } else {
        dst = vga_pixel(sx, sy);
        if (dst < 0) continue; /* off the screen */
        v = op == XOR_PUT ? dst ^ src : op == OR_PUT ? dst | src : op == AND_PUT ? dst & src : src;
      }
      bgi_plot(sx, sy, v);
    }
  bgi_end();
}
