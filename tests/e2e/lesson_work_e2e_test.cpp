// A lesson keeps the learner's work, in a real terminal: a course book of our own replaces the
// first chapter of a drive copy (its index rebuilt), so each section is known line by line.
//   [Program]  typed, saved with F2 as keep.c, stepped (its flowchart: PROGRAM-FLOW)
//   [Example]  no flowchart of its own, one typed line, one step
//   [Explore]  one typed line, then its Save-as
// keep.c must hold what was saved after every later section and after the lesson's end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "drive_copy.h"
#include "quib_steps.h"
#include "tmux_session.h"

namespace {

using e2e::readFile;

const char* const kBook[] = {
    ".Chapter Work kept",
    ".Topic Keep what is saved",
    "[Program]",
    "'Source", "int kept;", "'End",
    "'Explain", "TYPE-ANY-LINE", "'End",
    "'FlowChart", "PROGRAM-FLOW", "'End",
    "'DFlowChartStep", "0", "0", "'End",
    "'DSourceStep", "0", "0", "'End",
    "'End",
    "[Example]",
    "'Source", "int second;", "'End",
    "'Explain", "e", "'End",
    "'DFlowChartStep", "0", "'End",
    "'DSourceStep", "0", "'End",
    "'End",
    "[Explore]",
    "'Source", "int explored;", "'End",
    "'End",
};

class LessonWorkE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(drive.ok());
    {
      std::ofstream book(drive.path("Book/QubBook.001"), std::ios::binary | std::ios::trunc);
      for (const char* line : kBook) book << line << "\r\n";
    }
    const std::string mkindex = std::string("'") + QUIB_MKINDEX + "' '" + drive.root() + "'";
    ASSERT_EQ(std::system(mkindex.c_str()), 0);
    t = std::make_unique<e2e::TmuxSession>(drive.command(),
                                           std::vector<std::string>{"QUIB_SOUND=none", "QUIB_VIDEO=none"});
    ASSERT_TRUE(t->started());
    ASSERT_TRUE(t->waitFor("菜单")) << t->lastScreen();
    // Chapter 1 has one topic, which the dialog focuses: OK starts it.
    t->sendKeys({"M-1"});
    ASSERT_TRUE(t->waitFor("教程选择")) << t->lastScreen();
    t->sendKeys({"M-o"});
    ASSERT_TRUE(t->waitFor("TYPE-ANY-LINE")) << t->lastScreen();
  }

  // Types a line and presses Enter once it stands on the screen. tmux takes an argument that
  // ends in ';' for a command separator: such a line gets a trailing blank, which the check
  // ignores.
  void typeLine(const std::string& text) {
    t->sendText(text.back() == ';' ? text + " " : text);
    ASSERT_TRUE(t->waitFor(text)) << t->lastScreen();
    t->sendKeys({"Enter"});
  }
  // The [Program]: a line typed and saved as keep.c; answers the bytes saved.
  std::string typeAndSaveTheProgram() {
    typeLine("kept line one");
    EXPECT_TRUE(t->waitFor("现在请按F2存盘后")) << t->lastScreen();
    t->sendKeys({"F2"});
    EXPECT_TRUE(t->waitFor("存为:")) << t->lastScreen();
    t->sendText("keep.c");
    EXPECT_TRUE(t->waitFor("keep.c")) << t->lastScreen();
    t->sendKeys({"Enter"});
    EXPECT_TRUE(t->waitForGone("存为:")) << t->lastScreen();
    const std::string saved = readFile(kept());
    EXPECT_NE(saved.find("kept line one"), std::string::npos) << "keep.c holds: " << saved;
    return saved;
  }
  // The [Program]'s two steps and its closing wait.
  void stepThroughTheProgram() {
    t->sendKeys({"F8"});
    ASSERT_TRUE(t->waitFor("源程序")) << t->lastScreen();
    t->sendKeys({"F8"});
    ASSERT_TRUE(t->waitFor("执行结束")) << t->lastScreen();
    t->sendKeys({"C-F10"});
  }
  // The [Example] after it: its own lines only, its flowchart view emptied.
  void reachTheExample() {
    ASSERT_TRUE(t->waitFor("int second;")) << t->lastScreen();
    EXPECT_EQ(t->capture().find("PROGRAM-FLOW"), std::string::npos)
        << "the [Program]'s flowchart still shows\n" << t->lastScreen();
  }
  std::string kept() const { return drive.path("User/keep.c"); }

  e2e::DriveCopy drive{QUIB_DRIVE_DIR};
  std::unique_ptr<e2e::TmuxSession> t;
};

TEST_F(LessonWorkE2E, ASavedProgramSurvivesTheLaterSectionsAndTheLessonsEnd) {
  const std::string saved = typeAndSaveTheProgram();
  // F6 takes the learner to another window; the next section's typing still reaches the editor.
  t->sendKeys({"F6"});
  stepThroughTheProgram();
  reachTheExample();
  EXPECT_EQ(readFile(kept()), saved);
  typeLine("int second;");
  ASSERT_TRUE(t->waitFor("按F8再执行一步!")) << t->lastScreen();
  t->sendKeys({"F8"});
  ASSERT_TRUE(t->waitFor("执行结束")) << t->lastScreen();
  t->sendKeys({"C-F10"});

  // The [Explore]: F2 before typing asks for a name instead of writing keep.c.
  ASSERT_TRUE(t->waitFor("int explored;")) << t->lastScreen();
  t->sendKeys({"F2"});
  ASSERT_TRUE(t->waitFor("存为:")) << t->lastScreen();
  t->sendKeys({"Escape"});
  ASSERT_TRUE(t->waitForGone("存为:")) << t->lastScreen();
  EXPECT_EQ(readFile(kept()), saved);
  typeLine("int explored;");
  // Its own Save-as, cancelled.
  ASSERT_TRUE(t->waitFor("存为:")) << t->lastScreen();
  t->sendKeys({"Escape"});
  ASSERT_TRUE(t->waitForGone("存为:")) << t->lastScreen();
  EXPECT_EQ(readFile(kept()), saved);

  // The book ends: the lesson editor asks about its untitled text. Yes asks for a name
  // (cancelled here), and the editor stays on the desktop.
  ASSERT_TRUE(t->waitFor("按Ctrl-F10开始新课程!")) << t->lastScreen();
  t->sendKeys({"C-F10"});
  ASSERT_TRUE(t->waitFor("保存新文件吗?")) << t->lastScreen();
  t->sendKeys({"Enter"});
  ASSERT_TRUE(t->waitFor("存为:")) << t->lastScreen();
  t->sendKeys({"Escape"});
  ASSERT_TRUE(t->waitForGone("存为:")) << t->lastScreen();
  EXPECT_EQ(readFile(kept()), saved);

  // Quit without saving that text.
  t->sendKeys({"M-x"});
  ASSERT_TRUE(t->waitFor("保存新文件吗?")) << t->lastScreen();
  t->sendKeys({"Tab", "Enter"});  // 否
  int status = -1;
  ASSERT_TRUE(t->waitExit(5000, &status)) << t->lastScreen();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(readFile(kept()), saved);
}

TEST_F(LessonWorkE2E, AChapterChosenMeanwhileSaysALessonRunsAndEscAtAStepShowsTheEditor) {
  typeLine("kept line one");
  ASSERT_TRUE(t->waitFor("现在请按F2存盘后")) << t->lastScreen();
  stepThroughTheProgram();
  reachTheExample();
  typeLine("int second;");
  ASSERT_TRUE(t->waitFor("按F8再执行一步!")) << t->lastScreen();

  // Chapter 1 from its menu while the lesson runs: a message, and the lesson goes on.
  t->sendKeys({"M-c"});
  ASSERT_TRUE(t->waitFor("语言概论")) << t->lastScreen();
  t->sendKeys({"Enter"});
  ASSERT_TRUE(t->waitFor("课程正在进行中")) << t->lastScreen();
  EXPECT_EQ(t->capture().find("教程选择"), std::string::npos) << t->lastScreen();
  t->sendKeys({"Enter"});
  ASSERT_TRUE(t->waitForGone("课程正在进行中")) << t->lastScreen();

  // Esc at the step: the lesson ends, and its question about the editor's text shows that
  // editor, not the source window that had taken its place.
  t->sendKeys({"Escape"});
  ASSERT_TRUE(t->waitFor("保存新文件吗?")) << t->lastScreen();
  const std::string screen = t->capture();
  EXPECT_NE(screen.find("Untitled"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("源程序"), std::string::npos) << screen;
  t->sendKeys({"Tab", "Enter"});  // 否
  ASSERT_TRUE(t->waitForGone("保存新文件吗?")) << t->lastScreen();
  ASSERT_TRUE(t->waitForGone("Untitled")) << t->lastScreen();
  t->sendKeys({"M-x"});
  int status = -1;
  ASSERT_TRUE(t->waitExit(5000, &status)) << t->lastScreen();
  EXPECT_EQ(status, 0);
}

}  // namespace
