/* Pixels, lines, outlines and filled shapes, drawn into display memory through the adapter's
   registers: single pixels in write mode 2 behind a one-bit mask, solid rows eight pixels at a
   time through set/reset. */
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "bgi_internal.h"
#include "vga/vga.h"

#ifndef M_PI
#define M_PI 3.14159265358979323846
#endif

/* Indexed by the fill style number, then by y & 7. In each row byte the high bit is the leftmost
   pixel. USER_FILL has no row here; its pattern lives in bgi.userFill. */
static const unsigned char fillPatterns[USER_FILL][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, /* EMPTY_FILL */
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, /* SOLID_FILL */
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00}, /* LINE_FILL */
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}, /* LTSLASH_FILL */
    {0x07, 0x0E, 0x1C, 0x38, 0x70, 0xE0, 0xC1, 0x83}, /* SLASH_FILL */
    {0x07, 0x83, 0xC1, 0xE0, 0x70, 0x38, 0x1C, 0x0E}, /* BKSLASH_FILL */
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, /* LTBKSLASH_FILL */
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88}, /* HATCH_FILL */
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, /* XHATCH_FILL */
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33}, /* INTERLEAVE_FILL */
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00}, /* WIDE_DOT_FILL */
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00}, /* CLOSE_DOT_FILL */
};

/* Indexed by line style. rawLine consumes the bits from bit 15 downward, one per pixel. */
static const unsigned linePatterns[4] = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};

/* ---- the adapter ---- */

/* The register-write count when bgi_end last left the adapter settled; while it is unchanged,
   nobody else has touched the registers, and the ones that bgi_end leaves need no writing. */
static unsigned long settledAt = (unsigned long)-1;
static int rotateSet;

/* Every bgi_plot and bgi_fill_span must run between this and bgi_end. The pair does not nest: an
   inner bgi_end would put write mode 0 back while the outer shape is still drawing. That is why
   rectangle and the other shapes call viewLine, not line, inside their own bracket. */
void bgi_begin(int xorMode) {
  if (vga_register_writes() != settledAt) {
    outport(0x3C4, 0x0F02);                    /* all four planes */
    outport(0x3CE, 0x0001);                    /* no set/reset */
    /* Each word carries the register index in its low byte and the value in its high byte, so
       0x1803 puts 0x18 in register 3. */
    outport(0x3CE, xorMode ? 0x1803 : 0x0003); /* XOR with the latches, or replace */
  } else if (xorMode) {
    /* The settled state already has replace selected, so only an XOR drawing has a register to
       change here. */
    outport(0x3CE, 0x1803);
  }
  rotateSet = xorMode;
  outport(0x3CE, 0x0205);                      /* write mode 2 */
}

/* Puts back a full bit mask, write mode 0 and, after XOR, the replace function. bgi_begin relies
   on exactly this state when it skips its writes. */
void bgi_end(void) {
  outport(0x3CE, 0xFF08);
  outport(0x3CE, 0x0005);
  if (rotateSet) outport(0x3CE, 0x0003);
  rotateSet = 0;
  /* Taken after the last write so that the writes of bgi_end itself are counted. Taken earlier,
     the count would differ at the next bgi_begin and the shortcut would not be used. */
  settledAt = vga_register_writes();
}

/* Gives the inclusive limits for drawing, in screen coordinates. With viewport clipping off the
   whole screen still bounds it, which keeps the computed memory offsets inside the visible rows. */
static void clipBox(int* l, int* t, int* r, int* b) {
  if (bgi.view.clip) {
    *l = bgi.view.left;
    *t = bgi.view.top;
    *r = bgi.view.right;
    *b = bgi.view.bottom;
  } else {
    *l = 0;
    *t = 0;
    *r = bgi.maxx;
    *b = bgi.maxy;
  }
}

void bgi_plot(int x, int y, int color) {
  unsigned offset;
  int l, t, r, b;
  clipBox(&l, &t, &r, &b);
  /* This must come before the offset is computed: a negative x or y would turn into a huge
     unsigned number. */
  if (x < l || x > r || y < t || y > b) return;
  offset = (unsigned)y * 80u + (unsigned)x / 8u;
  /* For x = 10, y = 2 the offset is 2 * 80 + 1 = 161 and the mask is 0x80 >> 2 = 0x20, so the word
     written is 0x2008. */
  outport(0x3CE, ((0x80u >> (x & 7)) << 8) | 8);
  vga_read(offset); /* loads the latches: the other seven pixels stay */
  vga_write(offset, (unsigned char)color);
}

static const unsigned char* currentPattern(void) {
  return bgi.fillPattern == USER_FILL ? bgi.userFill : fillPatterns[bgi.fillPattern];
}

/* Expects x0 <= x1, both already clipped. In write mode 0 with set/reset enabled on all four
   planes, the colour comes from the set/reset register, and the bit mask picks the pixels of each
   byte. For x0 = 3, x1 = 12 the two bytes get the masks 0x1F and 0xF8. */
static void solidSpan(int x0, int x1, int y, int color) {
  unsigned row = (unsigned)y * 80u;
  unsigned first = row + (unsigned)x0 / 8u, last = row + (unsigned)x1 / 8u, o;
  unsigned char leftMask = (unsigned char)(0xFFu >> (x0 & 7));
  unsigned char rightMask = (unsigned char)(0xFFu << (7 - (x1 & 7)));
  outport(0x3CE, 0x0005);
  outport(0x3CE, ((unsigned)(color & 15) << 8) | 0);
  outport(0x3CE, 0x0F01);
  for (o = first; o <= last; o++) {
    unsigned char m = 0xFF;
    /* A span inside one byte takes both masks: x0 = 2, x1 = 5 gives 0x3F & 0xFC = 0x3C. */
    if (o == first) m &= leftMask;
    if (o == last) m &= rightMask;
    outport(0x3CE, ((unsigned)m << 8) | 8);
    /* The read fills the latches, from which the masked-out pixels are written back. The 0 written
       next carries no colour, since set/reset supplies it. */
    vga_read(o);
    vga_write(o, 0);
  }
  /* Back to what bgi_plot expects within the same bracket. Set/reset has to be off by the end as
     well, because bgi_end does not write that register and a later bgi_begin may skip it. */
  outport(0x3CE, 0x0001);
  outport(0x3CE, 0x0205);
}

/* Takes the ends in either order, both included, and clips them once. Solid and empty fills go by
   whole bytes, other patterns pixel by pixel. Pattern bits that are 0 are drawn in colour 0, so a
   patterned fill covers what was there. */
void bgi_fill_span(int x0, int x1, int y) {
  int l, t, r, b, x;
  const unsigned char* pat;
  if (x0 > x1) {
    int s = x0;
    x0 = x1;
    x1 = s;
  }
  clipBox(&l, &t, &r, &b);
  if (y < t || y > b) return;
  if (x0 < l) x0 = l;
  if (x1 > r) x1 = r;
  if (x0 > x1) return;
  if (bgi.fillPattern == SOLID_FILL) {
    solidSpan(x0, x1, y, bgi.fillColor);
    return;
  }
  if (bgi.fillPattern == EMPTY_FILL) {
    solidSpan(x0, x1, y, 0);
    return;
  }
  /* patterns are anchored to the screen, so neighbouring shapes join seamlessly */
  pat = currentPattern();
  for (x = x0; x <= x1; x++) bgi_plot(x, y, (pat[y & 7] & (0x80u >> (x & 7))) ? bgi.fillColor : 0);
}

/* ---- pixels and the current position ---- */

void putpixel(int x, int y, int color) {
  if (!bgi_ready()) return;
  bgi_begin(0);
  /* The program's coordinates count from the viewport's corner; bgi_plot wants screen coordinates
     and does the clipping. The write mode plays no part, as bgi_begin gets 0. */
  bgi_plot(x + bgi.view.left, y + bgi.view.top, color & 15);
  bgi_end();
}

unsigned getpixel(int x, int y) {
  int v;
  if (!bgi_ready()) return 0;
  v = vga_pixel(x + bgi.view.left, y + bgi.view.top);
  /* A negative reading is reported as colour 0. The clip setting is not consulted, so pixels
     outside the viewport can be read too. */
  return v < 0 ? 0u : (unsigned)v;
}

int getx(void) { return bgi.cpx; }
int gety(void) { return bgi.cpy; }
void moveto(int x, int y) {
  bgi.cpx = x;
  bgi.cpy = y;
}
void moverel(int dx, int dy) {
  bgi.cpx += dx;
  bgi.cpy += dy;
}

/* ---- lines ---- */

void setlinestyle(int linestyle, unsigned upattern, int thickness) {
  /* A bad style or thickness leaves all three settings as they were and is reported through
     graphresult. */
  if (linestyle < SOLID_LINE || linestyle > USERBIT_LINE || (thickness != NORM_WIDTH && thickness != THICK_WIDTH)) {
    bgi.error = grError;
    return;
  }
  bgi.lineStyle = linestyle;
  /* upattern counts only for USERBIT_LINE; the predefined styles take their own pattern. */
  bgi.linePattern = linestyle == USERBIT_LINE ? (upattern & 0xFFFFu) : linePatterns[linestyle];
  bgi.lineThickness = thickness;
}

void getlinesettings(struct linesettingstype* lineinfo) {
  if (!lineinfo) return;
  lineinfo->linestyle = bgi.lineStyle;
  lineinfo->upattern = bgi.linePattern;
  lineinfo->thickness = bgi.lineThickness;
}

/* Anything but XOR_PUT means COPY_PUT. The mode is read by line, rectangle and drawpoly, and by
   what calls them; ellipses and fills start their bracket with 0 and always replace. */
void setwritemode(int mode) { bgi.writeMode = (mode == XOR_PUT) ? XOR_PUT : COPY_PUT; }

/* A line in screen coordinates, both ends included, in the line style. */
static void rawLine(int x1, int y1, int x2, int y2, int color) {
  /* The walk keeps one error term for all directions and advances along the longer axis at every
     step, so no pixel is plotted twice and an XOR line drawn again vanishes. From (0,0) to (4,2)
     err starts at 2 and the pixels are (0,0), (1,0), (2,1), (3,1), (4,2). */
  long dx = labs((long)x2 - x1), dy = labs((long)y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  long err = dx - dy;
  int steep = dy > dx;
  unsigned k = 0;
  for (;;) {
    /* The pattern starts afresh with each line and repeats every 16 pixels. Where its bit is 0
       nothing is plotted, so the screen shows through. */
    if (bgi.linePattern & (0x8000u >> (k & 15))) {
      bgi_plot(x1, y1, color);
      if (bgi.lineThickness == THICK_WIDTH) {
        /* The two extra pixels lie across the line: left and right of a steep one, above and below
           a flat one. */
        if (steep) {
          bgi_plot(x1 - 1, y1, color);
          bgi_plot(x1 + 1, y1, color);
        } else {
          bgi_plot(x1, y1 - 1, color);
          bgi_plot(x1, y1 + 1, color);
        }
      }
    }
    k++;
    /* Tested after plotting, so the last point is drawn and a line of zero length still gives one
       pixel. */
    if (x1 == x2 && y1 == y2) break;
    {
      /* Both tests use this one value. Reading err again after the first adjustment would upset
         the choice of diagonal steps. */
      long e2 = 2 * err;
      if (e2 > -dy) {
        err -= dy;
        x1 += sx;
      }
      if (e2 < dx) {
        err += dx;
        y1 += sy;
      }
    }
  }
}

/* Moves a line from viewport to screen coordinates and draws it in the current colour; the caller
   must have called bgi_begin. A line with any coordinate beyond 30000 in either direction is not
   drawn at all. */
static void viewLine(int x1, int y1, int x2, int y2) {
  int ox = bgi.view.left, oy = bgi.view.top;
  /* far ends are brought near the screen first so that the walk stays short */
  if (abs(x1) > 30000 || abs(x2) > 30000 || abs(y1) > 30000 || abs(y2) > 30000) return;
  rawLine(x1 + ox, y1 + oy, x2 + ox, y2 + oy, bgi.color);
}

void line(int x1, int y1, int x2, int y2) {
  if (!bgi_ready()) return;
  bgi_begin(bgi.writeMode == XOR_PUT);
  viewLine(x1, y1, x2, y2);
  bgi_end();
}

void lineto(int x, int y) {
  /* The old position is saved before the new one is stored. The position moves even if line then
     draws nothing. */
  int fx = bgi.cpx, fy = bgi.cpy;
  bgi.cpx = x;
  bgi.cpy = y;
  line(fx, fy, x, y);
}

void linerel(int dx, int dy) { lineto(bgi.cpx + dx, bgi.cpy + dy); }

void rectangle(int left, int top, int right, int bottom) {
  if (!bgi_ready()) return;
  bgi_begin(bgi.writeMode == XOR_PUT);
  viewLine(left, top, right, top);
  viewLine(right, top, right, bottom);
  viewLine(right, bottom, left, bottom);
  viewLine(left, bottom, left, top);
  bgi_end();
}

void drawpoly(int numpoints, const int* polypoints) {
  int i;
  if (!bgi_ready() || !polypoints) return;
  bgi_begin(bgi.writeMode == XOR_PUT);
  /* Joins neighbouring points only, so n points give n - 1 lines. To close the figure the caller
     repeats the first point at the end. */
  for (i = 0; i + 1 < numpoints; i++)
    viewLine(polypoints[2 * i], polypoints[2 * i + 1], polypoints[2 * i + 2], polypoints[2 * i + 3]);
  bgi_end();
}

/* ---- ellipses ---- */

/* Calls fn for every point of the ellipse outline around (0, 0), each once. */
typedef void (*PointFn)(int dx, int dy, void* ctx);

/* Mirrors one point into the four quadrants. A zero coordinate is its own mirror image, so (5, 0)
   gives just (5, 0) and (-5, 0). */
static void four(int x, int y, PointFn fn, void* ctx) {
  fn(x, y, ctx);
  if (x) fn(-x, y, ctx);
  if (y) fn(x, -y, ctx);
  if (x && y) fn(-x, -y, ctx);
}

static void ellipsePoints(int xr, int yr, PointFn fn, void* ctx) {
  /* 64 bits are needed: with both radii at the limit of 16000, 4 * a2 * b2 is about 2.6e17. */
  long long a2 = (long long)xr * xr, b2 = (long long)yr * yr;
  long long x = 0, y = yr, d, px, py;
  /* With a radius of 0 the outline shrinks to a straight stroke, or to a single point if both are
     0. */
  if (xr <= 0 || yr <= 0) {
    int i;
    if (xr <= 0 && yr <= 0) {
      fn(0, 0, ctx);
    } else if (xr <= 0) {
      for (i = -yr; i <= yr; i++) fn(0, i, ctx);
    } else {
      for (i = -xr; i <= xr; i++) fn(i, 0, ctx);
    }
    return;
  }
  /* the first region, where the outline is flatter than 45 degrees: step x */
  px = 0;
  /* px and py hold 2 * b2 * x and 2 * a2 * y, updated by addition as x and y step. The outline
     stays flatter than 45 degrees while px < py. */
  py = 2 * a2 * y;
  d = 4 * b2 - 4 * a2 * yr + a2; /* four times b2 - a2*yr + a2/4 */
  /* For both radii 2, d starts at -12 and this loop yields (0,2) and (1,2); the second region adds
     (2,1) and (2,0). */
  while (px < py) {
    four((int)x, (int)y, fn, ctx);
    x++;
    px += 2 * b2;
    if (d < 0) {
      d += 4 * (px + b2);
    } else {
      y--;
      py -= 2 * a2;
      d += 4 * (px - py + b2);
    }
  }
  /* the second region: step y; the test value is four times b2(x+1/2)^2 + a2(y-1)^2 - a2b2 */
  d = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
  /* Runs down to row 0, and y never drops by more than one, so every row gets a point. fillellipse
     needs that for its table of widths. */
  while (y >= 0) {
    four((int)x, (int)y, fn, ctx);
    y--;
    py -= 2 * a2;
    if (d > 0) {
      d += 4 * (a2 - py);
    } else {
      x++;
      px += 2 * b2;
      d += 4 * (px - py + a2);
    }
  }
}

/* Handed through the void pointer of ellipsePoints to its callbacks. The centre is in screen
   coordinates and the radii are not negative; setArc sees to both. */
struct ArcCtx {
  int cx, cy, xr, yr;
  double from, to; /* degrees, from <= to, to - from < 360 unless full */
  int full;
  int color;
  int* width; /* fillellipse: the widest dx of each row dy (index dy + yr) */
};

static int angleInside(const struct ArcCtx* a, int dx, int dy) {
  double ang;
  if (a->full) return 1;
  /* the angle in the ellipse's own terms, counter-clockwise from the right */
  ang = atan2(-(double)dy * (a->xr ? a->xr : 1), (double)dx * (a->yr ? a->yr : 1)) * 180.0 / M_PI;
  /* Brings the angle into the range of the arc, whose end may exceed 360. For an arc from 300 to
     420, a point at 30 becomes 390 and is inside; one at 200 becomes 560 and is outside. The 1e-9
     absorbs rounding at the two ends. */
  if (ang < 0) ang += 360.0;
  if (ang < a->from - 1e-9) ang += 360.0;
  return ang <= a->to + 1e-9;
}

/* Only the thickness of the line style applies to curves, not its pattern. A thick outline adds
   the pixel to the right and the one below. */
static void plotArcPoint(int dx, int dy, void* p) {
  struct ArcCtx* a = (struct ArcCtx*)p;
  if (!angleInside(a, dx, dy)) return;
  bgi_plot(a->cx + dx, a->cy + dy, a->color);
  if (bgi.lineThickness == THICK_WIDTH) {
    bgi_plot(a->cx + dx + 1, a->cy + dy, a->color);
    bgi_plot(a->cx + dx, a->cy + dy + 1, a->color);
  }
}

/* Fills the context and also records the arc for getarccoords, so every ellipse, filled or not,
   replaces that record. The start is brought into 0 to 360 and the end kept above it: -90 to 90
   becomes 270 to 450. */
static void setArc(struct ArcCtx* a, int x, int y, int stangle, int endangle, int xr, int yr) {
  double st = fmod((double)stangle, 360.0), en;
  if (st < 0) st += 360.0;
  en = st + ((double)endangle - (double)stangle);
  a->cx = x + bgi.view.left;
  a->cy = y + bgi.view.top;
  a->xr = abs(xr);
  a->yr = abs(yr);
  a->full = (endangle - stangle) >= 360 || (endangle - stangle) <= -360;
  /* An end below the start means the arc passes 0 degrees: 350 to 10 gives 350 - 340 + 360 = 370. */
  if (en < st) en = st + fmod(en - st, 360.0) + 360.0;
  a->from = st;
  a->to = en;
  a->color = bgi.color;
  a->width = NULL;
  bgi.arc.x = x;
  bgi.arc.y = y;
  /* Kept in viewport coordinates, as the caller gave them. The sine is subtracted because y grows
     downward while angles turn counter-clockwise. */
  bgi.arc.xstart = x + (int)lround(cos(stangle * M_PI / 180.0) * a->xr);
  bgi.arc.ystart = y - (int)lround(sin(stangle * M_PI / 180.0) * a->yr);
  bgi.arc.xend = x + (int)lround(cos(endangle * M_PI / 180.0) * a->xr);
  bgi.arc.yend = y - (int)lround(sin(endangle * M_PI / 180.0) * a->yr);
}

/* Larger radii make the shape functions return without drawing and without setting an error. */
static int radiusTooLarge(int xr, int yr) { return abs(xr) > 16000 || abs(yr) > 16000; }

void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius) {
  struct ArcCtx a;
  if (!bgi_ready() || radiusTooLarge(xradius, yradius)) return;
  setArc(&a, x, y, stangle, endangle, xradius, yradius);
  bgi_begin(0);
  ellipsePoints(a.xr, a.yr, plotArcPoint, &a);
  bgi_end();
}

/* Corrects for pixels that are not square: in the 350-line mode a radius of 100 gives 100 * 7750 /
   10000 = 77 rows. */
static int circleYRadius(int radius) {
  int xasp, yasp;
  getaspectratio(&xasp, &yasp);
  return (int)((long)abs(radius) * xasp / yasp);
}

void arc(int x, int y, int stangle, int endangle, int radius) {
  ellipse(x, y, stangle, endangle, radius, circleYRadius(radius));
}

void circle(int x, int y, int radius) { ellipse(x, y, 0, 360, radius, circleYRadius(radius)); }

void getarccoords(struct arccoordstype* arccoords) {
  if (arccoords) *arccoords = bgi.arc;
}

/* A flat part of the outline has several points in one row; the widest is kept. Row dy = -yr lands
   at index 0. */
static void noteWidth(int dx, int dy, void* p) {
  struct ArcCtx* a = (struct ArcCtx*)p;
  int* w = &a->width[dy + a->yr];
  if (abs(dx) > *w) *w = abs(dx);
}

void fillellipse(int x, int y, int xradius, int yradius) {
  struct ArcCtx a;
  int dy;
  if (!bgi_ready() || radiusTooLarge(xradius, yradius)) return;
  setArc(&a, x, y, 0, 360, xradius, yradius);
  /* One entry for each row from -yr to yr. They must start at 0, since noteWidth only ever raises
     them. */
  a.width = (int*)calloc((size_t)(2 * a.yr + 1), sizeof(int));
  if (!a.width) {
    bgi.error = grNoScanMem;
    return;
  }
  /* This pass only measures and draws nothing, so it can run before bgi_begin. */
  ellipsePoints(a.xr, a.yr, noteWidth, &a);
  bgi_begin(0);
  /* the inside in the fill style, then the outline in the drawing colour over its edge */
  for (dy = -a.yr; dy <= a.yr; dy++) {
    int w = a.width[dy + a.yr];
    bgi_fill_span(a.cx - w, a.cx + w, a.cy + dy);
  }
  ellipsePoints(a.xr, a.yr, plotArcPoint, &a);
  bgi_end();
  free(a.width);
}

/* A filled wedge of the ellipse, outlined in the drawing colour with its two radii. */
static void filledSector(int x, int y, int stangle, int endangle, int xr, int yr) {
  struct ArcCtx a;
  int dx, dy;
  if (!bgi_ready() || radiusTooLarge(xr, yr)) return;
  setArc(&a, x, y, stangle, endangle, xr, yr);
  bgi_begin(0);
  for (dy = -a.yr; dy <= a.yr; dy++) {
    for (dx = -a.xr; dx <= a.xr; dx++) {
      /* Each pixel of the bounding box is scaled to a unit circle and tested there; a zero radius
         is kept out of the division. Fills go in spans of one pixel, so clipping and patterns work
         as elsewhere. */
      double ex = a.xr ? (double)dx / a.xr : 0, ey = a.yr ? (double)dy / a.yr : 0;
      if (ex * ex + ey * ey > 1.0 || !angleInside(&a, dx, dy)) continue;
      bgi_fill_span(a.cx + dx, a.cx + dx, a.cy + dy);
    }
  }
  ellipsePoints(a.xr, a.yr, plotArcPoint, &a);
  /* setArc left the arc's ends in viewport coordinates, so the origin is added for rawLine. Unlike
     the curve, the two radii follow the line pattern. */
  rawLine(a.cx, a.cy, bgi.arc.xstart + bgi.view.left, bgi.arc.ystart + bgi.view.top, bgi.color);
  rawLine(a.cx, a.cy, bgi.arc.xend + bgi.view.left, bgi.arc.yend + bgi.view.top, bgi.color);
  bgi_end();
}

void pieslice(int x, int y, int stangle, int endangle, int radius) {
  filledSector(x, y, stangle, endangle, radius, circleYRadius(radius));
}

void sector(int x, int y, int stangle, int endangle, int xradius, int yradius) {
  filledSector(x, y, stangle, endangle, xradius, yradius);
}

/* ---- fills ---- */

void setfillstyle(int pattern, int color) {
  /* USER_FILL is refused here and can be set only through setfillpattern, which supplies the
     pattern too. This also keeps the index into fillPatterns in range. */
  if (pattern < EMPTY_FILL || pattern >= USER_FILL) {
    bgi.error = grError;
    return;
  }
  bgi.fillPattern = pattern;
  bgi.fillColor = color & 15;
}

void setfillpattern(const char* upattern, int color) {
  if (!upattern) return;
  memcpy(bgi.userFill, upattern, 8);
  bgi.fillPattern = USER_FILL;
  bgi.fillColor = color & 15;
}

void getfillsettings(struct fillsettingstype* fillinfo) {
  if (!fillinfo) return;
  fillinfo->pattern = bgi.fillPattern;
  fillinfo->color = bgi.fillColor;
}

void getfillpattern(char* pattern) {
  if (pattern) memcpy(pattern, bgi.userFill, 8);
}

void bar(int left, int top, int right, int bottom) {
  int y;
  if (!bgi_ready()) return;
  if (left > right) {
    int s = left;
    left = right;
    right = s;
  }
  if (top > bottom) {
    int s = top;
    top = bottom;
    bottom = s;
  }
  /* Bounds the loop for extreme arguments. The margin of 1000 exceeds any viewport offset, so no
     visible row is lost; bgi_fill_span clips the rest. */
  if (top < -1000) top = -1000;
  if (bottom > bgi.maxy + 1000) bottom = bgi.maxy + 1000;
  bgi_begin(0);
  for (y = top; y <= bottom; y++) bgi_fill_span(left + bgi.view.left, right + bgi.view.left, y + bgi.view.top);
  bgi_end();
}

void bar3d(int left, int top, int right, int bottom, int depth, int topflag) {
  /* The depth edges rise three quarters as far as they go right: depth 20 gives 15 rows. */
  int d = depth, dy = depth * 3 / 4;
  bar(left, top, right, bottom);
  rectangle(left, top, right, bottom);
  if (!bgi_ready() || depth == 0) return;
  /* Opened only now because bar and rectangle each run a bracket of their own. */
  bgi_begin(0);
  viewLine(right, bottom, right + d, bottom - dy);
  viewLine(right + d, bottom - dy, right + d, top - dy);
  if (topflag) {
    viewLine(right, top, right + d, top - dy);
    viewLine(left, top, left + d, top - dy);
    viewLine(left + d, top - dy, right + d, top - dy);
  }
  bgi_end();
}

static int compareInt(const void* a, const void* b) {
  int x = *(const int*)a, y = *(const int*)b;
  return (x > y) - (x < y);
}

void fillpoly(int numpoints, const int* polypoints) {
  int i, y, ymin, ymax, *xs;
  if (!bgi_ready() || !polypoints || numpoints < 2) return;
  /* An edge crosses a row at most once, so one entry per point is enough. */
  xs = (int*)malloc(sizeof(int) * (size_t)numpoints);
  if (!xs) {
    bgi.error = grNoScanMem;
    return;
  }
  ymin = ymax = polypoints[1];
  for (i = 1; i < numpoints; i++) {
    if (polypoints[2 * i + 1] < ymin) ymin = polypoints[2 * i + 1];
    if (polypoints[2 * i + 1] > ymax) ymax = polypoints[2 * i + 1];
  }
  if (ymin < -bgi.view.top) ymin = -bgi.view.top;
  if (ymax > bgi.maxy - bgi.view.top) ymax = bgi.maxy - bgi.view.top;
  bgi_begin(0);
  /* even-odd rule at the middle of each pixel row */
  for (y = ymin; y <= ymax; y++) {
    int n = 0;
    /* Corners have whole coordinates, so none lies on yc. Horizontal edges therefore never match,
       the division is never by 0, and the crossings come in pairs. On row 2 the edge (0,0)-(10,5)
       is crossed at 2.5 * 10 / 5 = 5. */
    double yc = y + 0.5;
    for (i = 0; i < numpoints; i++) {
      int j = (i + 1) % numpoints;
      double y1 = polypoints[2 * i + 1], y2 = polypoints[2 * j + 1];
      double x1 = polypoints[2 * i], x2 = polypoints[2 * j];
      if ((y1 <= yc && y2 > yc) || (y2 <= yc && y1 > yc))
        xs[n++] = (int)floor(x1 + (yc - y1) * (x2 - x1) / (y2 - y1) + 0.5);
    }
    qsort(xs, (size_t)n, sizeof(int), compareInt);
    for (i = 0; i + 1 < n; i += 2)
      bgi_fill_span(xs[i] + bgi.view.left, xs[i + 1] + bgi.view.left, y + bgi.view.top);
  }
  /* The outline comes last, over the edge of the fill, and includes the side from the last point
     to the first. */
  for (i = 0; i < numpoints; i++) {
    int j = (i + 1) % numpoints;
    viewLine(polypoints[2 * i], polypoints[2 * i + 1], polypoints[2 * j], polypoints[2 * j + 1]);
  }
  bgi_end();
  free(xs);
}

/* Flood fill: rows of pixels that are neither the border colour nor filled yet, grown from the
   seed row by row. A mark per pixel keeps patterned fills, whose pixels may look unfilled, from
   going round in circles. */
static unsigned char filled[VGA_WIDTH * VGA_HEIGHT];

/* A pixel, in screen coordinates, from which a run is still to be widened. */
struct Seed {
  int x, y;
};

void floodfill(int x, int y, int border) {
  int l, t, r, b;
  size_t count = 0, cap = 1024;
  struct Seed* stack;
  if (!bgi_ready()) return;
  clipBox(&l, &t, &r, &b);
  x += bgi.view.left;
  y += bgi.view.top;
  border &= 15;
  if (x < l || x > r || y < t || y > b) return;
  stack = (struct Seed*)malloc(cap * sizeof *stack);
  if (!stack) {
    bgi.error = grNoFloodMem;
    return;
  }
  memset(filled, 0, sizeof filled);
#define OPEN(px, py) (!filled[(py) * VGA_WIDTH + (px)] && vga_pixel((px), (py)) != border)
  stack[count].x = x;
  stack[count++].y = y;
  bgi_begin(0);
  while (count) {
    struct Seed s = stack[--count];
    int lx = s.x, rx = s.x, row, i;
    /* A seed may have been filled through another run since it was pushed, or the first one may
       lie on the border. */
    if (!OPEN(s.x, s.y)) continue;
    while (lx > l && OPEN(lx - 1, s.y)) lx--;
    while (rx < r && OPEN(rx + 1, s.y)) rx++;
    for (i = lx; i <= rx; i++) filled[s.y * VGA_WIDTH + i] = 1;
    bgi_fill_span(lx, rx, s.y);
    for (row = s.y - 1; row <= s.y + 1; row += 2) {
      /* Pushes one seed for each open stretch next to the run: with 3 to 5 and 8 to 9 open, seeds
         go in at 3 and 8. The stretch may reach beyond lx or rx; the widening above finds its full
         extent later. */
      int inRun = 0;
      if (row < t || row > b) continue;
      for (i = lx; i <= rx; i++) {
        int open = OPEN(i, row);
        if (open && !inRun) {
          if (count == cap) {
            /* Held apart until it is known to be good, as a failed realloc leaves the old block
               allocated and still to be freed. */
            struct Seed* bigger = (struct Seed*)realloc(stack, cap * 2 * sizeof *stack);
            if (!bigger) {
              bgi.error = grNoFloodMem;
              count = 0;
              break;
            }
            stack = bigger;
            cap *= 2;
          }
          stack[count].x = i;
          stack[count++].y = row;
        }
        inRun = open;
      }
    }
  }
#undef OPEN
  bgi_end();
  free(stack);
}
