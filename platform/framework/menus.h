// Menus: the item tree, the menu bar and its drop-down boxes.
#pragma once
#include "views.h"

class TMenu;

// One menu entry. An item with a command is chosen; an item with a sub-menu (command 0) opens it;
// an item with no name is a separator (newLine()). Names and key texts are heap copies.
class TMenuItem {
 public:
  TMenuItem(const char* aName, ushort aCommand, ushort aKeyCode, ushort aHelpCtx = hcNoContext,
            const char* p = nullptr, TMenuItem* aNext = nullptr);
  TMenuItem(const char* aName, ushort aKeyCode, TMenu* aSubMenu, ushort aHelpCtx = hcNoContext,
            TMenuItem* aNext = nullptr);
  ~TMenuItem();  // frees the name, the key text or the sub-menu, and the rest of the chain
  TMenuItem(const TMenuItem&) = delete;
  TMenuItem& operator=(const TMenuItem&) = delete;
  void append(TMenuItem* aNext);  // puts aNext at the end of the chain

  TMenuItem* next = nullptr;
  char* name = nullptr;
  ushort command = 0;
  Boolean disabled = False;  // the command's state as of the latest update
  ushort keyCode = 0;
  ushort helpCtx = hcNoContext;
  char* param = nullptr;     // key text shown at the right edge of a drop-down (items only)
  TMenu* subMenu = nullptr;  // sub-menu items only
};

// A separator row of a drop-down.
TMenuItem& newLine();

// A top-level title with its drop-down; chains with operator+.
class TSubMenu : public TMenuItem {
 public:
  TSubMenu(const char* nm, ushort key, ushort helpCtx = hcNoContext);
};

class TMenu {
 public:
  TMenu() = default;
  explicit TMenu(TMenuItem& itemList) : items(&itemList), deflt(&itemList) {}
  TMenu(TMenuItem& itemList, TMenuItem& theDefault) : items(&itemList), deflt(&theDefault) {}
  ~TMenu();  // frees the items
  TMenu(const TMenu&) = delete;
  TMenu& operator=(const TMenu&) = delete;

  TMenuItem* items = nullptr;
  TMenuItem* deflt = nullptr;
};

// s + item: item goes at the end of the drop-down of the last sub-menu in s's chain.
TSubMenu& operator+(TSubMenu& s, TMenuItem& i);
// s1 + s2: s2 goes at the end of s1's chain of sub-menus.
TSubMenu& operator+(TSubMenu& s1, TSubMenu& s2);
// i1 + i2: i2 goes at the end of i1's chain of items.
TMenuItem& operator+(TMenuItem& i1, TMenuItem& i2);

class TMenuView : public TView {
 public:
  TMenuView(const TRect& bounds, TMenu* aMenu = nullptr, TMenuView* aParent = nullptr);
  // The modal menu loop: returns the command chosen, or 0.
  ushort execute() override;
  // The item whose ~letter~ is ch (case-blind); null for ch 0 or no match.
  TMenuItem* findItem(char ch);
  virtual TRect getItemRect(TMenuItem* item);
  ushort getHelpCtx() override;
  TPalette& getPalette() const override;
  void handleEvent(TEvent& event) override;
  // Depth-first search of the tree for an enabled item with a command and this key code.
  TMenuItem* hotKey(ushort keyCode);
  TMenuView* newSubView(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu);
  // Refreshes the disabled marks from the command set; true when any changed.
  Boolean updateMenu(TMenu* aMenu);

  TMenuView* parentMenu = nullptr;
  TMenu* menu = nullptr;
  TMenuItem* current = nullptr;
  Boolean autoSelect = False;  // the bar opens the current title's drop-down by itself

 protected:
  TMenuItem* itemAt(TPoint local);  // the item under a point of this view, or null
  void trackKey(Boolean findNext);  // moves current to the next / previous named item
  TMenuView* topMenu();
  void doSelect(TEvent& event);     // runs the menu from an event and posts its command
  Boolean isBar() const { return parentMenu == nullptr; }
};

class TMenuBar : public TMenuView {
 public:
  TMenuBar(const TRect& bounds, TSubMenu& aMenu);
  TMenuBar(const TRect& bounds, TMenu* aMenu);
  ~TMenuBar() override;  // frees the menu tree
  void draw() override;
  TRect getItemRect(TMenuItem* item) override;
};

class TMenuBox : public TMenuView {
 public:
  TMenuBox(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu);
  void draw() override;
  TRect getItemRect(TMenuItem* item) override;
};
