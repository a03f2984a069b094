// Views, groups and windows: colours, Z-order and clipping, frames, arrangement, modal runs,
// validation and the idle loop.
#include <algorithm>

#include "fixture.h"

#include <chrono>

namespace {

// A view that counts its destruction and may refuse validation.
class Probe : public TView {
 public:
  Probe(const TRect& r, bool ok, int* destroyed) : TView(r), ok_(ok), destroyed_(destroyed) {}
  ~Probe() override { ++*destroyed_; }
  Boolean valid(ushort) override { return ok_; }

 private:
  bool ok_;
  int* destroyed_;
};

}  // namespace

TEST_F(FrameworkTest, ColoursMapThroughOwnersPalettes) {
  TWindow* w = addWindow(TRect(0, 0, 30, 10), "W", 1);
  TScroller* s = new TScroller(TRect(1, 1, 29, 9), nullptr, nullptr);
  w->insert(s);
  TView* plain = new TView(TRect(0, 0, 1, 1));
  app->insert(plain);
  TDialog* d = new TDialog(TRect(0, 0, 20, 8), "D");
  TButton* b = new TButton(TRect(2, 2, 12, 4), "OK", cmOK, bfNormal);
  d->insert(b);
  TProgram::deskTop->insert(d);

  struct Case {
    const char* what;
    TView* view;
    ushort color;
    ushort expected;
  } cases[] = {
      {"scroller normal in a blue window", s, 1, 0x1E},
      {"scroller index beyond its palette", s, 4, 0xCF},
      {"scroller pair normal + beyond", s, 0x0301, 0xCF1E},
      {"view in the application, index 2", plain, 2, 0x70},
      {"index 0 is never a colour", plain, 0, 0x00},
      {"button normal in a dialog", b, 1, 0x20},
      {"button shadow in a dialog", b, 8, 0x70},
  };
  for (const Case& c : cases) EXPECT_EQ(c.view->getColor(c.color), c.expected) << c.what;
  EXPECT_EQ(plain->mapColor(0), 0xCF);
  // Outside the application only the owners' palettes apply: an application index remains.
  TProgram::deskTop->remove(d);
  EXPECT_EQ(b->getColor(1), 41);
  TObject::destroy(d);
}

TEST_F(FrameworkTest, DesktopShowsTheLightShadeInDarkGreyOnGrey) {
  // Rows 1-23 belong to the desktop; the pattern is a graphic character, never a text byte.
  for (int y : {1, 12, 23}) {
    EXPECT_TRUE(isGfx(0, y, 176));
    EXPECT_EQ(attr(40, y), 0x78);
  }
  EXPECT_EQ(attr(5, 0), 0x70);   // menu bar
  EXPECT_EQ(attr(60, 24), 0x70);  // status line
}

TEST_F(FrameworkTest, FrontWindowCoversTheOneBehindAndCastsAShadow) {
  TWindow* back = addWindow(TRect(0, 0, 30, 10), "Back", 1);
  TWindow* front = addWindow(TRect(10, 4, 40, 14), "Front", 2);
  // Desktop row 0 is screen row 1.
  EXPECT_TRUE(isGfx(10, 5, 201));  // front's top-left corner, active: double line
  EXPECT_TRUE(isGfx(0, 1, 218));   // back's corner, passive: single line
  // Redrawing the back window must not paint over the front one.
  back->drawView();
  EXPECT_TRUE(isGfx(10, 5, 201));
  EXPECT_EQ(attr(15, 8), 0x1F);  // inside front: its frame colours (interior of the frame)
  // Shadow: two columns right of the front window, one row below it, over the background.
  EXPECT_EQ(attr(40, 8), 0x08);
  EXPECT_EQ(attr(41, 8), 0x08);
  EXPECT_TRUE(isGfx(40, 8, 176));
  EXPECT_EQ(attr(12, 15), 0x08);
  EXPECT_EQ(attr(11, 15), 0x78);  // the shadow starts two columns in
  EXPECT_EQ(attr(42, 8), 0x78);

  // Selecting the back window brings it to the front and repaints the overlap.
  back->select();
  EXPECT_EQ(TProgram::deskTop->current, back);
  EXPECT_TRUE(isGfx(0, 1, 201));
  EXPECT_TRUE(isGfx(29, 5, 186));   // back's right side now over front's top row
  EXPECT_TRUE(isGfx(30, 5, 196));   // front's top row beyond it, passive
  EXPECT_TRUE(front->getState(sfVisible));

  // Hiding the back window shows what lay under it.
  back->hide();
  EXPECT_TRUE(isGfx(10, 5, 201));  // front is selected again and active
  EXPECT_TRUE(isGfx(0, 1, 176));
}

TEST_F(FrameworkTest, FrameShowsWindowNumbersOneToNineOnly) {
  struct Case {
    short number;
    char shown;
  } cases[] = {{0, 0}, {1, '1'}, {9, '9'}, {10, 0}, {12, 0}};
  for (const Case& c : cases) {
    TWindow* w = addWindow(TRect(0, 0, 30, 8), "T", c.number);
    term::Cell digitCell = cell(30 - 7, 1);
    if (c.shown) {
      EXPECT_EQ(digitCell.ch, c.shown) << c.number;
      EXPECT_EQ(digitCell.kind, term::Glyph::Text);
    } else {
      EXPECT_TRUE(isGfx(30 - 7, 1, 205)) << c.number;
    }
    TObject::destroy(w);
  }
}

TEST_F(FrameworkTest, FrameDrawsTitleIconsAndResizeCorner) {
  addWindow(TRect(0, 0, 30, 8), "Title", 3);
  EXPECT_EQ(row(1, 0, 30), "**[*]****** Title *****3*[*]**");
  EXPECT_TRUE(isGfx(3, 1, 254));   // close icon
  EXPECT_TRUE(isGfx(26, 1, 24));   // zoom icon
  EXPECT_EQ(attr(3, 1), 0x1A);
  EXPECT_TRUE(isGfx(28, 8, 196));  // resize corner in the icon colour
  EXPECT_EQ(attr(28, 8), 0x1A);
}

TEST_F(FrameworkTest, ALongTitleKeepsItsEndClearOfTheIcons) {
  // A 30-cell window: 14 cells for the title beside the number and the zoom icon, 18 without
  // the number. A title that does not fit loses its start, never half a GB2312 pair.
  struct Case {
    const char* title;
    short number;
    const char* row;
  } cases[] = {
      {"C:\\QUIB\\SOURCES\\LESSONS\\HELLO.C", 3, "**[*]** ...ONS\\HELLO.C 3*[*]**"},
      // "X:\" then 中文程序名字 (12 bytes) and ".C": cutting at 17 - 11 bytes would split 文.
      {"X:\\\xd6\xd0\xce\xc4\xb3\xcc\xd0\xf2\xc3\xfb\xd7\xd6.C", 3,
       "**[*]** ...\xb3\xcc\xd0\xf2\xc3\xfb\xd7\xd6.C *3*[*]**"},
      {"C:\\QUIB\\HELLO.C", 3, "**[*]** ...UIB\\HELLO.C 3*[*]**"},  // one byte too many
      {"C:\\QU\\HELLO.C", 3, "**[*]** C:\\QU\\HELLO.C *3*[*]**"},
      {"C:\\QUIB\\WORK\\HELLO.C", 0, "**[*] ...IB\\WORK\\HELLO.C [*]**"},
  };
  for (const Case& c : cases) {
    TWindow* w = addWindow(TRect(0, 0, 30, 8), c.title, c.number);
    EXPECT_EQ(row(1, 0, 30), c.row) << c.title;
    TObject::destroy(w);
  }
}

TEST_F(FrameworkTest, DraggingTheTopRowMovesAndTheCornerResizes) {
  TWindow* w = addWindow(TRect(5, 5, 35, 15), "W", 1);
  // Screen row = desktop row + 1. Grab the title bar at (15, 6), move by (+10, +3).
  console->mouse(term::InputKind::MouseDown, 15, 6);
  console->mouse(term::InputKind::MouseMove, 20, 7);
  console->mouse(term::InputKind::MouseMove, 25, 9);
  console->mouse(term::InputKind::MouseUp, 25, 9);
  pump();
  EXPECT_EQ(w->getBounds(), TRect(15, 8, 45, 18));
  EXPECT_TRUE(isGfx(15, 9, 201));
  EXPECT_TRUE(isGfx(5, 6, 176));  // the old place is desktop again

  // Bottom-right corner at (44, 18): drag to (54, 20) grows by (10, 2); shrinking below the
  // minimum stops at 16 x 6.
  console->mouse(term::InputKind::MouseDown, 44, 18);
  console->mouse(term::InputKind::MouseMove, 54, 20);
  console->mouse(term::InputKind::MouseUp, 54, 20);
  pump();
  EXPECT_EQ(w->getBounds(), TRect(15, 8, 55, 20));
  console->mouse(term::InputKind::MouseDown, 54, 20);
  console->mouse(term::InputKind::MouseMove, 16, 10);
  console->mouse(term::InputKind::MouseUp, 16, 10);
  pump();
  EXPECT_EQ(w->size, (TPoint{16, 6}));
}

TEST_F(FrameworkTest, CloseIconAndZoomIconActOnTheirWindow) {
  TWindow* w = addWindow(TRect(5, 5, 35, 15), "W", 1);
  console->click(30 + 1, 6);  // zoom icon at width-4 = local x 26 -> screen 31
  pump();
  EXPECT_EQ(w->getBounds(), TRect(0, 0, 80, 23));
  console->click(31 + 45, 1);  // zoom icon of the zoomed window
  pump();
  EXPECT_EQ(w->getBounds(), TRect(5, 5, 35, 15));
  int windows = 0;
  for (TView* p = TProgram::deskTop->first(); p; p = p->nextView()) windows += p == w;
  EXPECT_EQ(windows, 1);
  console->click(8, 6);  // close icon
  pump();
  EXPECT_EQ(TProgram::deskTop->current, nullptr);
  EXPECT_TRUE(isGfx(8, 6, 176));
}

TEST_F(FrameworkTest, TileAndCascadeArrangeVisibleTileableWindowsOnly) {
  TWindow* a = addWindow(TRect(0, 0, 20, 8), "A", 1);
  TWindow* b = addWindow(TRect(1, 1, 21, 9), "B", 2);
  TWindow* c = addWindow(TRect(2, 2, 22, 10), "C", 3);
  TWindow* hidden = addWindow(TRect(3, 3, 23, 11), "H", 4);
  hidden->hide();
  TWindow* fixed = addWindow(TRect(4, 4, 24, 12), "F", 5, false);
  TRect area = TProgram::deskTop->getExtent();  // 80 x 23

  TProgram::deskTop->tile(area);
  // Three windows: one column of three rows; the front one (c) takes the last tile.
  EXPECT_EQ(a->getBounds(), TRect(0, 0, 80, 7));
  EXPECT_EQ(b->getBounds(), TRect(0, 7, 80, 15));
  EXPECT_EQ(c->getBounds(), TRect(0, 15, 80, 23));
  EXPECT_EQ(hidden->getBounds(), TRect(3, 3, 23, 11));
  EXPECT_EQ(fixed->getBounds(), TRect(4, 4, 24, 12));

  TProgram::deskTop->cascade(area);
  EXPECT_EQ(c->getBounds(), TRect(2, 2, 80, 23));
  EXPECT_EQ(b->getBounds(), TRect(1, 1, 80, 23));
  EXPECT_EQ(a->getBounds(), TRect(0, 0, 80, 23));
  EXPECT_EQ(hidden->getBounds(), TRect(3, 3, 23, 11));
}

// The tiles, column by column from the top-left, on the 80 x 23 desktop: rows and columns
// from the divisor rule (2: 1 x 2, 3: 1 x 3, 13: 3 columns of 4, 4 and 5 rows, 20: 4 x 5); the
// window inserted first takes the first tile, the front window the last. A tile smaller than
// a window's minimum (16 x 6) gives the window its minimum size from the tile's corner.
TEST_F(FrameworkTest, TileLaysTheWindowsOutInTheFrameworksGrid) {
  struct Case {
    int windows;
    std::vector<int> columns;            // column edges
    std::vector<std::vector<int>> rows;  // row edges of each column
  };
  const std::vector<int> fourRows = {0, 5, 11, 17, 23}, fiveRows = {0, 4, 9, 13, 18, 23};
  const Case cases[] = {
      {2, {0, 80}, {{0, 11, 23}}},
      {3, {0, 80}, {{0, 7, 15, 23}}},
      {13, {0, 26, 53, 80}, {fourRows, fourRows, fiveRows}},
      {20, {0, 20, 40, 60, 80}, {fiveRows, fiveRows, fiveRows, fiveRows}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.windows);
    std::vector<TWindow*> ws;
    for (int i = 0; i < k.windows; ++i) ws.push_back(addWindow(TRect(i, 0, 20 + i, 8), "W", 0));
    TProgram::deskTop->tile(TProgram::deskTop->getExtent());
    std::size_t i = 0;
    for (std::size_t col = 0; col + 1 < k.columns.size(); ++col) {
      const std::vector<int>& ys = k.rows[col];
      for (std::size_t row = 0; row + 1 < ys.size(); ++row, ++i) {
        ASSERT_LT(i, ws.size());
        const int x = k.columns[col], y = ys[row];
        const int w = std::max(k.columns[col + 1] - x, 16), h = std::max(ys[row + 1] - y, 6);
        EXPECT_EQ(ws[i]->getBounds(), TRect(x, y, x + w, y + h)) << "tile " << i;
      }
    }
    EXPECT_EQ(i, ws.size());
    for (TWindow* w : ws) TObject::destroy(w);
  }
}

// Only a tile without a single cell refuses the tiling: the windows stay where they were.
TEST_F(FrameworkTest, TileRefusesOnlyWhenATileWouldBeEmpty) {
  std::vector<TWindow*> ws;
  for (int i = 0; i < 9; ++i) ws.push_back(addWindow(TRect(i, i, 20 + i, 8 + i), "W", 0));
  TProgram::deskTop->tile(TRect(0, 0, 40, 2));  // 3 x 3 tiles: 13 x 0 cells
  for (int i = 0; i < 9; ++i) EXPECT_EQ(ws[i]->getBounds(), TRect(i, i, 20 + i, 8 + i));
  TProgram::deskTop->tile(TRect(0, 0, 40, 12));  // 13 x 4 cells: tiled, at the minimum size
  EXPECT_EQ(ws[8]->getBounds(), TRect(26, 8, 42, 14));
}

TEST_F(FrameworkTest, ExecViewRunsUntilEndModalAndRestoresState) {
  TWindow* w = addWindow(TRect(0, 0, 30, 10), "W", 1);
  TDialog* d = new TDialog(TRect(10, 5, 40, 15), "Modal");
  d->insert(new TButton(TRect(2, 2, 12, 4), "~Y~es", cmYes, bfNormal));
  TCommandSet before;
  app->getCommands(before);
  console->key(kbAltY);
  ushort r = TProgram::deskTop->execView(d);
  EXPECT_EQ(r, cmYes);
  EXPECT_FALSE(d->getState(sfModal));
  EXPECT_EQ(d->owner, nullptr);
  EXPECT_EQ(TProgram::deskTop->current, w);
  EXPECT_TRUE(w->getState(sfFocused));
  TCommandSet after;
  app->getCommands(after);
  EXPECT_TRUE(after == before);
  TObject::destroy(d);

  // endModal from a nested view ends the modal view that runs.
  TDialog* d2 = new TDialog(TRect(10, 5, 40, 15), "Modal");
  TView* inner = new TView(TRect(1, 1, 5, 2));
  d2->insert(inner);
  console->onEmpty = [&] { inner->endModal(cmNo); };
  EXPECT_EQ(TProgram::deskTop->execView(d2), cmNo);
  TObject::destroy(d2);
}

TEST_F(FrameworkTest, ValidViewKeepsNullDestroysInvalidAndRefusesOnLowMemory) {
  int destroyed = 0;
  EXPECT_EQ(app->validView(static_cast<TView*>(nullptr)), nullptr);
  EXPECT_EQ(app->outOfMemoryCalls, 0);

  TView* good = new Probe(TRect(0, 0, 1, 1), true, &destroyed);
  EXPECT_EQ(app->validView(good), good);
  delete good;
  destroyed = 0;

  EXPECT_EQ(app->validView(new Probe(TRect(0, 0, 1, 1), false, &destroyed)), nullptr);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(app->outOfMemoryCalls, 0);

  TVMemMgr::clearSafetyPool();
  EXPECT_TRUE(lowMemory());
  EXPECT_EQ(app->validView(new Probe(TRect(0, 0, 1, 1), true, &destroyed)), nullptr);
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(app->outOfMemoryCalls, 1);
  EXPECT_EQ(app->executeDialog(new TDialog(TRect(0, 0, 20, 6), "D"), nullptr), cmCancel);
  EXPECT_EQ(app->outOfMemoryCalls, 2);
  TVMemMgr::resizeSafetyPool();
  EXPECT_FALSE(lowMemory());
}

// Idle runs whenever no event is waiting, before the console waits, and the wait lasts until
// input or the wake-up asked; a waiting key skips it unless the command set changed since the
// last idle step.
TEST_F(FrameworkTest, GetEventIdlesWheneverNoEventWaitsAndWaitsUntilTheWakeUpAsked) {
  console->timeouts.clear();
  int idlesBefore = app->idles;
  TEvent e;
  // Nothing waits: one look, the idle step, then a wait for as long as no input comes; after a
  // wait that ran out the look is skipped.
  for (int i = 0; i < 3; ++i) {
    app->getEvent(e);
    EXPECT_EQ(e.what, evNothing);
  }
  EXPECT_EQ(console->timeouts, (std::vector<int>{0, -1, -1, -1}));
  EXPECT_EQ(app->idles - idlesBefore, 3);

  // A wake-up asked ends the wait then; the earliest of several counts.
  console->timeouts.clear();
  TProgram::wakeUpAt(std::chrono::steady_clock::now() + std::chrono::milliseconds(900));
  TProgram::wakeUpAt(std::chrono::steady_clock::now() + std::chrono::milliseconds(300));
  app->getEvent(e);
  ASSERT_EQ(console->timeouts.size(), 1u);
  EXPECT_GT(console->timeouts[0], 250);
  EXPECT_LE(console->timeouts[0], 300);
  app->getEvent(e);  // asked once, for one wait
  EXPECT_EQ(console->timeouts.back(), -1);

  // Keys: the wait after the last empty event finds the first; the second waits already, so
  // no idle step and no wait.
  idlesBefore = app->idles;
  console->key(kbF3);
  console->key(kbF4);
  app->getEvent(e);
  EXPECT_EQ(e.what, evKeyDown);
  EXPECT_EQ(app->idles - idlesBefore, 1);
  console->timeouts.clear();
  app->getEvent(e);
  EXPECT_EQ(e.keyDown.keyCode, kbF4);
  EXPECT_EQ(app->idles - idlesBefore, 1);
  EXPECT_EQ(console->timeouts, std::vector<int>{0});

  // A key typed ahead while the command set changed: the idle step runs first, once.
  console->timeouts.clear();
  TCommandSet zoom;
  zoom += cmZoom;
  app->enableCommands(zoom);
  console->key(kbF3);
  app->getEvent(e);
  EXPECT_EQ(e.what, evKeyDown);
  EXPECT_EQ(app->idles - idlesBefore, 2);
  EXPECT_EQ(console->timeouts, std::vector<int>{0});
  idlesBefore = app->idles;

  // A key that comes during the wait: the idle step ran before it.
  console->timeouts.clear();
  console->onEmpty = [&] { console->key(kbF2); };
  app->getEvent(e);
  EXPECT_EQ(e.what, evKeyDown);
  EXPECT_EQ(app->idles - idlesBefore, 1);
  EXPECT_EQ(console->timeouts, (std::vector<int>{0, -1}));

  // A pending event: not even a look at the console.
  TEvent p;
  p.what = evCommand;
  p.message.command = cmOpenT;
  app->putEvent(p);
  size_t polls = console->timeouts.size();
  app->getEvent(e);
  EXPECT_EQ(e.what, evCommand);
  EXPECT_EQ(console->timeouts.size(), polls);
}

TEST_F(FrameworkTest, MouseHeldWithoutNewsRepeatsAsAutoEvents) {
  TEvent e;
  int saved = TProgram::repeatDelayMs;
  TProgram::repeatDelayMs = 1000000;  // not yet: the first pause runs
  console->mouse(term::InputKind::MouseDown, 3, 3);
  app->getEvent(e);
  EXPECT_EQ(e.what, evMouseDown);
  app->getEvent(e);
  EXPECT_EQ(e.what, evNothing);
  TProgram::repeatDelayMs = 0;
  app->getEvent(e);
  TProgram::repeatDelayMs = saved;
  EXPECT_EQ(e.what, evMouseAuto);
  EXPECT_EQ(e.mouse.where, (TPoint{3, 3}));
  console->mouse(term::InputKind::MouseUp, 3, 3);
  app->getEvent(e);
  EXPECT_EQ(e.what, evMouseUp);
  app->getEvent(e);
  EXPECT_EQ(e.what, evNothing);
}

TEST_F(FrameworkTest, RunEndsOnQuit) {
  console->key(kbAltX);  // File > Exit by its hot key
  app->run();
  SUCCEED();
}

TEST_F(FrameworkTest, ScrollerFollowsItsBarsAndBarsTakeKeysAfterTheFocusedView) {
  TWindow* w = addWindow(TRect(0, 0, 30, 10), "S", 1);
  TScrollBar* v = w->standardScrollBar(sbVertical | sbHandleKeyboard);
  TScrollBar* h = w->standardScrollBar(sbHorizontal);
  TScroller* s = new TScroller(TRect(1, 1, 29, 9), h, v);
  w->insert(s);
  s->setLimit(100, 50);
  EXPECT_EQ(v->maxVal, 50 - 8);
  EXPECT_EQ(v->pgStep, 7);
  EXPECT_EQ(h->maxVal, 100 - 28);
  // Vertical bar at local x 29, rows 1-8 (screen rows 2-9): arrows at the ends.
  EXPECT_TRUE(isGfx(29, 2, 30));
  EXPECT_TRUE(isGfx(29, 9, 31));
  EXPECT_TRUE(isGfx(29, 3, 254));  // indicator at the top
  console->key(kbPgDn);
  console->key(kbDown);
  pump();
  EXPECT_EQ(v->value, 8);
  EXPECT_EQ(s->delta, (TPoint{0, 8}));
  s->scrollTo(5, 100);
  EXPECT_EQ(s->delta, (TPoint{5, 42}));
  EXPECT_TRUE(isGfx(29, 8, 254));  // indicator at the bottom
  // Clicking the down arrow steps by one.
  console->click(29, 9);
  pump();
  EXPECT_EQ(s->delta.y, 42);  // already at the end
  console->click(29, 2);
  pump();
  EXPECT_EQ(s->delta.y, 41);
  // An inactive window hides its scroller's bars.
  addWindow(TRect(40, 0, 70, 10), "Other", 2);
  EXPECT_FALSE(v->getState(sfVisible));
}

TEST_F(FrameworkTest, CursorShowsOnlyWhereTheFocusedViewIsUncovered) {
  TWindow* w = addWindow(TRect(0, 0, 30, 10), "C", 1);
  TView* field = new TView(TRect(2, 2, 20, 3));
  field->options |= ofSelectable;
  w->insert(field);
  field->showCursor();
  field->setCursor(3, 0);
  EXPECT_TRUE(term::screen().cursorVisible());
  EXPECT_EQ(term::screen().cursorX(), 5);
  EXPECT_EQ(term::screen().cursorY(), 3);  // desktop row 2 + screen offset 1
  // Another window over the cursor cell: the focus moves and the cursor hides.
  TWindow* over = addWindow(TRect(0, 0, 20, 6), "Over", 2);
  EXPECT_FALSE(term::screen().cursorVisible());
  TObject::destroy(over);
  EXPECT_TRUE(term::screen().cursorVisible());
}

TEST_F(FrameworkTest, SuspendGivesTheTerminalBackAndResumeRedrawsAll) {
  addWindow(TRect(0, 0, 30, 10), "W", 1);
  app->suspend();
  EXPECT_TRUE(term::console().suspended());
  term::screen().fill(term::Cell{'x', 0x07, term::Glyph::Text});  // a child wrote here
  app->resume();
  EXPECT_FALSE(term::console().suspended());
  EXPECT_TRUE(isGfx(0, 1, 201));
  EXPECT_TRUE(isGfx(40, 5, 176));
  EXPECT_EQ(attr(3, 0), 0x70);
}

TEST_F(FrameworkTest, ResizeCommandMovesAndGrowsByKeyboard) {
  TWindow* w = addWindow(TRect(5, 5, 35, 15), "W", 1);
  console->key(kbCtrlF5);  // status line: cmResize
  console->key(kbRight);
  console->key(kbRight);
  console->key(kbDown);
  console->key(kbRight, kbLeftShift);  // Shift: the size changes
  console->key(kbEnter);
  pump();
  EXPECT_EQ(w->getBounds(), TRect(7, 6, 38, 16));
  EXPECT_TRUE(isGfx(7, 7, 201));  // drawn active again once the drag ended
  console->key(kbCtrlF5);
  console->key(kbLeft);
  console->key(kbEsc);  // undoes the drag
  pump();
  EXPECT_EQ(w->getBounds(), TRect(7, 6, 38, 16));
}

TEST_F(FrameworkTest, NextAndPrevCycleThroughTheWindows) {
  TWindow* a = addWindow(TRect(0, 0, 30, 10), "A", 1);
  TWindow* b = addWindow(TRect(5, 5, 35, 15), "B", 2);
  TWindow* c = addWindow(TRect(10, 8, 40, 18), "C", 3);
  std::vector<TView*> seen;
  for (int i = 0; i < 3; ++i) {
    console->key(kbF6);  // status line: cmNext
    pump();
    seen.push_back(TProgram::deskTop->current);
  }
  EXPECT_EQ(seen, (std::vector<TView*>{a, b, c}));
  TEvent e;
  e.what = evCommand;
  e.message.command = cmPrev;  // the front window goes to the back
  app->putEvent(e);
  pump();
  EXPECT_EQ(TProgram::deskTop->current, b);
  EXPECT_EQ(TProgram::deskTop->background->prev(), c);
}

TEST_F(FrameworkTest, ShiftF6SendsTheFrontWindowBackAndLeavesOneActiveWindow) {
  TWindow* a = addWindow(TRect(0, 0, 20, 8), "A", 1);
  TWindow* b = addWindow(TRect(30, 0, 50, 8), "B", 2);
  TWindow* c = addWindow(TRect(60, 0, 80, 8), "C", 3);
  auto command = [](ushort cmd) {
    TEvent e;
    e.what = evCommand;
    e.message.command = cmd;
    e.message.infoPtr = nullptr;
    TProgram::deskTop->handleEvent(e);
  };
  command(cmNext);  // a comes to the front
  ASSERT_EQ(TProgram::deskTop->current, a);
  command(cmPrev);  // and goes to the back: c, in front again, takes over
  EXPECT_EQ(TProgram::deskTop->current, c);
  for (TWindow* w : {a, b, c}) {
    const bool front = w == c;
    EXPECT_EQ((w->state & (sfSelected | sfActive | sfFocused)) != 0, front) << w->title;
    // The double line of the active frame on the front window only.
    EXPECT_EQ(isGfx(w->origin.x, w->origin.y + 1, 201), front) << w->title;
  }
}
