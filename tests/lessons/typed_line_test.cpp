// The typed-line wait on the lesson editor, with scripted keys: right, wrong, replaced and
// stopped lines, the tones, and an editor window closed while the wait runs.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "course/lesson_window_helpers.h"
#include "course/typed_line_check.h"
#include "framework/editor.h"
#include "lesson_kit.h"
#include "speaker/speaker.h"
#include "tutor_app.h"
#include "tutor_state.h"

namespace {

class TypedLineTest : public ::testing::Test {
 protected:
  void SetUp() override { prepareExampleWindows(); }
  TEditWindow* editorWindow() { return lessonWindows.lessonEditorWindow; }
  TEditor* editor() { return editorWindow()->editor; }
  void type(std::string text, bool enter = true) {
    stage.step([text, enter](LessonConsole& c) {
      c.typeLine(text);
      if (enter) c.key(kbEnter);
    });
  }
  // The tones of the wait, read from the speaker's log.
  void logSound() {
    speaker_close();
    setenv("QUIB_SOUND", ("log:" + dir.path() + "/tones").c_str(), 1);
  }
  std::vector<unsigned> tones() {
    speaker_close();
    unsetenv("QUIB_SOUND");
    std::vector<unsigned> f;
    std::ifstream in(dir.path() + "/tones");
    long ms;
    unsigned hz;
    while (in >> ms >> hz) f.push_back(hz);
    return f;
  }
  static int count(const std::vector<unsigned>& f, unsigned hz) {
    return int(std::count(f.begin(), f.end(), hz));
  }

  LessonStage stage;
  TempFolder dir;
};

TEST_F(TypedLineTest, RightLineIsAcceptedWithoutALineBreak) {
  type("int  a;");
  EXPECT_EQ(awaitTypedLine("int a;"), kbEnter);
  EXPECT_EQ(lineAccepted, 1);
  // A freshly emptied editor: the first typed line is its second.
  EXPECT_EQ(editorText(editorWindow()), "\r\nint  a;");
  EXPECT_EQ(editor()->curPtr, editor()->bufLen);
  // The next wait opens the next line.
  type("a=3;");
  EXPECT_EQ(awaitTypedLine("a=3;"), kbEnter);
  EXPECT_EQ(editorText(editorWindow()), "\r\nint  a;\r\na=3;");
  EXPECT_EQ(stage.console->dryEscapes, 0);
}

TEST_F(TypedLineTest, ThreeWrongEntersSoundTheErrorTheFourthReplacesTheLine) {
  soundOn = 1;
  logSound();
  type("mian()");
  for (int i = 0; i < 3; ++i) {
    stage.step([this, i](LessonConsole& c) {
      // Still the learner's own line, waiting.
      EXPECT_EQ(editorText(editorWindow()), "\r\nmian()") << "after wrong Enter " << i + 1;
      EXPECT_EQ(lineAccepted, 0);
      c.key(kbEnter);
    });
  }
  EXPECT_EQ(awaitTypedLine("\tmain()"), kbEnter);
  EXPECT_EQ(editorText(editorWindow()), "\r\n\tmain()");  // as stored: the TAB kept
  auto f = tones();
  EXPECT_EQ(count(f, 719), 3);   // three error tones
  EXPECT_EQ(count(f, 1381), 1);  // then the success tone
  EXPECT_EQ(f.back(), 0u);
}

TEST_F(TypedLineTest, RightLineAfterWrongOnesAndNoTonesWhileSoundIsOff) {
  soundOn = 0;
  logSound();
  type("x=2");
  type(";");
  EXPECT_EQ(awaitTypedLine("x=2;"), kbEnter);
  EXPECT_EQ(editorText(editorWindow()), "\r\nx=2;");
  EXPECT_TRUE(tones().empty());
}

TEST_F(TypedLineTest, EscStopsAtOnceAndKeepsTheHalfTypedLine) {
  soundOn = 1;
  logSound();
  stage.step([](LessonConsole& c) {
    c.typeLine("pri");
    c.key(kbEsc);
  });
  EXPECT_EQ(awaitTypedLine("printf();"), kbEsc);
  EXPECT_EQ(lineAccepted, 0);
  EXPECT_EQ(editorText(editorWindow()), "\r\npri");
  EXPECT_TRUE(tones().empty());
}

TEST_F(TypedLineTest, WithoutExpectedTextAnyLineIsTaken) {
  stage.step([](LessonConsole& c) { c.key(kbEnter); });
  EXPECT_EQ(awaitTypedLine(nullptr), kbEnter);
  type("whatever you like");
  EXPECT_EQ(awaitTypedLine(nullptr), kbEnter);
  EXPECT_EQ(editorText(editorWindow()), "\r\n\r\nwhatever you like");
}

TEST_F(TypedLineTest, EnterChecksTheLastLineWhereverTheCursorIs) {
  type("one;");
  ASSERT_EQ(awaitTypedLine("one;"), kbEnter);
  stage.step([](LessonConsole& c) {
    c.typeLine("two;");
    c.key(kbUp);
    c.key(kbEnter);
  });
  EXPECT_EQ(awaitTypedLine("two;"), kbEnter);
  EXPECT_EQ(editor()->curPtr, editor()->bufLen);
  EXPECT_EQ(editorText(editorWindow()), "\r\none;\r\ntwo;");
}

TEST_F(TypedLineTest, LineLongerThanTheCopyCountsAsWrong) {
  // 300 bytes that would match once blanks are skipped, but do not fit the 255-byte copy.
  const std::string longLine = "a" + std::string(298, ' ') + "b";
  stage.step([&](LessonConsole& c) {
    editor()->insertText(longLine.data(), uint(longLine.size()), False);
    for (int i = 0; i < 4; ++i) c.key(kbEnter);
  });
  EXPECT_EQ(awaitTypedLine("a b"), kbEnter);
  EXPECT_EQ(editorText(editorWindow()), "\r\na b");  // replaced at the fourth Enter
}

TEST_F(TypedLineTest, ClosingTheEditorWindowEndsTheWait) {
  stage.step([this](LessonConsole&) {
    // Unchanged, the untitled editor closes without its question.
    editor()->modified = False;
    editorWindow()->select();
    TEvent e;
    e.what = evCommand;
    e.message.command = cmClose;
    e.message.infoPtr = editorWindow();
    theApp->putEvent(e);
  });
  EXPECT_EQ(awaitTypedLine("x;"), kbEsc);
  EXPECT_EQ(lessonWindows.lessonEditorWindow, nullptr);
  // Later waits of the lesson find no editor and stop at once.
  EXPECT_EQ(awaitTypedLine("x;"), kbEsc);
  EXPECT_EQ(stage.console->dryEscapes, 0);
}

}  // namespace
