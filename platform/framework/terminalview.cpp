#include "terminalview.h"

#include <algorithm>
#include <cstring>

TTextDevice::TTextDevice(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TScroller(bounds, aHScrollBar, aVScrollBar) {
  setp(put_, put_ + sizeof put_);
}

void TTextDevice::flushPut() {
  int n = int(pptr() - pbase());
  if (n > 0) do_sputn(pbase(), n);
  setp(put_, put_ + sizeof put_);
}

TTextDevice::int_type TTextDevice::overflow(int_type c) {
  flushPut();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

std::streamsize TTextDevice::xsputn(const char* s, std::streamsize n) {
  if (n <= epptr() - pptr()) {
    std::memcpy(pptr(), s, std::size_t(n));
    pbump(int(n));
    return n;
  }
  flushPut();
  if (n >= std::streamsize(sizeof put_)) {
    // Too long for the put area: hand it on in pieces the device's int count can take.
    std::streamsize done = 0;
    while (done < n) {
      int piece = int(std::min<std::streamsize>(n - done, 0x7FFF));
      do_sputn(s + done, piece);
      done += piece;
    }
    return n;
  }
  std::memcpy(pptr(), s, std::size_t(n));
  pbump(int(n));
  return n;
}

int TTextDevice::sync() {
  flushPut();
  return 0;
}

TTerminal::TTerminal(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                     ushort aBufSize)
    : TTextDevice(bounds, aHScrollBar, aVScrollBar),
      bufSize(std::clamp<ushort>(aBufSize, 1, maxBufSize)),
      buffer(new char[bufSize]) {
  growMode = gfGrowHiX | gfGrowHiY;
  setLimit(0, 1);
  setCursor(0, 0);
  showCursor();
}

TTerminal::~TTerminal() { delete[] buffer; }

void TTerminal::bufInc(ushort& val) const {
  if (++val >= bufSize) val = 0;
}

void TTerminal::bufDec(ushort& val) const {
  if (val == 0)
    val = ushort(bufSize - 1);
  else
    --val;
}

Boolean TTerminal::canInsert(ushort amount) const {
  int used = queFront >= queBack ? queFront - queBack : bufSize - (queBack - queFront);
  return amount <= bufSize - 1 - used;
}

ushort TTerminal::nextLine(ushort pos) const {
  while (pos != queFront && buffer[pos] != '\n') bufInc(pos);
  if (pos != queFront) bufInc(pos);
  return pos;
}

ushort TTerminal::prevLines(ushort pos, ushort lines) const {
  if (lines == 0) return pos;
  for (;;) {
    // Back to the start of the line that holds pos.
    for (;;) {
      if (pos == queBack) return pos;
      ushort before = pos;
      bufDec(before);
      if (buffer[before] == '\n') break;
      pos = before;
    }
    if (--lines == 0) return pos;
    bufDec(pos);  // onto the '\n' that ends the line before
  }
}

int TTerminal::do_sputn(const char* s, int count) {
  if (count <= 0) return 0;
  const int taken = count;
  int lines = limit.y;
  if (count > bufSize - 1) {
    // More than the buffer holds: only its last part can stay, and all the old text goes.
    s += count - (bufSize - 1);
    count = bufSize - 1;
    queBack = queFront;
    lines = 1;
  }
  for (int i = 0; i < count; ++i)
    if (s[i] == '\n') ++lines;

  while (!canInsert(ushort(count))) {
    queBack = nextLine(queBack);
    ushort last = queBack;
    bufDec(last);
    // Dropping the unfinished last line empties the buffer but leaves that line in place.
    if (!(queBack == queFront && buffer[last] != '\n')) --lines;
  }

  int first = std::min(count, bufSize - queFront);
  std::memcpy(buffer + queFront, s, std::size_t(first));
  std::memcpy(buffer, s + first, std::size_t(count - first));
  queFront = ushort((queFront + count) % bufSize);

  setLimit(limit.x, lines);
  scrollTo(0, lines + 1);
  // The bottom line shows even when no scroll bar carries the offset to this view.
  delta.y = short(std::max(0, lines - size.y));
  if (!hScrollBar) delta.x = 0;

  ushort lineStart = prevLines(queFront, 1);
  int column = queFront >= lineStart ? queFront - lineStart : bufSize - (lineStart - queFront);
  setCursor(column - delta.x, lines - delta.y - 1);
  drawView();
  return taken;
}

void TTerminal::draw() {
  const ushort color = getColor(1);
  TDrawBuffer b;
  const int width = std::min<int>(size.x, maxViewWidth);

  // Walk back from the newest line to the lowest one that shows.
  int lineIdx = limit.y - 1;
  ushort end = queFront;  // one past the text of line lineIdx
  const int bottom = delta.y + size.y;
  while (lineIdx >= bottom) {
    ushort start = prevLines(end, 1);
    if (start == queBack) break;
    end = start;
    bufDec(end);
    --lineIdx;
  }

  for (int row = size.y - 1; row >= 0; --row) {
    b.moveChar(0, ' ', color, ushort(width));
    if (lineIdx >= 0 && delta.y + row == lineIdx) {
      ushort start = prevLines(end, 1);
      int len = end >= start ? end - start : bufSize - (start - end);
      int col = 0;
      ushort p = start;
      for (int i = 0; i < len && col < width; ++i, bufInc(p))
        if (i >= delta.x) b.putChar(ushort(col++), uchar(buffer[p]));
      if (start == queBack) {
        lineIdx = -1;
      } else {
        end = start;
        bufDec(end);
        --lineIdx;
      }
    }
    writeLine(0, short(row), short(width), 1, b);
  }
}
