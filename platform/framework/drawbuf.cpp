/*
 * Fills a row of cells in memory for a view to write out later. The calls that take an indent stop
 * at maxViewWidth, so overlong text is cut and never runs past data. In the fill and text calls a
 * zero attribute keeps the one in the cell, which lets text be laid over a row already coloured.
 * Strings become text cells; moveChar and putChar make graphic ones from codes that carry gfxFlag.
 */
#include "drawbuf.h"

#include <cstring>

namespace {

term::Cell makeCell(ushort c, uchar attr) {
  term::Cell cell;
  cell.ch = uchar(c & 0xFF);
  cell.attr = attr;
  cell.kind = (c & gfxFlag) ? term::Glyph::Graphic : term::Glyph::Text;
  return cell;
}

}  // namespace

void TDrawBuffer::moveChar(ushort indent, ushort c, ushort attr, ushort count) {
  for (int i = indent; i < indent + count && i < maxViewWidth; ++i) {
    if (c != 0) {
      term::Cell cell = makeCell(c, attr ? uchar(attr) : data[i].attr);
      data[i] = cell;
    } else if (attr != 0) {
      data[i].attr = uchar(attr);
    }
  }
}

void TDrawBuffer::moveStr(ushort indent, const char* str, ushort attr) {
  moveStr(indent, str, attr, maxViewWidth);
}

void TDrawBuffer::moveStr(ushort indent, const char* str, ushort attr, ushort maxLen) {
  if (!str) return;
  for (int n = 0; str[n] && n < maxLen && indent + n < maxViewWidth; ++n) {
    term::Cell& cell = data[indent + n];
    cell.ch = uchar(str[n]);
    cell.kind = term::Glyph::Text;
    if (attr) cell.attr = uchar(attr);
  }
}

void TDrawBuffer::moveCStr(ushort indent, const char* str, ushort attrs) {
  if (!str) return;
  bool high = false;
  int i = indent;
  for (const char* p = str; *p && i < maxViewWidth; ++p) {
    // "~O~K" with attrs 0x0501 fills two cells: O in attribute 5, K in attribute 1.
    if (*p == '~') {
      high = !high;
      continue;
    }
    uchar a = high ? uchar(attrs >> 8) : uchar(attrs & 0xFF);
    term::Cell& cell = data[i++];
    cell.ch = uchar(*p);
    cell.kind = term::Glyph::Text;
    if (a) cell.attr = a;
  }
}

void TDrawBuffer::moveBuf(ushort indent, const term::Cell* src, ushort count) {
  for (int n = 0; n < count && indent + n < maxViewWidth; ++n) data[indent + n] = src[n];
}

void TDrawBuffer::putAttribute(ushort indent, ushort attr) {
  if (indent < maxViewWidth) data[indent].attr = uchar(attr);
}

void TDrawBuffer::putChar(ushort indent, ushort c) {
  if (indent < maxViewWidth) {
    data[indent].ch = uchar(c & 0xFF);
    data[indent].kind = (c & gfxFlag) ? term::Glyph::Graphic : term::Glyph::Text;
  }
}

// Counts the cells that moveCStr needs, which is what centring a title takes.
int cstrlen(const char* s) {
  int n = 0;
  if (s)
    for (; *s; ++s)
      if (*s != '~') ++n;
  return n;
}
