// Views and groups: the building blocks of every window, dialog and control.
#pragma once
#include <bitset>

#include "commands.h"
#include "drawbuf.h"
#include "event.h"
#include "palette.h"
#include "tvtypes.h"

// Base of the framework's objects that are destroyed through shutDown + delete.
class TObject {
 public:
  virtual ~TObject() = default;
  // Releases what the object holds of others (subviews, links) before it is deleted.
  virtual void shutDown() {}
  // shutDown, then delete; null is allowed.
  static void destroy(TObject* o) {
    if (o) {
      o->shutDown();
      delete o;
    }
  }
};

class TCommandSet {
 public:
  TCommandSet() = default;
  bool has(int cmd) const { return cmd >= 0 && cmd < 256 && bits_[cmd]; }
  void enableCmd(int cmd) { if (cmd >= 0 && cmd < 256) bits_.set(cmd); }
  void disableCmd(int cmd) { if (cmd >= 0 && cmd < 256) bits_.reset(cmd); }
  void enableCmd(const TCommandSet& s) { bits_ |= s.bits_; }
  void disableCmd(const TCommandSet& s) { bits_ &= ~s.bits_; }
  void operator+=(int cmd) { enableCmd(cmd); }
  void operator-=(int cmd) { disableCmd(cmd); }
  void operator+=(const TCommandSet& s) { enableCmd(s); }
  void operator-=(const TCommandSet& s) { disableCmd(s); }
  bool isEmpty() const { return bits_.none(); }
  TCommandSet& operator&=(const TCommandSet& s) { bits_ &= s.bits_; return *this; }
  friend bool operator==(const TCommandSet&, const TCommandSet&) = default;

 private:
  std::bitset<256> bits_;
};

class TGroup;

class TView : public TObject {
 public:
  enum phaseType { phFocused, phPreProcess, phPostProcess };
  enum selectMode { normalSelect, enterSelect, leaveSelect };

  explicit TView(const TRect& bounds);
  ~TView() override;
  void shutDown() override;

  // Geometry. origin is relative to the owner; size is the extent.
  virtual void sizeLimits(TPoint& min, TPoint& max);
  TRect getBounds() const;
  TRect getExtent() const;
  TRect getClipRect() const;
  bool mouseInView(TPoint mouse);
  bool containsMouse(TEvent& event);
  void locate(TRect& bounds);
  virtual void dragView(TEvent& event, uchar mode, TRect& limits, TPoint minSize, TPoint maxSize);
  virtual void calcBounds(TRect& bounds, TPoint delta);
  virtual void changeBounds(const TRect& bounds);
  void growTo(short x, short y);
  void moveTo(short x, short y);
  void setBounds(const TRect& bounds);

  // Help context of the view (the status line shows the items for it).
  virtual ushort getHelpCtx();

  // Validation: cmValid asks whether the view was built whole; other commands ask whether it may
  // close (cmQuit, cmClose, cmOK ...).
  virtual Boolean valid(ushort command);

  // Showing.
  void hide();
  void show();
  virtual void draw();
  void drawView();
  Boolean exposed();
  Boolean focus();
  void hideCursor();
  void drawHide(TView* lastView);
  void drawShow(TView* lastView);
  void drawUnderRect(TRect& r, TView* lastView);
  void drawUnderView(Boolean doShadow, TView* lastView);

  virtual ushort dataSize();
  virtual void getData(void* rec);
  virtual void setData(void* rec);

  void blockCursor();
  void normalCursor();
  virtual void resetCursor();
  void setCursor(int x, int y);
  void showCursor();
  void drawCursor();

  // Events.
  void clearEvent(TEvent& event);
  Boolean eventAvail();
  virtual void getEvent(TEvent& event);
  virtual void handleEvent(TEvent& event);
  virtual void putEvent(TEvent& event);
  Boolean commandEnabled(ushort command);
  void disableCommands(TCommandSet& commands);
  void enableCommands(TCommandSet& commands);
  void disableCommand(ushort command);
  void enableCommand(ushort command);
  void getCommands(TCommandSet& commands);
  void setCommands(TCommandSet& commands);
  void setCmdState(TCommandSet& commands, Boolean enable);
  virtual void endModal(ushort command);
  virtual ushort execute();

  // Colours.
  ushort getColor(ushort color);
  virtual TPalette& getPalette() const;
  uchar mapColor(uchar color);

  Boolean getState(ushort aState) const;
  void select();
  virtual void setState(ushort aState, Boolean enable);

  // Mouse and keyboard waits of the framework (drag loops, auto-repeat).
  void keyEvent(TEvent& event);
  Boolean mouseEvent(TEvent& event, ushort mask);

  TPoint makeGlobal(TPoint source);
  TPoint makeLocal(TPoint source);

  TView* nextView();
  TView* prevView();
  TView* prev();
  TView* next;  // the next view in the owner's circular list
  void makeFirst();
  void putInFrontOf(TView* target);
  TView* TopView();

  // Writing to the screen through the owner chain, clipped and hidden behind other views.
  void writeBuf(short x, short y, short w, short h, const void* buf);
  void writeBuf(short x, short y, short w, short h, const TDrawBuffer& buf);
  void writeChar(short x, short y, ushort c, uchar color, short count);
  void writeLine(short x, short y, short w, short h, const TDrawBuffer& buf);
  void writeLine(short x, short y, short w, short h, const void* buf);
  void writeStr(short x, short y, const char* str, uchar color);

  TPoint size;
  ushort options = 0;
  ushort eventMask = evMouseDown | evKeyDown | evCommand;
  ushort state = sfVisible;
  TPoint origin;
  TPoint cursor;
  uchar growMode = 0;
  uchar dragMode = dmLimitLoY;
  ushort helpCtx = hcNoContext;
  TGroup* owner = nullptr;

  static Boolean commandSetChanged;
  static TCommandSet curCommandSet;
  static Boolean showMarkers;
  static uchar errorAttr;  // 0xCF: the attribute of colours a palette cannot map
  static TView* theTopView;  // the view that execView runs, while it runs
  static TPoint shadowSize;  // (2, 1): the shadow right of and below a view with sfShadow
  static uchar shadowAttr;   // 0x08: the attribute of cells in a shadow

  // Writes count cells of row y from x (view coordinates) where they are visible on the screen:
  // inside every owner, not under a view in front; cells in a front view's shadow take
  // shadowAttr. Nothing shows unless the chain reaches an exposed top view (the application).
  void writeCells(short x, short y, short count, const term::Cell* cells);
  // Fills mask[0..count) with 0 (hidden), 1 (visible) or 2 (in a shadow) for those cells and
  // returns how many show; gx, gy receive the screen position of cell x.
  int visibleCells(short x, short y, short count, uchar* mask, short& gx, short& gy) const;

 private:
  void moveGrow(TPoint p, TPoint s, TRect& limits, TPoint minSize, TPoint maxSize, uchar mode);
};

// A group owns its subviews in a circular list; last points at the one drawn last (in front
// is first: last->next is the first view of the Z-order, drawn on top).
class TGroup : public TView {
 public:
  explicit TGroup(const TRect& bounds);
  ~TGroup() override;
  void shutDown() override;

  ushort execView(TView* p);
  ushort execute() override;

  void awaken();
  void insertView(TView* p, TView* target);
  void remove(TView* p);
  void removeView(TView* p);
  void resetCurrent();
  void setCurrent(TView* p, selectMode mode);
  void selectNext(Boolean forwards);
  TView* firstThat(Boolean (*func)(TView*, void*), void* args);
  Boolean focusNext(Boolean forwards);
  void forEach(void (*func)(TView*, void*), void* args);
  void insert(TView* p);
  void insertBefore(TView* p, TView* target);
  TView* at(short index);
  TView* firstMatch(ushort aState, ushort aOptions);
  short indexOf(TView* p);
  Boolean matches(TView* p);
  TView* first();

  void changeBounds(const TRect& bounds) override;
  ushort dataSize() override;
  void getData(void* rec) override;
  void setData(void* rec) override;
  void draw() override;
  void redraw();
  void drawSubViews(TView* p, TView* bottom);
  void endModal(ushort command) override;
  virtual void eventError(TEvent& event);
  ushort getHelpCtx() override;
  void handleEvent(TEvent& event) override;
  void setState(ushort aState, Boolean enable) override;
  Boolean valid(ushort command) override;
  void lock();
  void unlock();
  void resetCursor() override;
  // Redraws the subviews that meet r (in this group's coordinates), limited to r.
  void redrawArea(const TRect& r);
  TView* findNext(Boolean forwards);

  TView* last = nullptr;
  TView* current = nullptr;
  phaseType phase = phFocused;
  TRect clip;
  uchar lockFlag = 0;
  ushort endState = 0;
};

// Sends a message to a view: fills an event of class what with command and infoPtr, hands it
// to receiver->handleEvent and returns the infoPtr of the event when a view cleared it (the
// responder), else null.
void* message(TView* receiver, ushort what, ushort command, void* infoPtr);

// Copies a string onto the heap (new[]); null for null. Free with delete[].
char* newStr(const char* s);
