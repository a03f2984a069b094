#include "clock_views.h"

#include "framework/app.h"

#include <alloc.h>

#include <chrono>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

constexpr int kTickMarginMs = 15;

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

void TTimeView::update() {
  const std::time_t now = std::time(nullptr);
  showTime(now);
  // The event loop sleeps until the next second begins (time() may follow the second a few
  // milliseconds late, so a little after); a wake that still reads the old second asks again.
  using namespace std::chrono;
  const auto next = system_clock::from_time_t(now + 1) + milliseconds(kTickMarginMs);
  auto left = next - system_clock::now();
  if (left < milliseconds(1)) left = milliseconds(1);
  if (left > seconds(1) + milliseconds(kTickMarginMs)) left = seconds(1);
  TProgram::wakeUpAt(steady_clock::now() + duration_cast<steady_clock::duration>(left));
}

void TTimeView::showTime(std::time_t now) {
  char text[32];
  // The text of ctime, "Www Mmm dd hh:mm:ss yyyy\n"; the time of day is characters 11 to 18.
  // Through localtime_r, which reads the time zone once, where ctime looks at the zone file
  // again at every call.
  std::tm local{};
  if (!localtime_r(&now, &local) || !asctime_r(&local, text)) return;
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
