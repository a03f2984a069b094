// The About box, the example hint box and the help window on the headless screen.
#include "environment_fixture.h"
#include "framework/help.h"

namespace {

const std::string kProductTitle = "\xa3\xc3Sukro\xc8\xed\xbc\xfe";  // ＣSukro软件
const std::string kOK = "\xc8\xb7\xc8\xcf";                        // 确认
const std::string kCannotOpen = "\xb2\xbb\xc4\xdc\xb4\xf2\xbf\xaa\xcb\xf9\xd0\xe8\xce\xc4\xbc\xfe!";

using Dialogs = EnvironmentTest;

// Both boxes are 39 x 13 and centred on the 80 x 23 desktop: screen rows 6 to 18, the button on 16.
TEST_F(Dialogs, AboutAndHintBoxesAreCentredWithTheirTextsAndOneDefaultButton) {
  struct Case {
    const char* what;
    std::function<void()> open;
    std::string title, line;
  };
  const Case cases[] = {
      {"about", [&] { app->aboutBox(); }, "About", kProductTitle},
      {"hint", [&] { app->exampleHintBox(); }, "\xcc\xe1\xca\xbe", "\xd1\xa7\xcf\xb0"},  // 提示, 学习
  };
  for (const Case& c : cases) {
    bool checked = false;
    step([&](ScriptedConsole& s) {
      checked = true;
      EXPECT_NE(screenRow(6).find(c.title), std::string::npos) << c.what << "\n" << screenRow(6);
      EXPECT_TRUE(screenHas(c.line)) << c.what;
      EXPECT_NE((screenRow(16) + screenRow(17)).find(kOK), std::string::npos) << c.what << "\n" << screenRow(16);
      s.pushKey(0x1C0D);  // Enter: the default button
    });
    c.open();
    EXPECT_TRUE(checked) << c.what;
    EXPECT_FALSE(screenHas(c.title == "About" ? kProductTitle : c.line)) << c.what;
  }
}

TEST_F(Dialogs, AboutBoxCentresItsLines) {
  step([&](ScriptedConsole& s) {
    // The text fills columns 9 to 29 of the box, screen columns 29 to 49; 11 bytes centred in 21.
    EXPECT_EQ(screenRow(9).substr(29 + 5, kProductTitle.size()), kProductTitle) << screenRow(9);
    s.pushKey(0x011B);
  });
  app->aboutBox();
}

TEST(HelpFileFormat, TopicsCommentsEscapesAndLineEnds) {
  const auto topics = THelpFile::parse(
      "a comment\r\n"
      ".topic 0 The C library\r\n"
      "printf\r\n"
      "..topic is written with two dots\r\n"
      "\r\n"
      ".topic 7 printf\n"
      "int printf(const char *format, ...);\n"
      ".topic\n"
      "no number\n");
  ASSERT_EQ(topics.size(), 3u);
  EXPECT_EQ(topics[0].context, 0);
  EXPECT_EQ(topics[0].title, "The C library");
  EXPECT_EQ(topics[0].lines, (std::vector<std::string>{"printf", ".topic is written with two dots", ""}));
  EXPECT_EQ(topics[1].context, 7);
  EXPECT_EQ(topics[1].lines.size(), 1u);
  EXPECT_EQ(topics[2].context, 2);  // a topic without a number takes its place in the file
  EXPECT_EQ(topics[2].lines, std::vector<std::string>{"no number"});
}

TEST_F(Dialogs, HelpWindowShowsTopicZeroScrollsAndClosesOnEsc) {
  std::string text = ".topic 0 CLib\n";
  for (int i = 1; i <= 40; ++i) text += "line " + std::to_string(i) + "\n";
  write(quib / "Book/CLibBrow.Hlp", text);
  int phase = 0;
  step([&](ScriptedConsole& s) {
    phase = 1;
    EXPECT_EQ(helpBusy, 1);
    EXPECT_TRUE(screenHas("CLib"));
    EXPECT_TRUE(screenHas("line 1 "));
    EXPECT_FALSE(screenHas("line 40"));
    app->showHelpFile();  // busy: returns at once
    s.pushKey(0x5100);    // PgDn
    s.pushKey(0x4F00);    // End
  });
  step([&](ScriptedConsole& s) {
    phase = 2;
    EXPECT_TRUE(screenHas("line 40")) << screenRow(20);
    s.pushKey(0x011B);
  });
  app->showHelpFile();
  EXPECT_EQ(phase, 2);
  EXPECT_EQ(helpBusy, 0);
  EXPECT_FALSE(screenHas("line 40"));
}

TEST_F(Dialogs, AMissingHelpFileIsReported) {
  bool shown = false;
  step([&](ScriptedConsole& s) {
    shown = screenHas(kCannotOpen) && screenHas("Error");
    s.pushKey(0x1C0D);
  });
  app->showHelpFile();
  EXPECT_TRUE(shown);
  EXPECT_EQ(helpBusy, 0);
}

}  // namespace
