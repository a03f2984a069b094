// The status line.
#include <cstring>

#include "statusline.h"

#include "chain.h"

// Shows key hints and turns keys or clicks on them into commands. Definitions form a chain by help
// context, each with its own chain of items; findItems picks the items in use, and drawing, mouse
// hits and key lookup all work from that list. update, called from TProgram::idle, switches the
// list when the top view's help context changes. The status line owns the chains and deletes them
// with itself.
TStatusItem::TStatusItem(const char* aText, ushort key, ushort cmd, TStatusItem* aNext)
    : next(aNext), text(newStr(aText)), keyCode(key), command(cmd) {}

TStatusItem::~TStatusItem() {
  delete[] text;
  deleteChainAfter(*this);
}

TStatusDef::~TStatusDef() {
  delete items;
  deleteChainAfter(*this);
}

TStatusDef& operator+(TStatusDef& s1, TStatusItem& s2) {
  // Items join the last definition, so in a chained sum each item belongs to the definition most
  // recently added.
  TStatusDef* def = &s1;
  while (def->next) def = def->next;
  if (!def->items) {
    def->items = &s2;
  } else {
    TStatusItem* cur = def->items;
    while (cur->next) cur = cur->next;
    cur->next = &s2;
  }
  return s1;
}

TStatusDef& operator+(TStatusDef& s1, TStatusDef& s2) {
  TStatusDef* cur = &s1;
  while (cur->next) cur = cur->next;
  cur->next = &s2;
  return s1;
}

TStatusLine::TStatusLine(const TRect& bounds, TStatusDef& aDefs) : TView(bounds), defs(&aDefs) {
  // Lets the line see key events ahead of the focused view.
  options |= ofPreProcess;
  eventMask |= evBroadcast;
  growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
  findItems();
}

TStatusLine::~TStatusLine() { delete defs; }

TPalette& TStatusLine::getPalette() const {
  // normal, disabled, shortcut, selected, selected disabled, selected shortcut
  static TPalette p("\x02\x03\x04\x05\x06\x07", 6);
  return p;
}

void TStatusLine::findItems() {
  TStatusDef* p = defs;
  while (p && (helpCtx < p->min || helpCtx > p->max)) p = p->next;
  items = p ? p->items : nullptr;
}

void TStatusLine::draw() { drawSelect(nullptr); }

void TStatusLine::drawSelect(TStatusItem* selected) {
  ushort cNormal = getColor(0x0301), cSelect = getColor(0x0604);
  ushort cNormDisabled = getColor(0x0202), cSelDisabled = getColor(0x0505);
  TDrawBuffer b;
  b.moveChar(0, ' ', cNormal, ushort(size.x));
  int i = 0;
  for (TStatusItem* t = items; t; t = t->next) {
    if (!t->text) continue;
    int l = cstrlen(t->text);
    if (i + l + 2 <= size.x) {
      bool enabled = commandEnabled(t->command);
      ushort color = enabled ? (t == selected ? cSelect : cNormal)
                             : (t == selected ? cSelDisabled : cNormDisabled);
      b.moveChar(ushort(i), ' ', color, ushort(l + 2));
      b.moveCStr(ushort(i + 1), t->text, color);
    }
    // Advances even when the item did not fit, which keeps the columns in step with itemMouseIsIn.
    // "~Alt-X~ Exit" counts 10 characters without the tildes and takes 12 cells, so the next text
    // starts at 12.
    i += l + 2;
  }
  if (i < size.x - 2) {
    const char* h = hint(helpCtx);
    if (h && *h) {
      b.moveChar(ushort(i), gfx(179), cNormal, 1);
      b.moveStr(ushort(i + 2), h, uchar(cNormal), ushort(size.x - i - 2));
    }
  }
  writeLine(0, 0, size.x, 1, b);
}

const char* TStatusLine::hint(ushort) { return ""; }

TStatusItem* TStatusLine::itemMouseIsIn(TPoint mouse) {
  if (mouse.y != 0) return nullptr;
  int i = 0;
  for (TStatusItem* t = items; t; t = t->next) {
    // Items without text take no cells, so the mouse cannot hit them.
    if (!t->text) continue;
    int k = i + cstrlen(t->text) + 2;
    if (mouse.x >= i && mouse.x < k) return t;
    i = k;
  }
  return nullptr;
}

void TStatusLine::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  switch (event.what) {
    case evMouseDown: {
      TStatusItem* t = nullptr;
      do {
        TStatusItem* under = itemMouseIsIn(makeLocal(event.mouse.where));
        // Redraws only when the pointer moves to another item, or off them all.
        if (under != t) drawSelect(t = under);
      } while (mouseEvent(event, evMouseMove));
      if (t && commandEnabled(t->command)) {
        event.what = evCommand;
        event.message.command = t->command;
        event.message.infoPtr = nullptr;
        // The command goes back through the pending slot and arrives with the next getEvent; the
        // mouse event itself is then cleared.
        putEvent(event);
      }
      clearEvent(event);
      drawView();
      break;
    }
    case evKeyDown:
      for (TStatusItem* t = items; t; t = t->next) {
        if (event.keyDown.keyCode == t->keyCode && commandEnabled(t->command)) {
          event.what = evCommand;
          event.message.command = t->command;
          event.message.infoPtr = nullptr;
          return;
        }
      }
      break;
    case evBroadcast:
      if (event.message.command == cmCommandSetChanged) drawView();
      break;
    default:
      break;
  }
}

void TStatusLine::update() {
  TView* p = TopView();
  // Without a top view the context falls back to hcNoContext.
  ushort h = p ? p->getHelpCtx() : ushort(hcNoContext);
  if (helpCtx != h) {
    helpCtx = h;
    findItems();
    drawView();
  }
}
