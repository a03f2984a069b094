// TEditWindow: a file editor in a window with its scroll bars and indicator.
#include "editor.h"

// Puts an editor inside a window: the scroll bars and indicator are built and inserted first,
// because the editor takes pointers to them. Title and closing both depend on whether that editor
// is the clipboard.
const char* TEditWindow::clipboardTitle = "Clipboard";
const char* TEditWindow::untitled = "Untitled";

TEditWindow::TEditWindow(const TRect& bounds, const char* fileName, int aNumber)
    : TWindowInit(&TWindow::initFrame), TWindow(bounds, nullptr, short(aNumber)) {
  options |= ofTileable;
  TScrollBar* h = new TScrollBar(TRect(18, size.y - 1, size.x - 2, size.y));
  h->hide();
  insert(h);
  TScrollBar* v = new TScrollBar(TRect(size.x - 1, 1, size.x, size.y - 1));
  v->hide();
  insert(v);
  TIndicator* ind = new TIndicator(TRect(2, size.y - 1, 16, size.y));
  ind->hide();
  insert(ind);
  TRect r = getExtent();
  r.grow(-1, -1);
  editor = new TFileEditor(r, h, v, ind, fileName);
  insert(editor);
}

void TEditWindow::close() {
  // The clipboard's text has to outlast its window being closed, so that window is only hidden.
  if (editor && editor->isClipboard())
    hide();
  else
    TWindow::close();
}

const char* TEditWindow::getTitle(short) {
  if (editor && editor->isClipboard()) return clipboardTitle;
  if (!editor || editor->fileName[0] == 0) return untitled;
  return editor->fileName;
}

void TEditWindow::handleEvent(TEvent& event) {
  TWindow::handleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmUpdateTitle) {
    if (frame) frame->drawView();
    clearEvent(event);
  }
}

void TEditWindow::sizeLimits(TPoint& min, TPoint& max) {
  TWindow::sizeLimits(min, max);
  // At 23 columns the horizontal bar, laid out as in the constructor, runs from column 18 up to
  // 21, which leaves it three cells.
  min.x = 23;
}
