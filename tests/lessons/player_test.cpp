// The lesson player on books written into a temporary folder: its steps, the topic title, the
// end of the book, and TTutorApp::runLesson with its windows, numbers and refusals.
#include <gtest/gtest.h>

#include <sstream>

#include "course/course_index.h"
#include "course/lesson_dialog.h"
#include "course/lesson_player.h"
#include "course/lesson_windows.h"
#include "framework/editor.h"
#include "index_bytes.h"
#include "lesson_kit.h"
#include "scripted_console.h"
#include "tutor_app.h"
#include "tutor_state.h"
#include "tutor_commands.h"

namespace {

using Lines = std::vector<std::string>;

class PlayerTest : public ::testing::Test {
 protected:
  // A one-chapter course index whose topics start after each ".Topic" line of the book.
  void loadCourse(const std::string& bookPath, const std::string& bytes) {
    std::vector<std::int32_t> starts;
    std::vector<std::string> titles;
    std::size_t at = 0;
    while ((at = bytes.find(".Topic", at)) != std::string::npos) {
      std::size_t end = bytes.find('\n', at);
      titles.push_back(bytes.substr(at + 7, bytes.find('\r', at) - at - 7));
      starts.push_back(std::int32_t(end + 1));
      at = end;
    }
    std::string index = header(1) + chapterBytes("00Chapter", bookPath, int(starts.size()));
    for (std::size_t i = 0; i < starts.size(); ++i)
      index += topicBytes("0" + std::to_string(i) + titles[i], starts[i]);
    index += le16(0) + le16(0);
    std::istringstream in(index);
    ASSERT_EQ(courseIndex.load(in), 1);
  }
  std::string writeBook(const Lines& lines) {
    std::string bytes = bookBytes(lines);
    std::string path = dir.write("b", bytes);
    loadCourse(path, bytes);
    return path;
  }

  TempFolder dir;
};

// The player on the stage's windows, reading the book from its first topic.
class PlayerStepTest : public PlayerTest {
 protected:
  LessonStage stage;
  std::unique_ptr<TLessonPlayer> player(const std::string& path) {
    const TopicRecord* t = courseIndex.topicAt(0, 0);
    return std::make_unique<TLessonPlayer>(path.c_str(), t->filePos, t, lessonWindows.lessonEditorWindow,
                                           lessonWindows.flowchartWindow, lessonWindows.sourceWindow,
                                           lessonWindows.variableWindow, lessonWindows.hintWindow);
  }
};

TEST_F(PlayerStepTest, StepsThroughTopicsQuestionsAndTheEndOfTheBook) {
  const std::string path =
      writeBook({".Chapter c", ".Topic first", "[Question]", "q1", ".TOPICsecond one", ".Topic", "x"});
  auto p = player(path);
  EXPECT_STREQ(p->topicTitle, "first");
  EXPECT_EQ(p->step(-1), lessonGoOn);  // [Question]: nothing played
  EXPECT_EQ(p->step(-1), lessonGoOn);  // its line is passed over
  EXPECT_EQ(p->step(-1), lessonGoOn);
  EXPECT_STREQ(p->topicTitle, "econd one");  // the title starts after seven bytes
  EXPECT_EQ(p->step(5), lessonGoOn);         // a topic index changes nothing
  EXPECT_STREQ(p->topicTitle, "");
  EXPECT_EQ(p->step(-1), lessonGoOn);  // "x"
  EXPECT_EQ(p->step(-1), lessonGoOn);  // the reader fails at the end: no match
  EXPECT_EQ(p->step(-1), lessonStop);
  // Destroying the player closes the windows.
  p.reset();
  EXPECT_EQ(lessonWindows.hintWindow, nullptr);
  EXPECT_EQ(lessonWindows.flowchartWindow, nullptr);
  EXPECT_EQ(lessonWindows.lessonEditorWindow, nullptr);
}

TEST_F(PlayerStepTest, MissingBookEndsAtTheFirstStep) {
  writeBook({".Topic t"});
  const TopicRecord* t = courseIndex.topicAt(0, 0);
  TLessonPlayer p((dir.path() + "/missing").c_str(), t->filePos, t, nullptr, nullptr, nullptr,
                  nullptr, nullptr);
  EXPECT_EQ(p.step(-1), lessonStop);
}

TEST_F(PlayerStepTest, EscInALessonTextEndsTheLesson) {
  const std::string path = writeBook({".Topic t", "[LESSON] title", "text", "'End", "[Question]"});
  auto p = player(path);
  stage.step([](LessonConsole& c) { c.key(kbEsc); });
  EXPECT_EQ(p->step(-1), lessonStop);
  EXPECT_EQ(stage.console->dryEscapes, 0);
}

// runLesson on a running application: the chapter command path without the selection dialog.
class RunLessonTest : public PlayerTest {
 protected:
  void SetUp() override {
    auto c = std::make_unique<LessonConsole>();
    console = c.get();
    term::setConsole(std::move(c));
    soundOn = 0;
  }
  void TearDown() override { term::setConsole(std::make_unique<term::HeadlessConsole>()); }
  void run() {
    TTutorApp app;
    theApp = &app;
    app.run();
    theApp = nullptr;
  }
  void step(std::function<void(LessonConsole&)> f) { console->steps.push_back(std::move(f)); }
  static int windowsOnDesktop() {
    int n = 0;
    TView* first = TProgram::deskTop->first();
    for (TView* v = first; v; v = v->nextView())
      if (dynamic_cast<TWindow*>(v) && (v->state & sfVisible)) ++n;
    return n;
  }
  LessonConsole* console = nullptr;
};

TEST_F(RunLessonTest, PlaysAnExampleFromTheChosenTopicAndNumbersItsWindows) {
  writeBook({".Chapter c", ".Topic one", "[Example]", "'Source", "int a;", "'End", "'Explain", "e",
             "'End", "'FlowChart", "box", "'End", "'DFlowChartStep", "0", "'End", "'DSourceStep", "0",
             "'End", "'End"});
  const short before = lessonWindowNumber;
  short numbers[3] = {};
  step([&](LessonConsole&) { theApp->runLesson(0, 0); });
  step([&](LessonConsole& c) {
    // The editor, the flowchart and the hint window show; the other two are hidden.
    EXPECT_EQ(windowsOnDesktop(), 3);
    EXPECT_TRUE(screenHas("\xc1\xf7\xb3\xcc\xcd\xbc"));  // 流程图
    EXPECT_TRUE(screenHas("Untitled"));
    numbers[0] = lessonWindows.flowchartWindow->number;
    numbers[1] = lessonWindows.variableWindow->number;
    numbers[2] = lessonWindows.sourceWindow->number;
    EXPECT_TRUE(lessonInProgress());
    // A chapter command while the lesson plays starts nothing and says why.
    TEvent e;
    e.what = evCommand;
    e.message.command = cmChapter1;
    theApp->putEvent(e);
  });
  step([](LessonConsole& c) {
    EXPECT_TRUE(screenHas(lessonAlreadyRunning));
    EXPECT_FALSE(screenHas(lessonDialogTitle));
    c.key(kbEnter);
  });
  step([](LessonConsole& c) {
    EXPECT_FALSE(screenHas(lessonAlreadyRunning));
    c.typeLine("int a;");
    c.key(kbEnter);
  });
  step([](LessonConsole& c) {
    EXPECT_TRUE(screenHas("\xd4\xb4\xb3\xcc\xd0\xf2"));  // 源程序 replaces the editor at the step
    c.key(kbF8);
  });
  step([](LessonConsole& c) { c.key(kbCtrlF10); });
  step([](LessonConsole& c) {
    // The book ended: the changed lesson editor asks its question; Cancel keeps it open.
    EXPECT_TRUE(screenHas("\xb1\xa3\xb4\xe6\xd0\xc2\xce\xc4\xbc\xfe\xc2\xf0?"));  // 保存新文件吗?
    c.key(kbEsc);
  });
  step([&](LessonConsole& c) {
    EXPECT_FALSE(lessonInProgress());
    EXPECT_EQ(windowsOnDesktop(), 1);  // the editor, now an ordinary window
    EXPECT_EQ(lessonWindows.flowchartWindow, nullptr);
    EXPECT_EQ(lessonWindows.hintWindow, nullptr);
    lessonWindows.lessonEditorWindow->editor->modified = False;  // no question at the exit
    c.key(kbAltX);
  });
  run();
  EXPECT_EQ(numbers[0], before + 1);
  EXPECT_EQ(numbers[1], before + 2);
  EXPECT_EQ(numbers[2], before + 3);
  EXPECT_EQ(lessonWindowNumber, before + 3);
}

TEST_F(RunLessonTest, MissingBookFlashesTheWindowsAndReturns) {
  std::string index = header(1) + chapterBytes("00c", dir.path() + "/none", 1) + topicBytes("00t", 0) +
                      le16(0) + le16(0);
  std::istringstream in(index);
  ASSERT_EQ(courseIndex.load(in), 1);
  int windows = -1;
  step([&](LessonConsole& c) {
    theApp->runLesson(0, 0);
    windows = windowsOnDesktop();
    c.key(kbAltX);
  });
  run();
  EXPECT_EQ(windows, 0);
  EXPECT_EQ(console->dryEscapes, 0);
}

TEST_F(RunLessonTest, RejectedEditorClosesTheOtherWindows) {
  writeBook({".Topic t", "[Question]"});
  const short before = lessonWindowNumber;
  int windows = -1;
  step([&](LessonConsole&) {
    TVMemMgr::clearSafetyPool();  // view validation now refuses new views
    theApp->runLesson(0, 0);
    TVMemMgr::resizeSafetyPool();
    windows = windowsOnDesktop();
  });
  step([](LessonConsole& c) { c.key(kbEsc); });  // the out-of-memory message
  step([](LessonConsole& c) { c.key(kbAltX); });
  run();
  EXPECT_EQ(windows, 0);
  EXPECT_EQ(lessonWindowNumber, before + 2);  // the source window was never made
}

}  // namespace
