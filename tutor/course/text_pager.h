// The lesson text pager: a lesson text on the full screen, 20 rows a page, paged with Enter,
// PgDn and PgUp; Esc stops the lesson. In graphics mode each page also carries the topic title
// in large characters, drawn straight into the VGA display memory.
#pragma once

// Result of the pager when the learner stopped the lesson (the Esc key code).
constexpr short kPagerStopped = 283;

class TTextPager {
 public:
  // The table holds the start of page k + 1 in entry k; an entry past the text's last page is
  // null. Showing page n stores the start of page n + 1, so the table serves 14 pages.
  static constexpr int kTableSize = 15;
  static constexpr int kMaxPages = kTableSize - 1;

  // Pages through text (NUL-terminated GB2312/ASCII bytes, not changed) until Esc (283) or
  // until the learner pages on past the last page (0).
  short run(const char* text, const char* title);
  // Clears the page, draws the title in graphics mode, writes the page from start; returns the
  // start of the following page, or null when the text ends on this page.
  const char* showPage(const char* start, const char* title);
  // Text background blue; rows 2 to 24 cleared in the current attribute.
  void clearPage();

  // Large titles in the VGA's 640 x 480 16-colour mode (vga_titles.cpp). Pixels off the screen
  // are skipped. Rows come before columns.
  // A title of 24 x 24 characters from the font file, 32 x scale pixels apart; "&" underlines
  // the character after it. Returns the last character's result (0 for none).
  short drawBigTitle(short row, short column, const char* title, short colour, short scale);
  // One character (code: first byte x 256 + second byte) from the open font file handle.
  // 0 when drawn; -1, and nothing drawn, when its record cannot be read whole.
  short drawBigGlyph(short row, short column, long code, short colour, short scale,
                     short underline, int handle);
  // The rectangle top..bottom, left..right (all inclusive) in colour, eight pixels per memory
  // access through Set/Reset.
  void vgaFillBox(short top, short left, short bottom, short right, short colour);

  const char* pageStart[kTableSize];
  short pageCount;
};

// Shows a lesson text with its topic title; 283 when the learner stopped, 0 at the end.
short pageLessonText(const char* title, const char* text);
