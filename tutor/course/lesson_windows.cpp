/*
 * Draws the contents of the lesson's windows other than the editor. Each window builds its scroll
 * bars and one interior view in its constructor, and callers then work on that view directly. The
 * program and variable views own heap copies of what they are given, in fixed arrays filled from
 * the front, and redraw after each addition or change; clear frees the copies but leaves the old
 * picture until the next draw. Hints keep no such array: they are streamed into a terminal view.
 */
#include "course/lesson_windows.h"

#include <algorithm>
#include <cstring>

namespace {

// The two attributes of a scroller in its window: normal text, and the mark. Colour 4 lies
// beyond the scroller's palette, so the mark takes the framework's error attribute.
uchar normalAttr(TView* v) { return uchar(v->getColor(0x0301) & 0xFF); }
uchar markAttr(TView* v) { return uchar(v->getColor(4) & 0xFF); }

// The interior of a window: its extent (the clip rectangle of a window not yet inserted) inside
// the frame.
TRect insideFrame(const TView* w) {
  TRect r = w->getClipRect();
  r.grow(-1, -1);
  return r;
}

}  // namespace

// ---- TProgramView ----

TProgramView::TProgramView(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TScroller(bounds, aHScrollBar, aVScrollBar) {
  growMode = gfGrowHiX | gfGrowHiY;
  options |= ofFramed;
  setLimit(133, maxLines);
  lineCount = 0;
  highlighted = 0;
  std::fill(std::begin(lines), std::end(lines), nullptr);
}

TProgramView::~TProgramView() {
  // Slots from lineCount on are null, so freeing the first lineCount lines frees them all.
  for (short i = 0; i < lineCount; ++i) delete[] lines[i];
}

void TProgramView::clear() {
  for (short i = 0; i < lineCount; ++i) delete[] lines[i];
  // The slots must become null again, because draw tests the pointers and not lineCount; a stale
  // one would be read after its delete.
  std::fill(std::begin(lines), std::end(lines), nullptr);
  lineCount = 0;
}

void TProgramView::addLine(const char* text) {
  // Lines past the hundredth are dropped, while a null text is stored as an empty one and still
  // counts, so the numbers of later lines do not shift.
  if (lineCount >= maxLines) return;
  lines[lineCount++] = newStr(text ? text : "");
  draw();
}

// The index is not checked: one that belongs to no stored line simply marks nothing, and a mark
// set before its line is added shows once that line arrives.
void TProgramView::highlightLine(short index) {
  highlighted = index;
  draw();
}

void TProgramView::draw() {
  const uchar normal = normalAttr(this);
  const uchar mark = markAttr(this);
  const int width = std::min<int>(size.x, maxViewWidth);
  if (width <= 0) return;
  TDrawBuffer b;
  for (short r = 0; r < size.y; ++r) {
    b.moveChar(0, ' ', normal, ushort(width));
    // Maps a screen row to a line: scrolled down by 10, row 3 shows lines[13].
    const int j = delta.y + r;
    if (j >= 0 && j < maxLines && lines[j]) {
      const char* text = lines[j];
      const int len = int(std::strlen(text));
      // Without this test a line shorter than the sideways scroll would be read past its
      // terminating zero; it is left blank instead.
      if (delta.x >= 0 && delta.x < len)
        b.moveStr(0, text + delta.x, j == highlighted ? mark : normal, ushort(width));
    }
    writeLine(0, r, short(width), 1, b);
  }
}

// ---- TProgramWindow ----

TProgramWindow::TProgramWindow(const TRect& bounds, const char* aTitle, short aNumber)
    : TWindowInit(&TWindow::initFrame), TWindow(bounds, aTitle, aNumber) {
  makeInterior();
}

void TProgramWindow::makeInterior() {
  TScrollBar* vScrollBar = standardScrollBar(sbVertical | sbHandleKeyboard);
  TScrollBar* hScrollBar = standardScrollBar(sbHorizontal | sbHandleKeyboard);
  interior = new TProgramView(insideFrame(this), hScrollBar, vScrollBar);
  insert(interior);
}

// ---- the memory table ----

void formatVariableRow(char* row, const VariableRecord& record) {
  // The name in columns 0-8, as long as it is (9 bytes at most), padded to its column.
  std::memset(row, ' ', 17);
  // The row is padded with blanks first and the zero is not copied, since it would end the row
  // before the cells and the value.
  const std::size_t nameLen = strnlen(record.name, 9);
  std::memcpy(row, record.name, nameLen);
  // Filled cells stand to the right: size 2 fills k = 2 and 3, columns 13 to 16. A size of 0 or
  // less fills none, and one above 4 fills all four.
  for (int k = 0; k < 4; ++k)
    if (k >= 4 - record.size) std::memcpy(row + 9 + 2 * k, "\xa1\xf6", 2);  // ■
  // At most 19 bytes of the value, so the row ends within its 37 bytes.
  const std::size_t valueLen = strnlen(record.value, 19);
  std::memcpy(row + 17, record.value, valueLen);
  row[17 + valueLen] = '\0';
}

TVariableView::TVariableView(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TScroller(bounds, aHScrollBar, aVScrollBar) {
  growMode = gfGrowHiX | gfGrowHiY;
  options |= ofFramed;
  setLimit(40, maxRecords);
  recordCount = 0;
  std::fill(std::begin(records), std::end(records), nullptr);
}

TVariableView::~TVariableView() {
  for (short i = 0; i < recordCount; ++i) delete records[i];
}

void TVariableView::clear() {
  for (short i = 0; i < recordCount; ++i) delete records[i];
  std::fill(std::begin(records), std::end(records), nullptr);
  recordCount = 0;
}

namespace {

// Copies at most room - 1 bytes and always terminates; a null src gives an empty string.
void copyCut(char* dst, std::size_t room, const char* src) {
  const std::size_t n = src ? strnlen(src, room - 1) : 0;
  if (n) std::memcpy(dst, src, n);
  dst[n] = '\0';
}

}  // namespace

void TVariableView::addVariable(const char* name, short size, const char* value) {
  if (recordCount >= maxRecords) return;
  auto* rec = new VariableRecord;
  copyCut(rec->name, sizeof rec->name, name);
  rec->size = size;
  copyCut(rec->value, sizeof rec->value, value);
  records[recordCount++] = rec;
  draw();
}

void TVariableView::setValue(short index, const char* value) {
  // Takes in only rows already added, so a script line naming a row that does not exist is ignored
  // and no null record is touched.
  if (index < 0 || index >= recordCount) return;
  copyCut(records[index]->value, sizeof records[index]->value, value);
  draw();
}

void TVariableView::draw() {
  const uchar normal = normalAttr(this);
  const int width = std::min<int>(size.x, maxViewWidth);
  if (width <= 0) return;
  TDrawBuffer b;
  char row[40];
  for (short r = 0; r < size.y; ++r) {
    b.moveChar(0, ' ', normal, ushort(width));
    const int j = delta.y + r;
    if (j >= 0 && j < maxRecords && records[j]) {
      // The record may hold up to 26 bytes of value, but the formatter cuts it to 19, which keeps
      // the text within row.
      formatVariableRow(row, *records[j]);
      b.moveStr(0, row, normal, ushort(width));
    }
    writeLine(0, r, short(width), 1, b);
  }
}

TVariableWindow::TVariableWindow(const TRect& bounds, const char* aTitle, short aNumber)
    : TWindowInit(&TWindow::initFrame), TWindow(bounds, aTitle, aNumber) {
  makeInterior();
}

void TVariableWindow::makeInterior() {
  TScrollBar* vScrollBar = standardScrollBar(sbVertical | sbHandleKeyboard);
  TScrollBar* hScrollBar = standardScrollBar(sbHorizontal | sbHandleKeyboard);
  interior = new TVariableView(insideFrame(this), hScrollBar, vScrollBar);
  insert(interior);
}

// ---- the hint window ----

THintWindow::THintWindow(const TRect& bounds, const char* aTitle, short aNumber, short aBufSize)
    : TWindowInit(&TWindow::initFrame), TWindow(bounds, aTitle, aNumber) {
  interior = makeInterior(aBufSize);
  insert(interior);
}

TTerminal* THintWindow::makeInterior(short aBufSize) {
  TRect r = getExtent();
  r.grow(-1, -1);
  TScrollBar* vScrollBar = standardScrollBar(sbVertical | sbHandleKeyboard);
  // The lower bound comes before the conversion to ushort, where a negative size would turn into a
  // huge one: -1 would become 65535.
  return new TTerminal(r, nullptr, vScrollBar, ushort(std::max<short>(aBufSize, 1)));
}

void THintWindow::writeLine(const char* text) {
  otstream out(interior);
  for (const char* p = text ? text : ""; *p; ++p) {
    if (*p == '\t')
      out << "        ";
    else
      out << *p;
  }
  // endl also flushes the stream, so the line reaches the terminal before out goes away.
  out << std::endl;
}

// ---- type names ----

const char* const typeNames[6] = {"int", "float", "double", "long", "unsigned", ""};

short findTypeName(const char* word) {
  int result = 1;
  for (int i = 0; typeNames[i][0]; ++i) {
    // The loop stops before the empty last entry, so an empty word is not found. For an unknown
    // word the result is the comparison with "unsigned", whose sign says nothing about the other
    // names.
    result = std::strcmp(word, typeNames[i]);
    if (result == 0) return 0;
  }
  // Keep the sign of the comparison within 16 bits, and never let a cut make it 0.
  return short(std::clamp(result, -32767, 32767));
}
