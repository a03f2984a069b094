// Message boxes: English titles, Chinese button captions in a centred row, the 40 x 9 box
// centred on the desktop, Enter on the first button and Esc as cancel.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shell_fixture.h"

namespace {

const std::string kYes = "\xca\xc7";             // 是
const std::string kNo = "\xb7\xf1";              // 否
const std::string kOK = "\xc8\xb7\xc8\xcf";      // 确认
const std::string kCancel = "\xc8\xa1\xcf\xfb";  // 取消

// The box on the 80 x 25 screen: desktop rows 1 to 23, so the box covers columns 20 to 59 and
// screen rows 8 to 16.
constexpr int kLeft = 20, kTop = 8, kRight = 59, kBottom = 16;

class MessageBoxTest : public ShellTest {};

TEST_F(MessageBoxTest, TitlesAndCaptionsAreSetBeforeAnythingRuns) {
  const char* titles[] = {"Warning", "Error", "Information", "Confirm"};
  for (int i = 0; i < 4; ++i) EXPECT_STREQ(messageBoxTitles[i], titles[i]);
  const std::string captions[] = {kYes, kNo, kOK, kCancel};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(messageBoxCaptions[i], captions[i]);
}

struct BoxCase {
  ushort options;
  const char* title;
  std::vector<std::string> buttons;
  ushort enterResult;  // Enter presses the first button; with none it does nothing
};

TEST_F(MessageBoxTest, BoxesShowTheirTitleAndButtonsAndAnswerEnterAndEsc) {
  const BoxCase cases[] = {
      {0x0C00, "Warning", {kOK, kCancel}, 10},
      {0x0401, "Error", {kOK}, 10},
      {0x0B02, "Information", {kYes, kNo, kCancel}, 12},
      {0x0303, "Confirm", {kYes, kNo}, 12},
      {0x0002, "Information", {}, 0},
  };
  for (const BoxCase& k : cases) {
    for (ushort key : {ushort(0x1C0D), ushort(0x011B)}) {
      SCOPED_TRACE(std::string(k.title) + (key == 0x011B ? " Esc" : " Enter") + " " +
                   std::to_string(k.buttons.size()) + " buttons");
      if (key == 0x1C0D && k.buttons.empty()) continue;
      fresh();
      build();
      step([&](ScriptedConsole& c) {
        // Frame corners where a centred 40 x 9 box has them, and nothing just outside.
        for (auto [x, y] : {std::pair{kLeft, kTop}, {kRight, kTop}, {kLeft, kBottom}, {kRight, kBottom}})
          EXPECT_EQ(term::screen().get(x, y).kind, term::Glyph::Graphic) << x << "," << y;
        EXPECT_EQ(term::screen().get(kLeft - 1, kTop).ch, 176);
        EXPECT_EQ(term::screen().get(kLeft, kTop - 1).ch, 176);
        const int t = columnOf(kTop, k.title);
        EXPECT_GT(t, kLeft);
        EXPECT_LT(t + int(std::strlen(k.title)), kRight);
        EXPECT_EQ(columnOf(kTop + 2, "Message"), kLeft + 3);
        // Buttons of ten columns, two apart, centred as a group on the third row from the bottom.
        const int n = int(k.buttons.size());
        const int first = kLeft + (40 - (n * 10 + (n - 1) * 2)) / 2;
        for (int i = 0; i < n; ++i) {
          const int at = columnOf(kTop + 6, k.buttons[i]);
          EXPECT_GE(at, first + i * 12) << "button " << i;
          EXPECT_LT(at + int(k.buttons[i].size()), first + i * 12 + 10) << "button " << i;
        }
        c.pushKey(key);
      });
      step([](ScriptedConsole& c) {
        ADD_FAILURE() << "the box did not end";
        c.pushKey(0x011B);
      });
      const ushort result = messageBox("Message", k.options);
      EXPECT_EQ(result, key == 0x011B ? 11 : k.enterResult);
    }
  }
}

// With the safety pool gone, view validation refuses a view and the application says why.
TEST_F(MessageBoxTest, OutOfMemoryShowsAnErrorBox) {
  RecordingApp& a = build();
  struct PoolBack {
    ~PoolBack() { TVMemMgr::resizeSafetyPool(); }
  } poolBack;
  TVMemMgr::resizeSafetyPool(0);
  bool shown = false;
  step([&](ScriptedConsole& c) {
    // Wrapped in the box's 35 columns.
    shown = columnOf(kTop + 2, "Not enough memory for this") == kLeft + 3 &&
            columnOf(kTop + 3, "operation.") == kLeft + 3;
    EXPECT_GE(columnOf(kTop, "Error"), kLeft);
    EXPECT_GE(columnOf(kTop + 6, kOK), kLeft);
    c.pushKey(0x1C0D);
  });
  EXPECT_EQ(a.validView(new TView(TRect(0, 0, 10, 1))), nullptr);
  EXPECT_TRUE(shown);
}

}  // namespace
