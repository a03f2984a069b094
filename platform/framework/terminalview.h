// Text devices: scrollers that take a stream of characters. TTerminal keeps the text in a ring
// buffer of lines and shows the last ones; otstream is an std::ostream that writes into it.
#pragma once
#include <ostream>
#include <streambuf>

#include "scroll.h"

// A scroller that is also a stream buffer: what a stream writes reaches do_sputn. Writes are
// collected in a small put area and handed on at a flush (std::endl, std::flush, a full area,
// or the stream's end).
class TTextDevice : public TScroller, public std::streambuf {
 public:
  TTextDevice(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);
  // Takes count bytes of text ('\n' ends a line); returns the number taken.
  virtual int do_sputn(const char* s, int count) = 0;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  void flushPut();
  char put_[256];
};

// Lines of text in a ring buffer of bufSize bytes (at most 32000). queBack is the oldest byte,
// queFront where the next byte goes; one byte always stays free. When new text does not fit,
// whole lines are dropped from the old end. The view shows the lines ending at the newest one;
// the vertical limit is the number of lines, the last being the line still being written.
class TTerminal : public TTextDevice {
 public:
  static constexpr ushort maxBufSize = 32000;

  TTerminal(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, ushort aBufSize);
  ~TTerminal() override;

  int do_sputn(const char* s, int count) override;
  void draw() override;

  void bufInc(ushort& val) const;
  void bufDec(ushort& val) const;
  Boolean canInsert(ushort amount) const;
  // The position just past the line that starts at pos (or queFront).
  ushort nextLine(ushort pos) const;
  // The start of the line lines lines before the one that holds pos (lines = 1: its own start).
  ushort prevLines(ushort pos, ushort lines) const;
  Boolean queEmpty() const { return queBack == queFront; }

  ushort bufSize;
  char* buffer;
  ushort queFront = 0;
  ushort queBack = 0;
};

// An output stream on a text device, e.g. otstream os(terminal); os << "text" << std::endl;
class otstream : public std::ostream {
 public:
  explicit otstream(TTextDevice* tt) : std::ostream(tt) {}
  ~otstream() override { flush(); }
};
