// TEditor: the gap buffer, its lines, the view that shows it, and the editing commands.
#include "editor.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "terminal/console.h"
#include "terminal/gb2312.h"

ushort defEditorDialog(int, ...) { return cmCancel; }

// These statics are shared by all editors, so "search again" in one window repeats the search last
// set up in another.
TEditorDialog TEditor::editorDialog = defEditorDialog;
ushort TEditor::editorFlags = efPromptOnReplace | efBackupFiles;
char TEditor::findStr[80] = "";
char TEditor::replaceStr[80] = "";
TEditor* TEditor::clipboard = nullptr;

// A null string becomes an empty one. Longer text is cut to the field, and the last byte is set
// because strncpy leaves a full field unterminated.
TFindDialogRec::TFindDialogRec(const char* str, ushort flags) : options(flags) {
  std::strncpy(find, str ? str : "", sizeof find - 1);
  find[sizeof find - 1] = 0;
}

TReplaceDialogRec::TReplaceDialogRec(const char* str, const char* rep, ushort flags)
    : options(flags) {
  std::strncpy(find, str ? str : "", sizeof find - 1);
  find[sizeof find - 1] = 0;
  std::strncpy(replace, rep ? rep : "", sizeof replace - 1);
  replace[sizeof replace - 1] = 0;
}

TEditor::TEditor(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                 TIndicator* aIndicator, uint aBufSize)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar), indicator(aIndicator),
      bufSize(aBufSize) {
  growMode = gfGrowHiX | gfGrowHiY;
  options |= ofSelectable;
  eventMask = evMouseDown | evKeyDown | evCommand | evBroadcast;
  showCursor();
  initBuffer();
  if (buffer) {
    isValid = True;
  } else {
    // With no buffer, bufSize must become 0 before setBufLen, so that the gap is empty and
    // lineCount has nothing to read.
    editorDialog(edOutOfMemory);
    bufSize = 0;
  }
  setBufLen(0);
}

TEditor::~TEditor() { doneBuffer(); }

// The pointers to the bars and the indicator are dropped because doUpdate and setState test them
// before use. The buffer pointer becomes null too, so the destructor's second doneBuffer has no
// effect.
void TEditor::shutDown() {
  doneBuffer();
  hScrollBar = nullptr;
  vScrollBar = nullptr;
  indicator = nullptr;
  TView::shutDown();
}

void TEditor::initBuffer() {
  // A size of 0 still gets one byte, so that a null buffer means a failed allocation and nothing
  // else.
  buffer = bufSize ? new (std::nothrow) char[bufSize] : nullptr;
  if (!bufSize) buffer = new (std::nothrow) char[1];
}

void TEditor::doneBuffer() {
  delete[] buffer;
  buffer = nullptr;
}

// The buffer does not grow here: a larger request is refused, and insertBuffer then reports that
// memory is out.
Boolean TEditor::setBufSize(uint newSize) { return newSize <= bufSize; }

// ---- the text and its lines ----

uint TEditor::bufPtr(uint p) { return p < curPtr ? p : p + gapLen; }

char TEditor::bufChar(uint p) { return buffer[bufPtr(p)]; }

namespace {

// Columns of a TAB: to the next multiple of 8.
inline int nextTab(int pos) { return (pos | 7) + 1; }

}  // namespace

uint TEditor::lineStart(uint p) {
  if (p > bufLen) p = bufLen;
  // The part before the gap is contiguous, and so is the part after it.
  while (p > 0) {
    if (bufChar(p - 1) == '\n') break;
    --p;
  }
  return p;
}

// Returns the position of the line break, or bufLen on the last line. For CR LF that is the CR: in
// "ab\r\ncd" lineEnd(0) is 2 and nextLine(0) is 4. A lone CR is ordinary text.
uint TEditor::lineEnd(uint p) {
  uint i = p;
  while (i < bufLen && bufChar(i) != '\n') ++i;
  if (i < bufLen && i > p && bufChar(i - 1) == '\r') return i - 1;
  return i;
}

// On the last line this returns bufLen, which need not be the start of a line, so loops test
// lineEnd against bufLen before they step.
uint TEditor::nextLine(uint p) {
  uint e = lineEnd(p);
  if (e >= bufLen) return bufLen;
  return bufChar(e) == '\r' ? std::min(e + 2, bufLen) : e + 1;
}

uint TEditor::prevLine(uint p) {
  uint s = lineStart(p);
  if (s == 0) return 0;
  return lineStart(prevChar(s));
}

// CR LF counts as one step, here and in prevChar, so the cursor does not stop inside a line break
// and a deletion takes both bytes.
uint TEditor::nextChar(uint p) {
  if (p >= bufLen) return bufLen;
  if (bufChar(p) == '\r' && p + 1 < bufLen && bufChar(p + 1) == '\n') return p + 2;
  return p + 1;
}

uint TEditor::prevChar(uint p) {
  if (p == 0) return 0;
  if (p >= 2 && bufChar(p - 1) == '\n' && bufChar(p - 2) == '\r') return p - 2;
  return p - 1;
}

// Bytes from 0x80 up count as word characters, which keeps two-byte characters inside words. The
// cast matters: isalnum is undefined for negative values.
Boolean TEditor::isWordChar(uint p) {
  uchar c = uchar(bufChar(p));
  return std::isalnum(c) || c == '_' || c >= 0x80;
}

// Skips the rest of the word and then the separators after it, line breaks included, so deleting a
// word also removes the blanks that follow.
uint TEditor::nextWord(uint p) {
  while (p < bufLen && isWordChar(p)) p = nextChar(p);
  while (p < bufLen && !isWordChar(p)) p = nextChar(p);
  return p;
}

uint TEditor::prevWord(uint p) {
  while (p > 0 && !isWordChar(prevChar(p))) p = prevChar(p);
  while (p > 0 && isWordChar(prevChar(p))) p = prevChar(p);
  return p;
}

// The screen column of target, counted from p, which must be a line start for the tabs to come out
// right. In "a\tb" the b at position 2 is in column 8.
uint TEditor::charPos(uint p, uint target) {
  int pos = 0;
  for (; p < target; ++p) pos = bufChar(p) == '\t' ? nextTab(pos) : pos + 1;
  return uint(pos);
}

// The inverse of charPos, stopping at the line end when the line is too short. A column inside a
// tab gives the tab itself: column 5 of "a\tb" overshoots to 8, so p steps back to 1.
uint TEditor::charPtr(uint p, int target) {
  int pos = 0;
  uint e = lineEnd(p);
  while (pos < target && p < e) {
    pos = bufChar(p) == '\t' ? nextTab(pos) : pos + 1;
    ++p;
  }
  if (pos > target) --p;
  return p;
}

// Moves by lines while keeping the screen column, not the byte offset, so tabs do not shift the
// cursor sideways. The column is taken anew from p at each call; after a stop on a short line the
// shorter column counts.
uint TEditor::lineMove(uint p, int count) {
  uint i = lineStart(p);
  int pos = int(charPos(i, p));
  for (; count < 0 && i > 0; ++count) i = prevLine(i);
  for (; count > 0 && lineEnd(i) < bufLen; --count) i = nextLine(i);
  return charPtr(i, pos);
}

// Reads the two parts of the buffer around the gap directly. An empty text has one line.
uint TEditor::lineCount() {
  uint n = 1;
  for (uint i = 0; i < curPtr; ++i)
    if (buffer[i] == '\n') ++n;
  for (uint i = curPtr + gapLen; i < bufSize; ++i)
    if (buffer[i] == '\n') ++n;
  return n;
}

namespace {

// Line feeds in count bytes from p.
uint countBreaks(const char* p, uint count) {
  uint n = 0;
  for (const char* e = p + count; p < e; ++p)
    if (*p == '\n') ++n;
  return n;
}

}  // namespace

// Starts afresh with length bytes of text. As the cursor goes to 0, the gap comes first, so the
// text must already lie in the last length bytes of the buffer. The line count comes after curPtr
// and gapLen because it reads both.
void TEditor::setBufLen(uint length) {
  bufLen = length;
  gapLen = bufSize - length;
  selStart = selEnd = curPtr = 0;
  curPos = {0, 0};
  delta = {0, 0};
  limit.x = maxLineLength;
  limit.y = int(lineCount());
  drawLine = 0;
  drawPtr = 0;
  delCount = insCount = 0;
  modified = False;
  update(ufView);
}

// ---- moving the cursor and the selection ----

void TEditor::setSelect(uint newStart, uint newEnd, Boolean curStart) {
  newStart = std::min(newStart, bufLen);
  newEnd = std::min(newEnd, bufLen);
  uint p = curStart ? newStart : newEnd;
  uchar flags = ufUpdate;
  // A full redraw is needed only if the highlighting changes. Going from one empty selection to
  // another just moves the cursor.
  if ((newStart != selStart || newEnd != selEnd) && (newStart != newEnd || selStart != selEnd))
    flags = ufView;
  if (p != curPtr) {
    // The gap follows the cursor; the line counter follows the line feeds that it passes.
    if (p > curPtr) {
      // The bytes just behind the gap move to its front. Line feeds are counted first, since the
      // two areas can overlap when l exceeds the gap and the move would overwrite some of them.
      uint l = p - curPtr;
      curPos.y += int(countBreaks(buffer + curPtr + gapLen, l));
      std::memmove(buffer + curPtr, buffer + curPtr + gapLen, l);
    } else {
      uint l = curPtr - p;
      curPos.y -= int(countBreaks(buffer + p, l));
      std::memmove(buffer + p + gapLen, buffer + p, l);
    }
    curPtr = p;
    delCount = insCount = 0;
  }
  curPos.x = int(charPos(lineStart(curPtr), curPtr));
  selStart = newStart;
  selEnd = newEnd;
  update(flags);
}

// Without smExtend the selection collapses at p. Otherwise the end away from the cursor is the
// anchor: with 10..20 selected and the cursor at 20, moving to 8 selects 8..10 with the cursor at
// its start.
void TEditor::setCurPtr(uint p, uchar selectMode) {
  p = std::min(p, bufLen);
  uint anchor;
  if (!(selectMode & smExtend))
    anchor = p;
  else if (curPtr == selStart)
    anchor = selEnd;
  else
    anchor = selStart;
  if (p < anchor)
    setSelect(p, anchor, True);
  else
    setSelect(anchor, p, False);
}

Boolean TEditor::hasSelection() { return selStart != selEnd; }

void TEditor::hideSelect() {
  selecting = False;
  setSelect(curPtr, curPtr, False);
}

void TEditor::startSelect() {
  hideSelect();
  // Set after hideSelect, which clears it. From here on, handleEvent extends the selection on
  // every cursor movement, as if Shift were held.
  selecting = True;
}

Boolean TEditor::isClipboard() { return clipboard == this; }

// ---- changing the text ----

Boolean TEditor::insertBuffer(const char* p, uint offset, uint length, Boolean, Boolean selectText) {
  // Typing, deleting and pasting all end here: the selection is replaced by length bytes, and a
  // deletion is a replacement by nothing.
  selecting = False;
  uint selLen = selEnd - selStart;
  if (selLen == 0 && length == 0) return True;
  uint newLen = bufLen - selLen + length;
  // The text to insert may lie in this buffer, which setBufSize may move: copy it first.
  std::string text(length ? p + offset : "", length);
  // Checked before the text is touched, so a refusal leaves both text and selection as they were.
  if (newLen > maxBufLength || (newLen > bufSize && !setBufSize(newLen))) {
    editorDialog(edOutOfMemory);
    return False;
  }
  lock();

  // Remove the selection: the gap moves to its start and swallows it.
  uint start = selStart;
  // The selection now lies directly behind the gap, and widening the gap deletes it without moving
  // a byte. With 100 bytes of buffer, 50 of text and 10..15 selected, the gap grows from 50 to 55;
  // inserting 3 bytes leaves a gap of 52 and a text of 48.
  if (curPtr != start) setSelect(start, selEnd, True);
  uint removedBreaks = countBreaks(buffer + curPtr + gapLen, selLen);
  gapLen += selLen;
  bufLen -= selLen;

  std::memcpy(buffer + curPtr, text.data(), length);
  uint addedBreaks = countBreaks(text.data(), length);
  curPtr += length;
  gapLen -= length;
  bufLen += length;
  limit.y += int(addedBreaks) - int(removedBreaks);
  // The removed line feeds lay behind the cursor, so they reduce the line count but not the
  // cursor's row.
  curPos.y += int(addedBreaks);
  curPos.x = int(charPos(lineStart(curPtr), curPtr));
  // The first line shown keeps its number; its start moves when the change began above it.
  if (start < drawPtr) {
    drawLine = std::min<int>(drawLine, limit.y - 1);
    uint q = 0;
    for (int l = 0; l < drawLine; ++l) q = nextLine(q);
    drawPtr = q;
  }
  selStart = selectText ? curPtr - length : curPtr;
  selEnd = curPtr;
  modified = True;
  // One row is enough only when nothing was removed and no line break came in; otherwise the rows
  // below may have changed.
  update((removedBreaks || addedBreaks || selLen) ? ufView : ufLine);
  unlock();
  return True;
}

Boolean TEditor::insertText(const void* text, uint length, Boolean selectText) {
  return insertBuffer(static_cast<const char*>(text), 0, length, canUndo, selectText);
}

Boolean TEditor::insertFrom(TEditor* editor) {
  // The selection of the other editor, read around its gap.
  std::string text;
  text.reserve(editor->selEnd - editor->selStart);
  for (uint i = editor->selStart; i < editor->selEnd; ++i) text += editor->bufChar(i);
  // If this editor is the clipboard, the new text stays selected, because clipPaste takes the
  // clipboard's selection and not its whole text.
  return insertBuffer(text.data(), 0, uint(text.size()), canUndo, isClipboard());
}

// With delSelect, an existing selection is deleted in place of the range, as Backspace and Del
// expect. Without it the range wins and the old selection is merely dropped.
void TEditor::deleteRange(uint startPtr, uint endPtr, Boolean delSelect) {
  if (hasSelection() && delSelect) {
    deleteSelect();
  } else {
    lock();
    setSelect(startPtr, endPtr, True);
    deleteSelect();
    unlock();
  }
}

void TEditor::deleteSelect() { insertText(nullptr, 0, False); }

void TEditor::newLine() {
  uint p = lineStart(curPtr);
  // Only blanks before the cursor are copied: splitting a line inside its indentation repeats just
  // the part to the left.
  uint i = p;
  while (i < curPtr && (bufChar(i) == ' ' || bufChar(i) == '\t')) ++i;
  std::string indent;
  if (autoIndent)
    for (uint k = p; k < i; ++k) indent += bufChar(k);
  insertText("\r\n", 2, False);
  if (!indent.empty()) insertText(indent.data(), uint(indent.size()), False);
}

void TEditor::toggleInsMode() {
  overwrite = !overwrite;
  setState(sfCursorIns, !getState(sfCursorIns));
}

// ---- clipboard ----

Boolean TEditor::clipCopy() {
  Boolean res = False;
  if (clipboard && clipboard != this) {
    res = clipboard->insertFrom(this);
    selecting = False;
    update(ufUpdate);
  }
  return res;
}

// The text is deleted only after a successful copy, so a missing or full clipboard does not lose
// it.
void TEditor::clipCut() {
  if (clipCopy()) deleteSelect();
}

void TEditor::clipPaste() {
  if (clipboard && clipboard != this) insertFrom(clipboard);
}

void TEditor::undo() {
  // No change is ever recorded, so there is nothing to take back.
}

// ---- find and replace ----

uint TEditor::charLength(uint p) {
  if (p + 1 < bufLen && term::isGbLead(uchar(bufChar(p))) && term::isGbTrail(uchar(bufChar(p + 1))))
    return 2;
  return 1;
}

Boolean TEditor::search(const char* str, ushort opts) {
  uint len = uint(std::strlen(str));
  if (len == 0 || len > bufLen) return False;
  auto same = [&](char a, char b) {
    if (opts & efCaseSensitive) return a == b;
    return std::toupper(uchar(a)) == std::toupper(uchar(b));
  };
  // A match counts only where a character begins and ends: GB2312 pairs are read from the start
  // of the line (no pair holds a line break), so the second byte of one character and the first
  // of the next never make a match.
  uint pos = lineStart(curPtr);
  while (pos < curPtr) pos += charLength(pos);
  // The scan begins at the cursor and leaves it behind the match, so repeating the search finds
  // the next one. It does not wrap round to the start of the text.
  for (; pos + len <= bufLen; pos += charLength(pos)) {
    uint k = 0;
    while (k < len && same(bufChar(pos + k), str[k])) ++k;
    if (k < len) continue;
    uint end = pos;
    while (end < pos + len) end += charLength(end);
    if (end != pos + len) continue;  // the match would end inside a character
    if (opts & efWholeWordsOnly) {
      if ((pos > 0 && isWordChar(pos - 1)) || (pos + len < bufLen && isWordChar(pos + len)))
        continue;
    }
    lock();
    setSelect(pos, pos + len, False);
    // setSelect has already moved the cursor, so this centres the match only if it lies outside
    // the rows shown.
    trackCursor(!cursorVisible());
    unlock();
    return True;
  }
  return False;
}

void TEditor::doSearchReplace() {
  ushort i;
  do {
    // A failed search or a plain find leaves cmCancel in place and ends the loop. Answering no to
    // the prompt goes on to the next match when replacing all.
    i = cmCancel;
    if (!search(findStr, editorFlags)) {
      // Replacing all is expected to run out of matches, so the failure message is kept for the
      // other searches.
      if ((editorFlags & (efReplaceAll | efDoReplace)) != (efReplaceAll | efDoReplace))
        editorDialog(edSearchFailed);
    } else if (editorFlags & efDoReplace) {
      i = cmYes;
      if (editorFlags & efPromptOnReplace) {
        // Commands run under lock, which holds drawing back. The direct call shows the match and
        // sets the cursor that the prompt's position is taken from.
        doUpdate();
        TPoint c = makeGlobal(cursor);
        i = editorDialog(edReplacePrompt, &c);
      }
      if (i == cmYes) {
        lock();
        // The match is the selection, so inserting replaces it. The cursor ends behind the new
        // text, so replacing "a" by "aa" does not find its own result.
        insertText(replaceStr, uint(std::strlen(replaceStr)), False);
        trackCursor(False);
        unlock();
      }
    }
  } while (i != cmCancel && (editorFlags & efReplaceAll));
}

// Clearing efDoReplace makes a later "search again" only search, whereas replace() sets it so that
// the repetition replaces too.
void TEditor::find() {
  TFindDialogRec rec(findStr, editorFlags);
  if (editorDialog(edFind, &rec) != cmCancel) {
    std::strcpy(findStr, rec.find);
    editorFlags = ushort(rec.options & ~efDoReplace);
    doSearchReplace();
  }
}

void TEditor::replace() {
  TReplaceDialogRec rec(findStr, replaceStr, editorFlags);
  if (editorDialog(edReplace, &rec) != cmCancel) {
    std::strcpy(findStr, rec.find);
    std::strcpy(replaceStr, rec.replace);
    editorFlags = ushort(rec.options | efDoReplace);
    doSearchReplace();
  }
}

// ---- showing ----

TPalette& TEditor::getPalette() const {
  static TPalette p("\x06\x07", 2);
  return p;
}

Boolean TEditor::cursorVisible() { return curPos.y >= delta.y && curPos.y < delta.y + size.y; }

// Clamped so that the last line can reach the bottom row but not rise above it: 100 lines in 25
// rows give at most 75. Text smaller than the view stays at 0.
void TEditor::scrollTo(int x, int y) {
  x = std::clamp(x, 0, std::max(0, limit.x - size.x));
  y = std::clamp(y, 0, std::max(0, limit.y - size.y));
  if (x != delta.x || y != delta.y) {
    delta = {x, y};
    update(ufView);
  }
}

void TEditor::trackCursor(Boolean center) {
  if (center)
    scrollTo(curPos.x - size.x + 1, curPos.y - size.y / 2);
  else
    scrollTo(std::max<int>(curPos.x - size.x + 1, std::min(delta.x, curPos.x)),
             std::max<int>(curPos.y - size.y + 1, std::min(delta.y, curPos.y)));
}

// Fills b with one row, normal colour in the low byte of colors and selected in the high one. The
// walk starts at the line start even when scrolled sideways, since tab widths depend on the
// column; put drops the columns outside the window.
void TEditor::formatLine(TDrawBuffer& b, uint p, int width, ushort colors) {
  uchar normal = uchar(colors & 0xFF), selected = uchar(colors >> 8);
  int first = delta.x, last = delta.x + width;  // columns shown: first .. last-1
  uint e = lineEnd(p);
  int pos = 0;
  auto put = [&](int col, uchar ch, bool graphic, uchar attr) {
    if (col < first || col >= last) return;
    term::Cell& c = b.data[col - first];
    c.ch = ch;
    c.attr = attr;
    c.kind = graphic ? term::Glyph::Graphic : term::Glyph::Text;
  };
  for (; p < e && pos < last; ++p) {
    uchar ch = uchar(bufChar(p));
    uchar attr = (p >= selStart && p < selEnd) ? selected : normal;
    if (ch == '\t') {
      int n = nextTab(pos);
      for (; pos < n; ++pos) put(pos, ' ', false, attr);
    } else {
      // Control bytes show as the code page's symbols, never reach the terminal as controls.
      put(pos, ch, ch < 0x20, attr);
      ++pos;
    }
  }
  // The line end shows in the selection colour when the selection runs over it.
  uchar tail = (e < bufLen && e >= selStart && e < selEnd) ? selected : normal;
  for (; pos < last; ++pos) put(pos, ' ', false, tail);
}

void TEditor::drawLines(int y, int count, uint linePtr) {
  ushort colors = getColor(0x0201);
  TDrawBuffer b;
  bool past = false;  // rows after the last line stay empty
  for (int i = 0; i < count; ++i) {
    if (past) {
      b.moveChar(0, ' ', colors & 0xFF, ushort(size.x));
    } else {
      formatLine(b, linePtr, size.x, colors);
      if (lineEnd(linePtr) >= bufLen)
        past = true;
      else
        linePtr = nextLine(linePtr);
    }
    writeBuf(0, short(y + i), size.x, 1, b);
  }
}

void TEditor::draw() {
  // drawPtr is the start of line number drawLine, the top row at the last drawing. Moving on from
  // there saves counting lines from the start of the text.
  if (drawLine != delta.y) {
    drawPtr = lineMove(drawPtr, delta.y - drawLine);
    drawPtr = lineStart(drawPtr);
    drawLine = delta.y;
  }
  drawLines(0, size.y, drawPtr);
}

void TEditor::lock() { ++lockCount; }

// Locks nest, and the flags gathered meanwhile lead to a single doUpdate when the last one is
// released.
void TEditor::unlock() {
  if (lockCount > 0) {
    --lockCount;
    if (lockCount == 0) doUpdate();
  }
}

void TEditor::update(uchar aFlags) {
  updateFlags |= aFlags;
  if (lockCount == 0) doUpdate();
}

void TEditor::doUpdate() {
  if (updateFlags == 0) return;
  setCursor(curPos.x - delta.x, curPos.y - delta.y);
  if (updateFlags & ufView) {
    drawView();
  } else if ((updateFlags & ufLine) && exposed()) {
    // After scrolling, the other rows are out of date too, so one line would not do.
    if (drawLine != delta.y) {
      drawView();
    } else {
      drawLines(curPos.y - delta.y, 1, lineStart(curPtr));
      drawCursor();
    }
  }
  if (hScrollBar) hScrollBar->setParams(delta.x, 0, limit.x - size.x, size.x / 2, 1);
  if (vScrollBar) vScrollBar->setParams(delta.y, 0, limit.y - size.y, size.y - 1, 1);
  if (indicator) indicator->setValue(curPos, modified);
  if (state & sfActive) updateCommands();
  updateFlags = 0;
}

void TEditor::changeBounds(const TRect& bounds) {
  setBounds(bounds);
  // The new size can leave the old offset beyond its limit. The outer max keeps it at 0 when the
  // text is smaller than the view.
  delta.x = std::max(0, std::min(delta.x, limit.x - size.x));
  delta.y = std::max(0, std::min(delta.y, limit.y - size.y));
  update(ufView);
}

// ---- commands ----

void TEditor::setCmdState(ushort command, Boolean enable) {
  // Commands are enabled only by the active editor, so an inactive one cannot switch them on for
  // its own selection.
  if (enable && (state & sfActive))
    enableCommand(command);
  else
    disableCommand(command);
}

void TEditor::updateCommands() {
  setCmdState(cmUndo, canUndo && (delCount != 0 || insCount != 0));
  // The clipboard editor leaves cut, copy and paste as they are, since clipCopy and clipPaste do
  // nothing in it.
  if (!isClipboard()) {
    setCmdState(cmCut, hasSelection());
    setCmdState(cmCopy, hasSelection());
    setCmdState(cmPaste, clipboard != nullptr && clipboard->hasSelection());
  }
  setCmdState(cmClear, hasSelection());
  setCmdState(cmFind, True);
  setCmdState(cmReplace, True);
  setCmdState(cmSearchAgain, True);
}

void TEditor::setState(ushort aState, Boolean enable) {
  TView::setState(aState, enable);
  if (aState & sfActive) {
    for (TView* v : {static_cast<TView*>(hScrollBar), static_cast<TView*>(vScrollBar),
                     static_cast<TView*>(indicator)})
      if (v) {
        if (enable)
          v->show();
        else
          v->hide();
      }
    updateCommands();
  }
}

Boolean TEditor::valid(ushort) { return isValid; }

namespace {

// The keys of the editor and the WordStar prefixes Ctrl+Q and Ctrl+K. Control keys are matched
// by their character, whatever scan code the keyboard gave them.
ushort plainKey(ushort key) {
  switch (key) {
    case kbLeft: return cmCharLeft;
    case kbRight: return cmCharRight;
    case kbCtrlLeft: return cmWordLeft;
    case kbCtrlRight: return cmWordRight;
    case kbHome: return cmLineStart;
    case kbEnd: return cmLineEnd;
    case kbUp: return cmLineUp;
    case kbDown: return cmLineDown;
    case kbPgUp: return cmPageUp;
    case kbPgDn: return cmPageDown;
    case kbCtrlHome:
    case kbCtrlPgUp: return cmTextStart;
    case kbCtrlEnd:
    case kbCtrlPgDn: return cmTextEnd;
    case kbIns: return cmInsMode;
    case kbDel: return cmDelChar;
    case kbShiftIns: return cmPaste;
    case kbShiftDel: return cmCut;
    case kbCtrlIns: return cmCopy;
    case kbCtrlDel: return cmClear;
    case kbEnter: return cmNewLine;
    case kbBack: return cmBackSpace;
    default: break;
  }
  // Printable characters give 0 and so remain key events, which handleEvent inserts as text.
  if (key & 0xFF00 && (key & 0xFF) >= 0x20) return 0;
  switch (key & 0xFF) {
    case 0x01: return cmWordLeft;     // Ctrl+A
    case 0x03: return cmPageDown;     // Ctrl+C
    case 0x04: return cmCharRight;    // Ctrl+D
    case 0x05: return cmLineUp;       // Ctrl+E
    case 0x06: return cmWordRight;    // Ctrl+F
    case 0x07: return cmDelChar;      // Ctrl+G
    case 0x08: return cmBackSpace;    // Ctrl+H
    case 0x0C: return cmSearchAgain;  // Ctrl+L
    case 0x0D: return cmNewLine;      // Ctrl+M
    case 0x0F: return cmIndentMode;   // Ctrl+O
    case 0x12: return cmPageUp;       // Ctrl+R
    case 0x13: return cmCharLeft;     // Ctrl+S
    case 0x14: return cmDelWord;      // Ctrl+T
    case 0x15: return cmUndo;         // Ctrl+U
    case 0x16: return cmInsMode;      // Ctrl+V
    case 0x18: return cmLineDown;     // Ctrl+X
    case 0x19: return cmDelLine;      // Ctrl+Y
    default: return 0;
  }
}

// The letter after a prefix, in either case or as a control key.
char prefixLetter(ushort key) {
  // After Ctrl+Q, the keys f, F and Ctrl+F all mean F: the control code 6 becomes 'A' + 5.
  uchar c = uchar(key & 0xFF);
  if (c >= 1 && c <= 26) return char('A' + c - 1);
  return char(std::toupper(c));
}

ushort quickKey(char c) {
  switch (c) {
    case 'A': return cmReplace;
    case 'C': return cmTextEnd;
    case 'D': return cmLineEnd;
    case 'F': return cmFind;
    case 'H': return cmDelStart;
    case 'R': return cmTextStart;
    case 'S': return cmLineStart;
    case 'Y': return cmDelEnd;
    default: return 0;
  }
}

ushort blockKey(char c) {
  switch (c) {
    case 'B': return cmStartSelect;
    case 'C': return cmPaste;
    case 'H': return cmHideSelect;
    case 'K': return cmCopy;
    case 'V': return cmPaste;
    case 'Y': return cmCut;
    default: return 0;
  }
}

}  // namespace

void TEditor::convertEvent(TEvent& event) {
  if (event.what != evKeyDown) return;
  ushort key = event.keyDown.keyCode;
  ushort cmd = 0;
  // keyState is 1 after Ctrl+Q, 2 after Ctrl+K and 0 otherwise. It is reset before the letter is
  // judged, so a prefix lasts for one key only.
  if (keyState != 0) {
    char c = prefixLetter(key);
    cmd = keyState == 1 ? quickKey(c) : blockKey(c);
    keyState = 0;
    if (cmd == 0) {
      // An unknown key after a prefix is swallowed, as the prefix asked for a letter.
      clearEvent(event);
      return;
    }
  } else if ((key & 0xFF) == 0x11) {  // Ctrl+Q
    keyState = 1;
    clearEvent(event);
    return;
  } else if ((key & 0xFF) == 0x0B) {  // Ctrl+K
    keyState = 2;
    clearEvent(event);
    return;
  } else {
    cmd = plainKey(key);
  }
  if (cmd != 0) {
    event.what = evCommand;
    event.message.command = cmd;
    event.message.infoPtr = nullptr;
  }
}

// d is delta.x or delta.y itself. A bar that already agrees causes no update, so the values
// doUpdate gives the bars do not start another round.
void TEditor::checkScrollBar(const TEvent& event, TScrollBar* p, int& d) {
  if (event.message.infoPtr == p && p && p->value != d) {
    d = p->value;
    update(ufView);
  }
}

uint TEditor::getMousePtr(TPoint m) {
  TPoint mouse = makeLocal(m);
  // A pointer dragged outside counts as the nearest edge cell.
  mouse.x = std::clamp(mouse.x, 0, size.x - 1);
  mouse.y = std::clamp(mouse.y, 0, size.y - 1);
  // The walk below starts at drawPtr, which draw() must first bring to the current top row.
  if (drawLine != delta.y) draw();
  uint p = drawPtr;
  for (int i = 0; i < mouse.y && lineEnd(p) < bufLen; ++i) p = nextLine(p);
  return charPtr(p, mouse.x + delta.x);
}

void TEditor::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  // Shift must be read before convertEvent, which turns the key into a command and overwrites the
  // key data.
  Boolean shift = (event.what == evKeyDown &&
                   (event.keyDown.controlKeyState & kbShift));
  convertEvent(event);
  // Noted before the command moves anything: a cursor that had been scrolled out of sight is
  // centred when it returns.
  Boolean centerCursor = !cursorVisible();
  uchar selectMode = (selecting || shift) ? smExtend : 0;

  switch (event.what) {
    case evMouseDown: {
      if (event.mouse.eventFlags & meDoubleClick) {
        // A double click selects the word under the mouse.
        lock();
        uint p = getMousePtr(event.mouse.where), s = p, e = p;
        while (s > 0 && isWordChar(s - 1)) --s;
        while (e < bufLen && isWordChar(e)) ++e;
        setSelect(s, e, False);
        unlock();
        clearEvent(event);
        return;
      }
      do {
        lock();
        // Auto events keep coming while the button is held, so a pointer resting outside the view
        // scrolls one step at a time.
        if (event.what == evMouseAuto) {
          TPoint mouse = makeLocal(event.mouse.where);
          TPoint d = delta;
          if (mouse.x < 0) d.x--;
          if (mouse.x >= size.x) d.x++;
          if (mouse.y < 0) d.y--;
          if (mouse.y >= size.y) d.y++;
          scrollTo(d.x, d.y);
        }
        setCurPtr(getMousePtr(event.mouse.where), selectMode);
        // The first position sets the anchor, and the later ones extend from it.
        selectMode |= smExtend;
        unlock();
      } while (mouseEvent(event, evMouseMove | evMouseAuto));
      break;
    }
    case evKeyDown: {
      uchar ch = event.keyDown.charScan.charCode;
      if (ch == '\t' || (ch >= 0x20 && ch != 0x7F)) {
        lock();
        // Overwriting selects the next character so that the insertion replaces it. At the line
        // end nothing is selected, which preserves the line break.
        if (overwrite && !hasSelection() && curPtr != lineEnd(curPtr))
          selEnd = nextChar(curPtr);
        insertText(&ch, 1, False);
        trackCursor(centerCursor);
        unlock();
      } else {
        return;
      }
      break;
    }
    case evCommand: {
      lock();
      switch (event.message.command) {
        case cmFind: find(); break;
        case cmReplace: replace(); break;
        case cmSearchAgain: doSearchReplace(); break;
        case cmCut: clipCut(); break;
        case cmCopy: clipCopy(); break;
        case cmPaste: clipPaste(); break;
        case cmUndo: undo(); break;
        case cmClear: deleteSelect(); break;
        case cmCharLeft: setCurPtr(prevChar(curPtr), selectMode); break;
        case cmCharRight: setCurPtr(nextChar(curPtr), selectMode); break;
        case cmWordLeft: setCurPtr(prevWord(curPtr), selectMode); break;
        case cmWordRight: setCurPtr(nextWord(curPtr), selectMode); break;
        case cmLineStart: setCurPtr(lineStart(curPtr), selectMode); break;
        case cmLineEnd: setCurPtr(lineEnd(curPtr), selectMode); break;
        case cmLineUp: setCurPtr(lineMove(curPtr, -1), selectMode); break;
        case cmLineDown: setCurPtr(lineMove(curPtr, 1), selectMode); break;
        case cmPageUp:
          // View and cursor move by the same number of lines, so the cursor keeps its screen row
          // where the text allows, and one line of the old page stays visible.
          scrollTo(delta.x, delta.y - (size.y - 1));
          setCurPtr(lineMove(curPtr, -(size.y - 1)), selectMode);
          break;
        case cmPageDown:
          scrollTo(delta.x, delta.y + (size.y - 1));
          setCurPtr(lineMove(curPtr, size.y - 1), selectMode);
          break;
        case cmTextStart: setCurPtr(0, selectMode); break;
        case cmTextEnd: setCurPtr(bufLen, selectMode); break;
        case cmNewLine: newLine(); break;
        case cmBackSpace: deleteRange(prevChar(curPtr), curPtr, True); break;
        case cmDelChar: deleteRange(curPtr, nextChar(curPtr), True); break;
        case cmDelWord: deleteRange(curPtr, nextWord(curPtr), False); break;
        case cmDelStart: deleteRange(lineStart(curPtr), curPtr, False); break;
        case cmDelEnd: deleteRange(curPtr, lineEnd(curPtr), False); break;
        case cmDelLine: deleteRange(lineStart(curPtr), nextLine(curPtr), False); break;
        case cmInsMode: toggleInsMode(); break;
        case cmStartSelect: startSelect(); break;
        case cmHideSelect: hideSelect(); break;
        case cmIndentMode: autoIndent = !autoIndent; break;
        default:
          // The lock must be released on this way out too, or the editor would stop drawing. The
          // event is left uncleared for others.
          unlock();
          return;
      }
      trackCursor(centerCursor);
      unlock();
      break;
    }
    case evBroadcast:
      switch (event.message.command) {
        case cmScrollBarClicked:
          if (event.message.infoPtr != hScrollBar && event.message.infoPtr != vScrollBar) return;
          break;
        case cmScrollBarChanged:
          if (event.message.infoPtr != hScrollBar && event.message.infoPtr != vScrollBar) return;
          checkScrollBar(event, hScrollBar, delta.x);
          checkScrollBar(event, vScrollBar, delta.y);
          break;
        default:
          return;
      }
      break;
    default:
      return;
  }
  clearEvent(event);
}
