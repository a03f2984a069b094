// A row of screen cells that a view builds before it writes it with writeLine or writeBuf.
#pragma once
#include "commands.h"
#include "terminal/text_screen.h"
#include "tvtypes.h"

class TDrawBuffer {
 public:
  // c is a text byte (0-255) or a graphic character gfx(n); count cells from indent.
  // An attr of 0 keeps each cell's attribute.
  void moveChar(ushort indent, ushort c, ushort attr, ushort count);
  // Text bytes of str (up to its NUL), each in attr (0 keeps the attributes).
  void moveStr(ushort indent, const char* str, ushort attr);
  // At most maxLen bytes of str.
  void moveStr(ushort indent, const char* str, ushort attr, ushort maxLen);
  // Like moveStr, but '~' toggles between the low byte of attrs (normal) and the high byte
  // (highlighted); the '~' takes no cell.
  void moveCStr(ushort indent, const char* str, ushort attrs);
  // Copies count cells from another buffer's data.
  void moveBuf(ushort indent, const term::Cell* src, ushort count);
  void putAttribute(ushort indent, ushort attr);
  void putChar(ushort indent, ushort c);

  term::Cell data[maxViewWidth];
};

// The length of a control string without its '~' marks.
int cstrlen(const char* s);
