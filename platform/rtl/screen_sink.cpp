// The screen sink: conio writes text cells into the program's text screen, as it wrote into video
// memory under DOS, and takes its keys from the program's console.
#include "conio.h"
#include "conio_sink.h"
#include "rtl_console.h"
#include "terminal/console.h"
#include "terminal/text_screen.h"

namespace {

term::Cell textCell(unsigned char ch, unsigned char attr) { return term::Cell{ch, attr, term::Glyph::Text}; }

void put(int x, int y, unsigned char ch, unsigned char attr) { term::screen().put(x, y, textCell(ch, attr)); }

void move(int x, int y) { term::screen().setCursor(x, y); }

void clear(int x0, int y0, int x1, int y1, unsigned char attr) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) term::screen().put(x, y, textCell(' ', attr));
}

void scrollUp(int x0, int y0, int x1, int y1, unsigned char attr) {
  term::TextScreen& s = term::screen();
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x <= x1; ++x) s.put(x, y, s.get(x, y + 1));
  for (int x = x0; x <= x1; ++x) s.put(x, y1, textCell(' ', attr));
}

void cursorShape(int shape) { term::screen().showCursor(shape != _NOCURSOR); }

// The console sends the screen before it waits for input, so only the cursor is set here.
void flush(int x, int y) { term::screen().setCursor(x, y); }

int pollKey(int timeoutMs, unsigned short* key) {
  term::InputEvent ev;
  if (!term::console().poll(ev, timeoutMs) || ev.kind != term::InputKind::Key) return 0;
  *key = ev.keyCode;
  return 1;
}

// Standard output does not reach the text screen, so nothing follows it here.
const rtl_sink screenSink = {put, move, move, move, clear, scrollUp, cursorShape, flush, pollKey, nullptr};

}  // namespace

extern "C" void rtl_console_attach_screen(void) {
  rtl_console_cooked();  // a key read while suspended may have left the terminal raw
  rtl_console_set_sink(&screenSink);
}
