// The lesson text pager. It writes through the run-time library's console output, over whatever
// the application had drawn: row 1 stays, rows 2 to 24 hold the page, row 25 takes the prompt
// bar when a page is full. The caller redraws the application afterwards.
#include "text_pager.h"

#include <conio.h>

#include <cstring>

#include "framework/tv.h"
#include "prompt_bar.h"
#include "tutor_app.h"
#include "tutor_state.h"
#include "vga/vga.h"
#include "vga_titles.h"

namespace {

// PageUp、PageDn翻页，按SPACE键继续....
const char kPrompt[] =
    "PageUp\xa1\xa2PageDn\xb7\xad\xd2\xb3\xa3\xac\xb0\xb4SPACE\xbc\xfc\xbc\xcc\xd0\xf8....";

constexpr int kTextColumn = 10;
constexpr int kFirstRow = 5;
constexpr int kLastRow = 24;
constexpr int kPromptRow = 25;

// Yellow on light grey on row 25, left in force for the next page.
void drawPromptBar() { showPromptBar(kPrompt); }

// The band of the frame that the title block lies in: text rows 2 to 4 of the 25 that share the
// 480 pixel rows. On DOS the page's clearing of those text rows cleared the old title with them;
// here the frame is apart from the text screen, so the band is cleared to the mode's black.
constexpr short kTitleBandTop = 19, kTitleBandBottom = 76;

// The title block above the text: a brown box behind the lower half of the title, the title in
// white with a magenta copy one pixel down and right, and two magenta lines under it, drawn on a
// cleared band, so that no earlier title shows through.
void drawTitleBlock(TTextPager& pager, const char* title) {
  const int w = 16 * int(std::strlen(title));
  const int x = (640 - w) / 2;
  pager.vgaFillBox(kTitleBandTop, 0, kTitleBandBottom, 639, 0);
  pager.vgaFillBox(33, short(x - 4), 45, short(x + w), 6);
  pager.drawBigTitle(21, short(x), title, 15, 1);
  pager.drawBigTitle(22, short(x + 1), title, 5, 1);
  for (short c = 5; c <= 634; ++c) vgaPutPixel(51, c, 13);
  for (short c = 5; c <= 634; ++c) vgaPutPixel(53, c, 13);
  vga_present();
}

// Two characters taken as decimal digits, unchecked.
int twoDigits(const char* p) { return 10 * (p[0] - '0') + (p[1] - '0'); }

}  // namespace

void TTextPager::clearPage() {
  textbackground(9);  // the background keeps three bits: blue
  for (int row = 2; row <= kLastRow; ++row) {
    gotoxy(1, row);
    clreol();
  }
}

const char* TTextPager::showPage(const char* start, const char* title) {
  clearPage();
  if (isGraphicsMode()) drawTitleBlock(*this, title);
  gotoxy(kTextColumn, kFirstRow);
  int row = kFirstRow;
  const char* p = start;
  for (;;) {
    if (*p == '\0') return nullptr;
    if (row > kLastRow) {
      drawPromptBar();
      return p;
    }
    switch (*p) {
      case '\t':
        cputs("        ");
        ++p;
        break;
      case '\n':
      case '\r':
        ++row;
        gotoxy(kTextColumn, row);
        ++p;
        break;
      case '\'': {
        // A code: colour "Cdd", background "Fdd", page end "N", each optional, in this order.
        // A code that the end of the text cuts short ends the text there.
        const char* q = p + 1;
        if (*q == 'C') {
          if (q[1] == '\0' || q[2] == '\0') return nullptr;
          textcolor(twoDigits(q + 1));
          q += 3;
        }
        if (*q == 'F') {
          if (q[1] == '\0' || q[2] == '\0') return nullptr;
          textbackground(twoDigits(q + 1));
          q += 3;
        }
        if (*q == 'N') {
          while (*q != '\0' && *q != '\r' && *q != '\n') ++q;
          if (*q == '\0') return nullptr;  // no line end left: the text ends on this page
          return q + 1;
        }
        p = q;  // the byte after the code is an ordinary byte
        break;
      }
      default:
        cprintf("%c", *p);
        ++p;
        break;
    }
  }
}

short TTextPager::run(const char* text, const char* title) {
  pageCount = 0;
  pageStart[0] = text;
  pageStart[1] = showPage(pageStart[0], title);
  pageCount = 1;
  TEvent event;
  for (;;) {
    event.keyDown.keyCode = 0;
    theApp->getEvent(event);
    switch (event.keyDown.keyCode) {
      case kbEsc:
        theApp->clearEvent(event);
        return kPagerStopped;
      case kbEnter:
      case kbPgDn:
        if (pageStart[pageCount] == nullptr) return 0;
        // A text longer than the table ends with its last page that fits.
        if (pageCount >= kMaxPages) return 0;
        pageStart[pageCount + 1] = showPage(pageStart[pageCount], title);
        ++pageCount;
        break;
      case kbPgUp:
        pageCount = pageCount == 1 ? 0 : short(pageCount - 2);
        showPage(pageStart[pageCount], title);
        ++pageCount;
        break;
      default:
        theApp->handleEvent(event);
        break;
    }
    theApp->clearEvent(event);
  }
}

short pageLessonText(const char* title, const char* text) {
  TTextPager pager;
  return pager.run(text, title);
}
