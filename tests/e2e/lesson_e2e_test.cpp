// A lesson of the sample course in a real terminal: Alt+1 opens the lesson selection on chapter
// 1, the second topic is chosen; its lesson text is paged through, then its [Example] is typed
// (one line right, one line wrong four times so that the tutor replaces it) and stepped with
// F8, while the highlighted lines are read off the screen by their colours.
#include <gtest/gtest.h>

#include <sstream>

#include "drive_copy.h"
#include "screen_colours.h"
#include "tmux_session.h"

namespace {

using e2e::paramsAt;
using e2e::rowWith;

// The highlight attribute (bright white on red) sets a red background.
bool redBackground(const std::vector<std::string>& params) {
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (params[i] == "41" || params[i] == "101") return true;
    if (params[i] == "48" && i + 2 < params.size() && params[i + 1] == "5" &&
        (params[i + 2] == "1" || params[i + 2] == "9"))
      return true;
  }
  return false;
}

class LessonE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(drive.ok());
    t = std::make_unique<e2e::TmuxSession>(
        std::vector<std::string>{drive.quib()},
        std::vector<std::string>{"QUIB_DRIVE=" + drive.root(), "QUIB_SOUND=none", "QUIB_VIDEO=none"});
    ASSERT_TRUE(t->started());
    ASSERT_TRUE(t->waitFor("菜单")) << t->lastScreen();
  }
  // Types a line into the lesson editor and presses Enter. tmux takes an argument that ends in
  // ';' for a command separator: such a line gets a trailing blank, which the check ignores.
  void typeLine(const std::string& text) {
    t->sendText(text.back() == ';' ? text + " " : text);
    ASSERT_TRUE(t->waitFor(text)) << t->lastScreen();
    t->sendKeys({"Enter"});
  }
  bool highlighted(const std::string& text) {
    return redBackground(paramsAt(rowWith(t->captureEscaped(), text), text));
  }

  e2e::DriveCopy drive{QUIB_DRIVE_DIR};
  std::unique_ptr<e2e::TmuxSession> t;
};

TEST_F(LessonE2E, ExampleTypedReplacedAndStepped) {
  t->sendKeys({"M-1"});
  ASSERT_TRUE(t->waitFor("教程选择")) << t->lastScreen();
  // The dialog opens on the buttons: one Tab reaches the chapter list, the next the topics.
  t->sendKeys({"Tab", "Tab", "Down"});
  t->waitFor("\x01", 300);
  t->sendText("o");
  // The lesson text, paged through with Enter, then on to the example.
  ASSERT_TRUE(t->waitFor("第一个C程序")) << t->lastScreen();
  bool sawLastPage = false;
  for (int page = 0; page < 8 && !t->waitFor("请输入:", 600); ++page) {
    sawLastPage = sawLastPage || t->capture().find("上机的步骤") != std::string::npos;
    t->sendKeys({"Enter"});
  }
  EXPECT_TRUE(sawLastPage);
  ASSERT_TRUE(t->waitFor("请输入:")) << t->lastScreen();
  ASSERT_TRUE(t->waitFor("流程图")) << t->lastScreen();

  typeLine("#include <stdio.h>");
  // The next line asked for: main().
  ASSERT_TRUE(t->waitFor("请输入:")) << t->lastScreen();
  t->sendText("mian()");
  ASSERT_TRUE(t->waitFor("mian()")) << t->lastScreen();
  for (int i = 0; i < 3; ++i) {
    t->sendKeys({"Enter"});
    t->waitFor("\x01", 300);
    EXPECT_NE(t->capture().find("mian()"), std::string::npos) << "the wrong line was replaced early";
  }
  t->sendKeys({"Enter"});  // the fourth wrong Enter: the tutor writes main() in its place
  for (int i = 0; i < 50 && t->capture().find("mian()") != std::string::npos; ++i) t->waitFor("\x01", 100);
  EXPECT_EQ(t->capture().find("mian()"), std::string::npos) << t->lastScreen();
  typeLine("{");
  typeLine("printf(\"Hello, world!\\n\");");
  typeLine("}");

  // "现在请按F8编译运行!" and four empty lines, then the first step is marked at once: the source
  // window (源程序) replaces the editor, and each F8 moves both marks on.
  ASSERT_TRUE(t->waitFor("按F8再执行一步!")) << t->lastScreen();
  ASSERT_TRUE(t->waitFor("源程序")) << t->lastScreen();
  const char* sourceLines[] = {"main()", "printf(\"Hello, world!\\n\");", "}"};
  const char* flowLines[] = {"开始", "输出 Hello...", "结束"};
  for (int s = 0; s < 3; ++s) {
    bool marked = false;
    for (int i = 0; i < 30 && !(marked = highlighted(sourceLines[s]) && highlighted(flowLines[s])); ++i)
      t->waitFor("\x01", 100);
    EXPECT_TRUE(marked) << "step " << s << "\n" << t->captureEscaped();
    if (s > 0) {
      EXPECT_FALSE(highlighted(sourceLines[s - 1])) << "step " << s;
      EXPECT_FALSE(highlighted(flowLines[s - 1])) << "step " << s;
    }
    t->sendKeys({"F8"});
  }
  // The closing texts come next, and four empty lines push them out of the hint window's view.
  for (int i = 0; i < 30 && t->capture().find("按F8再执行一步!") != std::string::npos; ++i) t->waitFor("\x01", 100);
  EXPECT_EQ(t->capture().find("按F8再执行一步!"), std::string::npos) << t->lastScreen();
  // Esc at the closing wait ends the section only; the next topic's lesson text follows.
  t->sendKeys({"Escape"});
  ASSERT_TRUE(t->waitFor("C程序的结构")) << t->lastScreen();
  t->sendKeys({"Escape"});  // Esc on a lesson page ends the lesson
  ASSERT_TRUE(t->waitFor("保存新文件吗?")) << t->lastScreen();
}

}  // namespace
