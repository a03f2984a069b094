/* Text in the 8 x 8 font, magnified by the character size, horizontal or turned upward. Set
   font pixels take the drawing colour; clear ones leave the screen as it was. The stroked fonts
   (TRIPLEX_FONT to BOLD_FONT) are known by name and number, but their shapes are not here:
   asking for one draws with the 8 x 8 font at the same size. */
#include <string.h>

#include "bgi_internal.h"

void settextstyle(int font, int direction, int charsize) {
  if (font < DEFAULT_FONT || font > BOLD_FONT) {
    bgi.error = grInvalidFontNum;
    return;
  }
  bgi.font = font;
  bgi.direction = direction == VERT_DIR ? VERT_DIR : HORIZ_DIR;
  if (charsize < 1) charsize = 1;
  if (charsize > 10) charsize = 10;
  bgi.charSize = charsize;
}

void settextjustify(int horiz, int vert) {
  if (horiz < LEFT_TEXT || horiz > RIGHT_TEXT || vert < BOTTOM_TEXT || vert > TOP_TEXT) {
    bgi.error = grError;
    return;
  }
  bgi.justH = horiz;
  bgi.justV = vert;
}

void gettextsettings(struct textsettingstype* t) {
  if (!t) return;
  t->font = bgi.font;
  t->direction = bgi.direction;
  t->charsize = bgi.charSize;
  t->horiz = bgi.justH;
  t->vert = bgi.justV;
}

int textwidth(const char* s) { return s ? (int)strlen(s) * 8 * bgi.charSize : 0; }
int textheight(const char* s) {
  (void)s;
  return 8 * bgi.charSize;
}

static void drawGlyph(int x, int y, unsigned char ch) {
  const unsigned char* g;
  int r, c, i, j, s = bgi.charSize;
  if (ch < 0x20 || ch > 0x7E) return; /* no glyph: a blank cell */
  g = bgi_font8x8[ch - 0x20];
  for (r = 0; r < 8; r++) {
    for (c = 0; c < 8; c++) {
      if (!(g[r] & (0x80u >> c))) continue;
      for (i = 0; i < s; i++)
        for (j = 0; j < s; j++) {
          if (bgi.direction == HORIZ_DIR)
            bgi_plot(x + c * s + j, y + r * s + i, bgi.color);
          else /* turned a quarter to the left: glyph rows run left to right, columns upward */
            bgi_plot(x + r * s + i, y - c * s - j, bgi.color);
        }
    }
  }
}

/* Draws s with its reference point at (x, y) in viewport coordinates. */
static void drawText(int x, int y, const char* s) {
  int w = textwidth(s), h = textheight(s), n;
  int ax = x + bgi.view.left, ay = y + bgi.view.top;
  if (bgi.direction == HORIZ_DIR) {
    if (bgi.justH == CENTER_TEXT) ax -= w / 2;
    if (bgi.justH == RIGHT_TEXT) ax -= w;
    if (bgi.justV == CENTER_TEXT) ay -= h / 2;
    if (bgi.justV == BOTTOM_TEXT) ay -= h;
  } else {
    /* the text runs upward from its bottom end; ay is the bottom pixel row of the first glyph */
    if (bgi.justH == CENTER_TEXT) ax -= h / 2;
    if (bgi.justH == RIGHT_TEXT) ax -= h;
    if (bgi.justV == TOP_TEXT) ay += w - 1;
    else if (bgi.justV == CENTER_TEXT) ay += w / 2 - 1;
    else ay -= 1;
  }
  bgi_begin(0);
  for (n = 0; s[n]; n++) {
    if (bgi.direction == HORIZ_DIR)
      drawGlyph(ax + n * 8 * bgi.charSize, ay, (unsigned char)s[n]);
    else
      drawGlyph(ax, ay - n * 8 * bgi.charSize, (unsigned char)s[n]);
  }
  bgi_end();
}

void outtextxy(int x, int y, const char* textstring) {
  if (!bgi_ready() || !textstring) return;
  drawText(x, y, textstring);
}

void outtext(const char* textstring) {
  if (!bgi_ready() || !textstring) return;
  drawText(bgi.cpx, bgi.cpy, textstring);
  if (bgi.direction == HORIZ_DIR && bgi.justH == LEFT_TEXT) bgi.cpx += textwidth(textstring);
}
