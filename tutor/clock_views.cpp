/*
 * Paints the time of day and the free far-heap total as one-row texts. Each view holds its latest
 * value beside the one last shown; update() fetches a new value and redraws when the two differ.
 * draw() paints the stored text and reads neither clock nor heap.
 */
#include "clock_views.h"

#include <alloc.h>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

// Fills a row with blanks in the view's plain colour and puts the text at its start.
void drawTextRow(TView& view, const char* text) {
  const ushort color = view.getColor(2) & 0xFF;
  TDrawBuffer b;
  // Blanks go in first, so a shorter text leaves no tail of a longer one, such as the 12
  // characters of "Heap corrupt".
  b.moveChar(0, ' ', color, view.size.x);
  b.moveStr(0, text, color, view.size.x);
  view.writeLine(0, 0, view.size.x, 1, b);
}

}  // namespace

TTimeView::TTimeView(const TRect& bounds) : TView(bounds) {
  std::strcpy(shownTime, "        ");
  std::strcpy(currentTime, "        ");
}

void TTimeView::draw() { drawTextRow(*this, currentTime); }

void TTimeView::update() { showTime(std::time(nullptr)); }

void TTimeView::showTime(std::time_t now) {
  char text[32];
  // ctime gives "Www Mmm dd hh:mm:ss yyyy\n"; the time of day is characters 11 to 18.
  const char* converted = std::ctime(&now);
  // A moment that ctime() cannot convert leaves both texts unchanged.
  if (!converted) return;
  std::strncpy(text, converted, sizeof text - 1);
  text[sizeof text - 1] = '\0';
  text[19] = '\0';
  std::memcpy(currentTime, text + 11, 8);
  currentTime[8] = '\0';
  if (std::strcmp(currentTime, shownTime) != 0) {
    drawView();
    std::strcpy(shownTime, currentTime);
  }
}

TFreeMemoryView::TFreeMemoryView(const TRect& bounds) : TView(bounds), shownSize(0) {
  // The call also fills sizeText, so a draw before the first update() has text.
  latestSize = heapSize();
}

void TFreeMemoryView::draw() { drawTextRow(*this, sizeText); }

long TFreeMemoryView::heapSize() {
  long total = long(farcoreleft());
  switch (farheapcheck()) {
    case _HEAPCORRUPT:
      std::snprintf(sizeText, sizeof sizeText, "%s", "Heap corrupt");
      return -2;
    case _HEAPEMPTY:
      std::snprintf(sizeText, sizeof sizeText, "%s", "     No heap");
      return -1;
    default: {
      farheapinfo hi{};
      hi.ptr = nullptr;
      // A null ptr starts the walk at the first block; 1000 bytes left plus free blocks of 300 and
      // 200 give 1500.
      while (farheapwalk(&hi) == _HEAPOK) {
        if (!hi.in_use) total += long(hi.size);
      }
      writeTotal(total);
      return total;
    }
  }
}

void TFreeMemoryView::writeTotal(long total) {
  std::snprintf(sizeText, sizeof sizeText, "%8ld", total);
}

void TFreeMemoryView::update() {
  latestSize = heapSize();
  if (latestSize != shownSize) {
    shownSize = latestSize;
    drawView();
  }
}
