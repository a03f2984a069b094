// Menus: item chains, the menu bar, the drop-down boxes and the modal menu loop.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "chain.h"
#include "keys.h"
#include "menus.h"

// ---- items ----

namespace {

// Only commands 1 to 255 can be disabled. Command 0 marks submenus and separator lines, and
// commands from 256 up always count as enabled.
Boolean commandDisabled(ushort command) {
  return command != 0 && command < 256 && !TView::curCommandSet.has(command);
}

}  // namespace

// The item keeps its own copies of the name and the parameter text. The disabled flag is taken
// from the command set at this moment; updateMenu keeps it current later.
TMenuItem::TMenuItem(const char* aName, ushort aCommand, ushort aKeyCode, ushort aHelpCtx,
                     const char* p, TMenuItem* aNext)
    : next(aNext),
      name(newStr(aName)),
      command(aCommand),
      disabled(commandDisabled(aCommand)),
      keyCode(aKeyCode),
      helpCtx(aHelpCtx),
      param(newStr(p)) {}

TMenuItem::TMenuItem(const char* aName, ushort aKeyCode, TMenu* aSubMenu, ushort aHelpCtx,
                     TMenuItem* aNext)
    : next(aNext), name(newStr(aName)), keyCode(aKeyCode), helpCtx(aHelpCtx), subMenu(aSubMenu) {}

// An item owns its submenu and the items after it. TMenu therefore deletes just its first item.
TMenuItem::~TMenuItem() {
  delete[] name;
  delete[] param;
  delete subMenu;
  deleteChainAfter(*this);
}

// Walks to the end of the chain first. If aNext already has followers, they come along.
void TMenuItem::append(TMenuItem* aNext) {
  TMenuItem* p = this;
  while (p->next) p = p->next;
  p->next = aNext;
}

// A separator is an item without a name. Searches, key movement and mouse hits skip it by that
// null name.
TMenuItem& newLine() { return *new TMenuItem(nullptr, 0, 0, hcNoContext, nullptr, nullptr); }

TSubMenu::TSubMenu(const char* nm, ushort key, ushort helpCtx)
    : TMenuItem(nm, key, static_cast<TMenu*>(nullptr), helpCtx) {}

TMenu::~TMenu() { delete items; }

// Adds the item to the last submenu of the chain, not to s itself, so a whole bar can be written
// as one sum: in s1 + a + b + s2 + c, the items a and b go under s1 and c under s2. The head s is
// returned to keep the sum going.
TSubMenu& operator+(TSubMenu& s, TMenuItem& i) {
  TMenuItem* sub = &s;
  while (sub->next) sub = sub->next;
  if (!sub->subMenu)
    sub->subMenu = new TMenu(i);
  else
    sub->subMenu->items->append(&i);
  return s;
}

TSubMenu& operator+(TSubMenu& s1, TSubMenu& s2) {
  s1.append(&s2);
  return s1;
}

TMenuItem& operator+(TMenuItem& i1, TMenuItem& i2) {
  i1.append(&i2);
  return i1;
}

// ---- TMenuView ----

TMenuView::TMenuView(const TRect& bounds, TMenu* aMenu, TMenuView* aParent)
    : TView(bounds), parentMenu(aParent), menu(aMenu) {
  // Needed to receive cmCommandSetChanged, which handleEvent answers by refreshing the disabled
  // flags.
  eventMask |= evBroadcast;
}

TPalette& TMenuView::getPalette() const {
  // normal, disabled, shortcut, selected, selected disabled, selected shortcut
  static TPalette p("\x02\x03\x04\x05\x06\x07", 6);
  return p;
}

// Finds the first enabled entry of this menu whose marked letter is ch, in either case; submenus
// are not searched.
TMenuItem* TMenuView::findItem(char ch) {
  ch = char(std::toupper(static_cast<unsigned char>(ch)));
  // hotKeyOf gives 0 for a name without a marked letter, so a ch of 0 would match such a name.
  // Callers do pass 0, for example for a key that is no Alt key.
  if (!ch || !menu) return nullptr;
  for (TMenuItem* p = menu->items; p; p = p->next)
    if (p->name && !p->disabled && hotKeyOf(p->name) == ch) return p;
  return nullptr;
}

namespace {

// Searches depth first through all submenus and returns the first enabled command item with this
// key. An entry that opens a submenu is never returned itself.
TMenuItem* findHotKey(TMenuItem* p, ushort keyCode) {
  for (; p; p = p->next) {
    if (!p->name) continue;
    if (p->command == 0) {
      if (p->subMenu)
        if (TMenuItem* t = findHotKey(p->subMenu->items, keyCode)) return t;
    } else if (!p->disabled && p->keyCode != kbNoKey && p->keyCode == keyCode) {
      return p;
    }
  }
  return nullptr;
}

}  // namespace

TMenuItem* TMenuView::hotKey(ushort keyCode) {
  return menu ? findHotKey(menu->items, keyCode) : nullptr;
}

// Brings the disabled flags of the whole tree in line with the command set. The result tells
// whether some flag changed, so the caller redraws only then. The sweep goes on after the first
// change, because the later items need their flags too.
Boolean TMenuView::updateMenu(TMenu* aMenu) {
  Boolean res = False;
  if (!aMenu) return res;
  for (TMenuItem* p = aMenu->items; p; p = p->next) {
    if (!p->name) continue;
    if (p->command == 0) {
      if (updateMenu(p->subMenu)) res = True;
    } else {
      Boolean d = !commandEnabled(p->command);
      if (p->disabled != d) {
        p->disabled = d;
        res = True;
      }
    }
  }
  return res;
}

// The base view has no layout. An empty rectangle contains no point, so itemAt finds nothing until
// a derived class supplies real ones.
TRect TMenuView::getItemRect(TMenuItem*) { return TRect(0, 0, 0, 0); }

TMenuItem* TMenuView::itemAt(TPoint local) {
  if (!menu) return nullptr;
  for (TMenuItem* p = menu->items; p; p = p->next)
    if (p->name && getItemRect(p).contains(local)) return p;
  return nullptr;
}

// Moves current to the next or previous named item, wrapping at both ends. With the items A,
// separator, B, going forward from A lands on B, and from B on A again.
void TMenuView::trackKey(Boolean findNext) {
  if (!menu || !menu->items) return;
  bool any = false;
  for (TMenuItem* p = menu->items; p; p = p->next) any = any || p->name;
  // Without a single named item the loop below would never end.
  if (!any) return;
  auto step = [&](TMenuItem* p) -> TMenuItem* {
    if (findNext) return (p && p->next) ? p->next : menu->items;
    // The chain is linked forwards only, so the previous item is found by walking from the head.
    // From the first item, or from none, the step back leads to the last one.
    TMenuItem* q = menu->items;
    if (p == menu->items || !p) {
      while (q->next) q = q->next;
      return q;
    }
    while (q->next != p) q = q->next;
    return q;
  };
  TMenuItem* p = current;
  do {
    p = step(p);
  } while (!p->name);
  current = p;
}

TMenuView* TMenuView::topMenu() {
  TMenuView* p = this;
  while (p->parentMenu) p = p->parentMenu;
  return p;
}

// Climbs from this menu towards the bar until a highlighted item has a help context, so an entry
// without one shows the help of the title it hangs under.
ushort TMenuView::getHelpCtx() {
  TMenuView* c = this;
  while (c && (!c->current || !c->current->name || c->current->helpCtx == hcNoContext))
    c = c->parentMenu;
  return c ? c->current->helpCtx : ushort(hcNoContext);
}

// The caller owns the new view; execute destroys it after its run.
TMenuView* TMenuView::newSubView(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu) {
  return new TMenuBox(bounds, aMenu, aParentMenu);
}

namespace {

TMenuItem* firstNamed(TMenu* m) {
  for (TMenuItem* p = m ? m->items : nullptr; p; p = p->next)
    if (p->name) return p;
  return nullptr;
}

// The rectangle of a drop-down for menu m: width from the longest entry, below or beside r,
// kept inside the owner's extent.
TRect boxRect(TMenu* m, TRect anchor, TPoint ownerSize) {
  // The height starts with the two frame rows and the width has a floor of 10.
  int w = 10, h = 2;
  for (TMenuItem* p = m->items; p; p = p->next) {
    if (p->name) {
      // Room for the frame and the margins. An entry "Save" with the parameter "F2" needs 4 + 6 +
      // 2 + 2 = 14 columns; TMenuBox::draw then puts the name at column 2 and the parameter at
      // column 9.
      int l = cstrlen(p->name) + 6;
      if (p->command == 0)
        l += 3;
      else if (p->param)
        l += int(std::strlen(p->param)) + 2;
      w = std::max(w, l);
    }
    ++h;
  }
  int x = anchor.a.x, y = anchor.a.y;
  // A box that would cross the right or lower edge is pushed back. With 25 rows, a box 10 high
  // anchored at row 20 starts at row 15.
  if (x + w > ownerSize.x) x = ownerSize.x - w;
  if (x < 0) x = 0;
  if (y + h > ownerSize.y) y = std::max(0, ownerSize.y - h);
  return TRect(x, y, x + w, y + h);
}

}  // namespace

// The modal loop of one menu; it returns the chosen command, or 0 when the menu closes without
// one. A submenu runs the same loop in a nested call, and a nonzero result closes each level on
// the way out. When a level can't use an event, it puts the event back and returns, so that its
// parent's loop reads it next.
ushort TMenuView::execute() {
  enum Action { doNothing, doSelect, doReturn };
  ushort result = 0;
  // A menu opens on the entry used last: the bar on its last title, a box on its last item.
  current = menu && menu->deflt && menu->deflt->name ? menu->deflt : firstNamed(menu);
  // In the bar, autoSelect means that a title opens its box as soon as it is reached. Boxes start
  // with it set; the bar sets it on a click, Enter, Down or a title's letter.
  if (!isBar()) autoSelect = True;
  drawView();
  TEvent e;
  for (;;) {
    Action action = doNothing;
    getEvent(e);
    switch (e.what) {
      case evMouseDown:
      case evMouseMove:
      case evMouseUp: {
        bool buttonDown = e.what != evMouseUp;
        if (mouseInView(e.mouse.where)) {
          TMenuItem* p = itemAt(makeLocal(e.mouse.where));
          // The highlight follows the mouse, and the menu is redrawn only when the entry changes.
          if (p && p != current) {
            current = p;
            drawView();
          }
          if (isBar()) {
            if (e.what == evMouseDown && p) {
              autoSelect = True;
              action = doSelect;
            } else if (e.what == evMouseMove && p && autoSelect && buttonDown) {
              action = doSelect;
            }
          } else if (e.what == evMouseUp && p) {
            // A box chooses on release, so pressing on a title, dragging down and letting go over
            // an entry picks that entry.
            action = doSelect;
          }
        } else if (parentMenu && parentMenu->mouseInView(e.mouse.where)) {
          // Over the parent (the bar): another title there takes over.
          TMenuItem* p = parentMenu->itemAt(parentMenu->makeLocal(e.mouse.where));
          // Moving over the title whose box is already open changes nothing; a different title
          // closes this box and the bar handles the same event.
          if (e.what == evMouseDown || (p && p != parentMenu->current)) {
            putEvent(e);
            action = doReturn;
          }
        } else if (e.what == evMouseDown || e.what == evMouseUp) {
          // A click or a release outside every menu closes them all: the parents see it too.
          if (parentMenu) putEvent(e);
          action = doReturn;
        }
        break;
      }
      case evKeyDown: {
        ushort key = e.keyDown.keyCode;
        char alt = getAltChar(key);
        switch (key) {
          case kbUp:
          case kbDown:
            if (isBar()) {
              if (key == kbDown) {
                autoSelect = True;
                action = doSelect;
              }
            } else {
              trackKey(key == kbDown);
            }
            break;
          case kbLeft:
          case kbRight:
            if (isBar()) {
              // With autoSelect set, moving along the bar opens the neighbour's box at once;
              // otherwise only the highlight moves.
              trackKey(key == kbRight);
              if (autoSelect) action = doSelect;
            } else if (parentMenu && parentMenu->isBar()) {
              // The bar gets the key again after this box has closed, moves to the next title and
              // opens that one. A box opened from another box ignores Left and Right.
              putEvent(e);
              action = doReturn;
            }
            break;
          case kbHome:
          case kbEnd:
            if (!isBar()) {
              current = firstNamed(menu);
              // One step back from the first named entry wraps round to the last named one.
              if (key == kbEnd) trackKey(False);
            }
            break;
          case kbEnter:
            if (isBar()) autoSelect = True;
            action = doSelect;
            break;
          case kbEsc:
            // Esc in a box that the bar opened closes the whole menu: the bar sees it too. A
            // box opened from another box gives the keys back to that one.
            action = doReturn;
            if (parentMenu && parentMenu->isBar()) putEvent(e);
            break;
          default: {
            // Alt+letter or Alt+digit means the bar's titles wherever the menu stands, then the
            // hot keys; a plain letter or digit means the entries of this menu.
            TMenuView* target = alt ? topMenu() : this;
            const char ch = alt ? alt : char(e.keyDown.charScan.charCode);
            TMenuItem* p = ch ? target->findItem(ch) : nullptr;
            if (p && target == this) {
              current = p;
              if (isBar()) autoSelect = True;
              action = doSelect;
            } else if (p) {
              // Another title: the boxes close and the bar opens it. The title whose box is
              // open already leaves it open.
              if (parentMenu != target || parentMenu->current != p) {
                putEvent(e);
                action = doReturn;
              }
            } else if (TMenuItem* h = topMenu()->hotKey(key)) {
              // Hot keys are looked up from the top menu, so they work from inside every box, also
              // for entries of other titles.
              if (commandEnabled(h->command)) {
                result = h->command;
                action = doReturn;
              }
            }
            break;
          }
        }
        break;
      }
      case evCommand:
        if (e.message.command == cmMenu) {
          // cmMenu activates the bar without opening a box: a title is highlighted and waits for a
          // key. A box that receives it closes and hands it to its parent.
          autoSelect = False;
          if (parentMenu) {
            putEvent(e);
            action = doReturn;
          }
        } else {
          // Every other command ends the menu and becomes its result.
          result = e.message.command;
          action = doReturn;
        }
        break;
      default:
        break;
    }
    // Drawn before a submenu opens, so the highlight is already on the entry that the box belongs
    // to.
    drawView();

    // Separators and disabled commands fall through here, and the menu stays open.
    if (action == doSelect && current && current->name) {
      if (current->command == 0 && current->subMenu) {
        TRect anchor = getItemRect(current);
        // getItemRect is relative to this view, while the box is placed in the owner's
        // coordinates. From a bar at the owner's top left corner, a title at (1,0)-(7,1) opens its
        // box at (1,1), one row below; from a box, the submenu starts at the entry's right edge.
        anchor.move(origin.x, origin.y);
        if (isBar())
          anchor.a.y = anchor.b.y;
        else
          anchor.a.x = anchor.b.x;
        TPoint ownerSize = owner ? owner->size : TPoint{80, 25};
        TMenuView* box = newSubView(boxRect(current->subMenu, anchor, ownerSize),
                                    current->subMenu, this);
        ushort r = owner ? owner->execView(box) : box->execute();
        TObject::destroy(box);
        // 0 means the box closed without a choice; this loop then goes on and reads whatever event
        // the box put back.
        if (r != 0) {
          result = r;
          action = doReturn;
        }
      } else if (current->command != 0 && !current->disabled) {
        result = current->command;
        action = doReturn;
      }
    }
    if (action == doReturn) break;
  }
  // Remembered in the TMenu, which outlives this view, so the next box made for the same menu
  // opens on this entry.
  if (current && menu) menu->deflt = current;
  current = nullptr;
  autoSelect = False;
  drawView();
  return result;
}

// Starts the menu from an event. The event is put back first, so the loop in execute reads it as
// its first one and the click or key goes straight to its title. The chosen command is posted as a
// new evCommand event, provided that it is still enabled.
void TMenuView::doSelect(TEvent& event) {
  putEvent(event);
  ushort command = owner ? owner->execView(this) : 0;
  if (command != 0 && commandEnabled(command)) {
    event.what = evCommand;
    event.message.command = command;
    event.message.infoPtr = nullptr;
    putEvent(event);
  }
  clearEvent(event);
}

// Handles events while the menu is not running. An Alt letter of a title starts the menu, whereas
// a hot key posts its command without opening anything. If that command is disabled, the key is
// left for other views.
void TMenuView::handleEvent(TEvent& event) {
  if (!menu) return;
  switch (event.what) {
    case evMouseDown:
      doSelect(event);
      break;
    case evKeyDown:
      if (findItem(getAltChar(event.keyDown.keyCode))) {
        doSelect(event);
      } else if (TMenuItem* p = hotKey(event.keyDown.keyCode)) {
        if (commandEnabled(p->command)) {
          event.what = evCommand;
          event.message.command = p->command;
          event.message.infoPtr = nullptr;
          putEvent(event);
          clearEvent(event);
        }
      }
      break;
    case evCommand:
      if (event.message.command == cmMenu) doSelect(event);
      break;
    case evBroadcast:
      // The broadcast is not cleared, as other views may depend on the command set too.
      if (event.message.command == cmCommandSetChanged && updateMenu(menu)) drawView();
      break;
    default:
      break;
  }
}

// ---- TMenuBar ----

TMenuBar::TMenuBar(const TRect& bounds, TSubMenu& aMenu)
    : TMenuView(bounds, new TMenu(aMenu), nullptr) {
  growMode = gfGrowHiX;
  // Pre-processing shows the keys to the bar before the focused view, so hot keys and Alt letters
  // work from everywhere in the owner.
  options |= ofPreProcess;
}

TMenuBar::TMenuBar(const TRect& bounds, TMenu* aMenu) : TMenuView(bounds, aMenu, nullptr) {
  growMode = gfGrowHiX;
  options |= ofPreProcess;
}

TMenuBar::~TMenuBar() { delete menu; }

void TMenuBar::draw() {
  // Each value packs two palette entries: the low byte for the text, the high byte for the marked
  // letter. 0x0301 is entry 1 with entry 3 for the letter. The disabled pairs use the same entry
  // twice, so the letter doesn't stand out.
  ushort cNormal = getColor(0x0301), cSelect = getColor(0x0604);
  ushort cNormDisabled = getColor(0x0202), cSelDisabled = getColor(0x0505);
  TDrawBuffer b;
  b.moveChar(0, ' ', cNormal, ushort(size.x));
  if (menu) {
    int x = 1;
    for (TMenuItem* p = menu->items; p; p = p->next) {
      if (!p->name) continue;
      int l = cstrlen(p->name);
      // A title that doesn't fit is not drawn, but x still advances, which keeps the positions
      // equal to those in getItemRect.
      if (x + l + 2 <= size.x) {
        ushort color = p->disabled ? (p == current ? cSelDisabled : cNormDisabled)
                                   : (p == current ? cSelect : cNormal);
        b.moveChar(ushort(x), ' ', color, ushort(l + 2));
        b.moveCStr(ushort(x + 1), p->name, color);
      }
      x += l + 2;
    }
  }
  writeLine(0, 0, size.x, 1, b);
}

// Has to follow the same arithmetic as draw, or clicks would hit the wrong title. Each title takes
// its length plus a blank on either side, starting at column 1: "File" covers columns 1 to 6 and
// the next title begins at 7.
TRect TMenuBar::getItemRect(TMenuItem* item) {
  TRect r(1, 0, 1, 1);
  for (TMenuItem* p = menu ? menu->items : nullptr; p; p = p->next) {
    if (!p->name) continue;
    r.a.x = r.b.x;
    r.b.x = short(r.a.x + cstrlen(p->name) + 2);
    if (p == item) return r;
  }
  return TRect(0, 0, 0, 0);
}

// ---- TMenuBox ----

TMenuBox::TMenuBox(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu)
    : TMenuView(bounds, aMenu, aParentMenu) {
  // The box only shows aMenu, which still belongs to the item that opens it.
  state |= sfShadow;
  options |= ofPreProcess;
}

void TMenuBox::draw() {
  ushort cNormal = getColor(0x0301), cSelect = getColor(0x0604);
  ushort cNormDisabled = getColor(0x0202), cSelDisabled = getColor(0x0505);
  int w = size.x;
  TDrawBuffer b;
  // Builds a full row of line characters in the buffer: the top, the bottom or a separator that
  // joins the sides.
  auto frameLine = [&](uchar left, uchar fill, uchar right) {
    b.moveChar(0, gfx(left), cNormal, 1);
    b.moveChar(1, gfx(fill), cNormal, ushort(std::max(w - 2, 0)));
    b.moveChar(ushort(w - 1), gfx(right), cNormal, 1);
  };
  int y = 0;
  frameLine(218, 196, 191);
  writeLine(0, short(y++), short(w), 1, b);
  // Each item takes one row, separators included. boxRect counts the height in the same way and
  // getItemRect finds the rows so; the three must stay in step.
  for (TMenuItem* p = menu ? menu->items : nullptr; p; p = p->next, ++y) {
    if (!p->name) {
      frameLine(195, 196, 180);
    } else {
      ushort color = p->disabled ? (p == current ? cSelDisabled : cNormDisabled)
                                 : (p == current ? cSelect : cNormal);
      b.moveChar(0, gfx(179), cNormal, 1);
      b.moveChar(1, ' ', color, ushort(std::max(w - 2, 0)));
      b.moveChar(ushort(w - 1), gfx(179), cNormal, 1);
      b.moveCStr(2, p->name, color);
      // An entry that opens a submenu shows an arrow near the right edge in place of a parameter
      // text.
      if (p->command == 0)
        b.moveChar(ushort(w - 4), gfx(16), color, 1);
      else if (p->param)
        b.moveStr(ushort(w - 3 - int(std::strlen(p->param))), p->param, uchar(color));
    }
    writeLine(0, short(y), short(w), 1, b);
  }
  frameLine(192, 196, 217);
  writeLine(0, short(y), short(w), 1, b);
}

// Row 0 is the frame, so the first item is at row 1. The side columns are left out, and a click on
// the frame hits no entry.
TRect TMenuBox::getItemRect(TMenuItem* item) {
  int y = 1;
  for (TMenuItem* p = menu ? menu->items : nullptr; p; p = p->next, ++y)
    if (p == item) return TRect(1, y, size.x - 1, y + 1);
  return TRect(0, 0, 0, 0);
}
