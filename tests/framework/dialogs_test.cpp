// Dialogs, buttons, static text and message boxes.
#include <cstring>

#include "fixture.h"

namespace {

// A selectable control without keys of its own, like a list box to the focus rules.
class Field : public TView {
 public:
  explicit Field(const TRect& r) : TView(r) { options |= ofSelectable; }
};

// Runs a dialog on the desktop with the script given, returns its end command.
ushort runOn(TDialog* d) {
  ushort r = TProgram::deskTop->execView(d);
  TObject::destroy(d);
  return r;
}

}  // namespace

TEST_F(FrameworkTest, DialogFocusTabOrderAndTheDefaultButton) {
  // Insertion order is the Tab order; each inserted selectable view becomes current.
  struct Built {
    TDialog* d;
    Field *first, *second;
    TButton *ok, *cancel;
  };
  auto build = [] {
    Built b;
    b.d = new TDialog(TRect(4, 2, 60, 20), "Lessons");
    b.d->insert(b.first = new Field(TRect(3, 2, 40, 7)));
    b.d->insert(b.second = new Field(TRect(3, 8, 40, 12)));
    b.d->insert(b.ok = new TButton(TRect(20, 14, 30, 16), "~O~K", cmOK, bfDefault));
    b.d->insert(b.cancel = new TButton(TRect(32, 14, 42, 16), "~N~o way", cmCancel, bfNormal));
    b.d->insert(new TStaticText(TRect(2, 16, 40, 17), "Press Tab"));
    return b;
  };

  Built b = build();
  EXPECT_EQ(b.d->current, b.cancel);
  // Enter right away: the focused Cancel button is the default for now.
  console->key(kbEnter);
  EXPECT_EQ(runOn(b.d), cmCancel);

  b = build();
  std::vector<TView*> order;
  std::vector<bool> okDefault;
  auto note = [&] {
    order.push_back(b.d->current);
    okDefault.push_back(b.ok->amDefault);
  };
  console->onEmpty = [&] {
    note();  // Cancel
    for (int i = 0; i < 4; ++i) {
      console->key(kbTab);
    }
    console->onEmpty = [&] {
      note();  // after four Tabs: back at Cancel, having passed first, second, OK
      console->key(kbShiftTab);
      console->onEmpty = [&] {
        note();  // OK
        console->key(kbTab);
        console->key(kbTab);
        console->onEmpty = [&] {
          note();  // first: a field has the focus, OK is the default again
          console->key(kbEnter);
        };
      };
    };
  };
  EXPECT_EQ(runOn(b.d), cmOK);
  ASSERT_EQ(order.size(), 4u);
  EXPECT_EQ(order[0], b.cancel);
  EXPECT_EQ(order[1], b.cancel);
  EXPECT_EQ(order[2], b.ok);
  EXPECT_EQ(order[3], b.first);
  EXPECT_EQ(okDefault, (std::vector<bool>{false, false, true, true}));
}

TEST_F(FrameworkTest, ButtonHotKeyWorksWithAndWithoutAlt) {
  for (ushort key : {ushort(kbAltN), ushort('n'), ushort('N')}) {
    TDialog* d = new TDialog(TRect(0, 0, 40, 10), "D");
    d->insert(new TButton(TRect(2, 2, 12, 4), "~Y~es", cmYes, bfNormal));
    d->insert(new TButton(TRect(14, 2, 24, 4), "~N~o", cmNo, bfNormal));
    d->insert(new Field(TRect(2, 5, 20, 6)));  // focused, does not take letters
    console->key(key);
    EXPECT_EQ(runOn(d), cmNo) << key;
  }
  // Esc ends any dialog with cmCancel; Space presses the focused button.
  TDialog* d = new TDialog(TRect(0, 0, 40, 10), "D");
  d->insert(new TButton(TRect(2, 2, 12, 4), "~Y~es", cmYes, bfNormal));
  console->key(kbEsc);
  EXPECT_EQ(runOn(d), cmCancel);
  d = new TDialog(TRect(0, 0, 40, 10), "D");
  d->insert(new TButton(TRect(2, 2, 12, 4), "~Y~es", cmYes, bfNormal));
  console->key(' ');
  EXPECT_EQ(runOn(d), cmYes);
}

TEST_F(FrameworkTest, ButtonDrawsFaceTitleAndShadow) {
  TDialog* d = new TDialog(TRect(0, 0, 30, 8), "D");
  d->insert(new TButton(TRect(2, 2, 12, 4), "~O~K", cmOK, bfDefault));
  d->insert(new TButton(TRect(14, 2, 24, 4), "Cancel", cmCancel, bfNormal));
  // Desktop (0,0) is screen (0,1).
  console->onEmpty = [&] {
    EXPECT_EQ(row(3, 2, 12), "   OK    *");
    EXPECT_EQ(row(4, 2, 12), " *********");
    // The focused Cancel button has taken the default from OK, which shows as normal.
    EXPECT_EQ(attr(5, 3), 0x2E);  // the hot letter
    EXPECT_EQ(attr(6, 3), 0x20);
    EXPECT_EQ(row(3, 14, 24), " Cancel  *");
    EXPECT_EQ(attr(15, 3), 0x2F);  // focused button
    EXPECT_TRUE(isGfx(11, 3, 220));
    EXPECT_EQ(attr(11, 3), 0x70);
    console->key(kbEsc);
  };
  runOn(d);
}

TEST_F(FrameworkTest, StaticTextWrapsCentresAndBreaksLines) {
  TDialog* d = new TDialog(TRect(0, 0, 40, 12), "T");
  d->insert(new TStaticText(TRect(2, 1, 14, 6), "one two three four\n\x03mid\nend"));
  // GB2312 text without blanks: 7 characters (14 bytes) in 9 columns cut after 4 characters.
  d->insert(new TStaticText(TRect(2, 7, 11, 9),
                            "\xd3\xef\xd1\xd4\xb8\xc5\xc2\xdb\xca\xfd\xbe\xdd\xc0\xe0"));
  console->onEmpty = [&] {
    EXPECT_EQ(row(2, 2, 14), "one two     ");
    EXPECT_EQ(row(3, 2, 14), "three four  ");
    EXPECT_EQ(row(4, 2, 14), "    mid     ");
    EXPECT_EQ(row(5, 2, 14), "end         ");
    EXPECT_EQ(row(8, 2, 11), "\xd3\xef\xd1\xd4\xb8\xc5\xc2\xdb ");
    EXPECT_EQ(row(9, 2, 11), "\xca\xfd\xbe\xdd\xc0\xe0   ");
    EXPECT_EQ(attr(2, 2), 0x70);
    console->key(kbEsc);
  };
  runOn(d);
}

TEST_F(FrameworkTest, MessageBoxLayoutAndResults) {
  // Captions the application fills in at start-up.
  const char* saved[4];
  std::memcpy(saved, messageBoxCaptions, sizeof saved);
  messageBoxCaptions[0] = "\xca\xc7";          // 是
  messageBoxCaptions[1] = "\xb7\xf1";          // 否
  messageBoxCaptions[2] = "\xc8\xb7\xc8\xcf";  // 确认
  messageBoxCaptions[3] = "\xc8\xa1\xcf\xfb";  // 取消

  // 40 x 9 centred on the 80 x 23 desktop: desktop (20,7)-(60,16), screen rows 8-16.
  std::string top, buttons;
  uchar firstAttr = 0;
  console->onEmpty = [&] {
    top = row(8, 20, 60);
    buttons = row(14, 20, 60);
    firstAttr = attr(24, 14);
    console->key(kbEnter);
  };
  EXPECT_EQ(messageBox("Save the changes?", mfInformation | mfYesNoCancel), cmYes);
  EXPECT_NE(top.find(" Information "), std::string::npos) << top;
  // Three 10 x 2 buttons, 2 apart: 34 columns from column 3 of the box.
  EXPECT_EQ(buttons.substr(3, 34),
            "   \xca\xc7    *  "
            "   \xb7\xf1    *  "
            "  \xc8\xa1\xcf\xfb   *");
  EXPECT_EQ(firstAttr, 0x2F);  // the first button has the focus

  // Esc cancels, also without a Cancel button; Tab moves to the next button.
  console->key(kbEsc);
  EXPECT_EQ(messageBox("No memory.", mfError | mfOKButton), cmCancel);
  console->key(kbTab);
  console->key(kbEnter);
  EXPECT_EQ(messageBox("Replace?", mfYesNoCancel), cmNo);

  // The message wraps inside (3,2)-(w-2,h-3): the box at desktop (0,1)-(40,8) covers screen
  // rows 2-8, so the text has rows 4-5 and columns 3-37.
  std::vector<std::string> text;
  console->onEmpty = [&] {
    for (int y = 4; y <= 6; ++y) text.push_back(row(y, 3, 38));
    console->key(kbEnter);
  };
  EXPECT_EQ(messageBoxRect(TRect(0, 1, 40, 8), "a long message that needs more than one line here",
                           mfConfirmation | mfOKButton),
            cmOK);
  ASSERT_EQ(text.size(), 3u);
  EXPECT_EQ(text[0], "a long message that needs more than");
  EXPECT_EQ(text[1], "one line here                      ");
  EXPECT_EQ(text[2].substr(12, 10), "  \xc8\xb7\xc8\xcf   *");  // row 6: the one button, centred
  std::memcpy(messageBoxCaptions, saved, sizeof saved);
}

TEST_F(FrameworkTest, ButtonOfADisabledCommandIgnoresItsKeysUntilEnabled) {
  TCommandSet s;
  s += cmCut;
  app->disableCommands(s);
  TDialog* d = new TDialog(TRect(0, 0, 40, 10), "D");
  TButton* cut = new TButton(TRect(2, 2, 12, 4), "~C~ut", cmCut, bfNormal);
  d->insert(cut);
  d->insert(new TButton(TRect(14, 2, 24, 4), "~Y~es", cmYes, bfNormal));
  EXPECT_TRUE(cut->getState(sfDisabled));
  console->key(kbAltC);  // ignored: the run goes on to the next idle moment
  bool enabledFirst = false;
  console->onEmpty = [&] {
    enabledFirst = true;
    app->enableCommands(s);  // the idle broadcast enables the button ...
    console->onEmpty = [&] { console->key(kbAltC); };  // ... and then it answers
  };
  // cmCut is not a command that ends the dialog: the button's command arrives as an event
  // that the dialog passes on; end the run when it shows up.
  class Catcher : public TView {
   public:
    Catcher() : TView(TRect(0, 0, 1, 1)) { options |= ofPostProcess; }
    void handleEvent(TEvent& e) override {
      if (e.what == evCommand && e.message.command == cmCut) {
        endModal(cmCut);
        clearEvent(e);
      }
    }
  };
  d->insert(new Catcher);
  EXPECT_EQ(runOn(d), cmCut);
  EXPECT_TRUE(enabledFirst);
}

TEST_F(FrameworkTest, DialogDataFollowsInsertionOrder) {
  // Two controls with data; the record holds them in the order they were inserted.
  class Word : public TView {
   public:
    explicit Word(int y) : TView(TRect(1, y, 10, y + 1)) {}
    ushort dataSize() override { return sizeof(ushort); }
    void getData(void* rec) override { std::memcpy(rec, &value, sizeof value); }
    void setData(void* rec) override { std::memcpy(&value, rec, sizeof value); }
    ushort value = 0;
  };
  TDialog* d = new TDialog(TRect(0, 0, 20, 8), "D");
  Word* first = new Word(1);
  Word* second = new Word(2);
  d->insert(first);
  d->insert(second);
  EXPECT_EQ(d->dataSize(), 4);
  ushort in[2] = {11, 22};
  d->setData(in);
  EXPECT_EQ(first->value, 11);
  EXPECT_EQ(second->value, 22);
  second->value = 33;
  ushort out[2] = {0, 0};
  d->getData(out);
  EXPECT_EQ(out[1], 33);
  // executeDialog loads the record and stores it back unless cancelled.
  ushort kept[2] = {1, 2};
  console->onEmpty = [&] {
    EXPECT_EQ(first->value, 1);
    first->value = 99;
    console->key(kbEsc);
  };
  EXPECT_EQ(app->executeDialog(d, kept), cmCancel);
  EXPECT_EQ(kept[0], 1);
}
