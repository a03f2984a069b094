// The controls inside the running application: keys and mice from the headless console,
// colours through the application's palette.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "framework/tv.h"
#include "terminal/console.h"
#include "terminal/text_screen.h"

namespace {

constexpr ushort kScriptEnded = 0x7FF0;

term::HeadlessConsole& headless() { return static_cast<term::HeadlessConsole&>(term::console()); }

// Ends the modal view that runs once the console's script is used up.
class ScriptedApp : public TApplication {
 public:
  void idle() override {
    TApplication::idle();
    if (headless().pending() == 0) {
      TView* top = TopView();
      if (top && top != this) top->endModal(kScriptEnded);
    }
  }
};

class AppTest : public testing::Test {
 protected:
  void SetUp() override {
    term::setConsole(std::make_unique<term::HeadlessConsole>());
    clearHistory();
    app = std::make_unique<ScriptedApp>();
  }
  void TearDown() override {
    TObject::destroy(app.release());
    clearHistory();
  }
  static void pushMouse(term::InputKind kind, int x, int y, bool doubleClick = false) {
    term::InputEvent ev;
    ev.kind = kind;
    ev.x = short(x);
    ev.y = short(y);
    ev.buttons = kind == term::InputKind::MouseUp ? 0 : term::kLeftButton;
    ev.doubleClick = doubleClick;
    headless().push(ev);
  }
  std::unique_ptr<ScriptedApp> app;
};

struct Find {
  char text[80];
  ushort options;
};

TDialog* findDialog(TInputLine** line) {
  auto* d = new TDialog(TRect(0, 0, 38, 12), "Find");
  *line = new TInputLine(TRect(3, 3, 32, 4), 80);
  d->insert(*line);
  d->insert(new TLabel(TRect(2, 2, 15, 3), "~T~ext to find", *line));
  d->insert(new THistory(TRect(32, 3, 35, 4), *line, 10));
  d->insert(new TCheckBoxes(TRect(3, 5, 35, 7),
                            new TSItem("~C~ase sensitive", new TSItem("~W~hole words only", nullptr))));
  d->insert(new TButton(TRect(14, 9, 24, 11), "O~K~", cmOK, bfDefault));
  d->insert(new TButton(TRect(26, 9, 36, 11), "Cancel", cmCancel, bfNormal));
  d->selectNext(False);
  return d;
}

TEST_F(AppTest, FindDialogTakesTypedKeysWithShiftAndRecordsItsHistory) {
  TInputLine* line = nullptr;
  TDialog* d = findDialog(&line);
  Find rec{};
  std::strcpy(rec.text, "old");
  rec.options = 0x0F04;  // bits the boxes do not show
  headless().pushText("abc");          // replaces the selected "old"
  headless().pushKey(kbLeft, term::kLeftShift);
  headless().pushText("Z");            // replaces the selected "c"
  headless().pushKey(kbAltW);
  headless().pushKey(kbEnter);
  ASSERT_EQ(app->executeDialog(d, &rec), cmOK);
  EXPECT_STREQ(rec.text, "abZ");
  EXPECT_EQ(rec.options, 0x0F06);
  EXPECT_EQ(historyCount(10), 1);
  EXPECT_STREQ(historyStr(10, 0), "abZ");
}

TEST_F(AppTest, ControlsDrawInTheGrayDialogColours) {
  TInputLine* line = nullptr;
  TDialog* d = findDialog(&line);
  d->moveTo(0, 0);
  TProgram::deskTop->insert(d);  // desktop row 0 is screen row 1
  auto attr = [](int x, int y) { return term::screen().get(x, y + 1).attr; };
  EXPECT_EQ(attr(4, 3), 0x1F);  // the focused input line
  EXPECT_EQ(attr(4, 2), 0x7F);  // its label, lit
  EXPECT_EQ(attr(3, 2), 0x7E);  // the label's hot key
  EXPECT_EQ(attr(33, 3), 0x20); // the history button's arrow
  EXPECT_EQ(attr(32, 3), 0x72); // and its sides
  EXPECT_EQ(attr(10, 5), 0x30); // the check boxes' text
  EXPECT_EQ(attr(8, 5), 0x3E);  // a check box's hot key
  d->close();
}

TEST_F(AppTest, DoubleClickInAListChoosesWithoutEndingTheDialog) {
  auto* d = new TDialog(TRect(0, 0, 40, 10), "L");
  auto* bar = new TScrollBar(TRect(35, 2, 36, 7));
  auto* list = new TListBox(TRect(3, 2, 35, 7), 2, bar);
  d->insert(list);
  d->insert(bar);
  d->insert(new TButton(TRect(3, 7, 13, 9), "O~K~", cmOK, bfDefault));
  TStringCollection items(4, 4);
  for (const char* s : {"01a", "02b", "03c"}) items.insert(newStr(s));
  TListBoxRec rec{&items, 0};
  d->moveTo(0, 0);
  pushMouse(term::InputKind::MouseDown, 5, 1 + 3, false);  // the dialog at desktop row 0
  pushMouse(term::InputKind::MouseUp, 5, 1 + 3);
  pushMouse(term::InputKind::MouseDown, 5, 1 + 3, true);
  pushMouse(term::InputKind::MouseUp, 5, 1 + 3);
  headless().pushKey(' ');
  EXPECT_EQ(app->executeDialog(d, &rec), kScriptEnded);
  EXPECT_EQ(rec.selection, 1);
  EXPECT_EQ(rec.items, &items);
}

}  // namespace
