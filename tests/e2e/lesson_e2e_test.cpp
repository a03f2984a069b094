// A lesson of the sample course in a real terminal: Alt+1 opens the lesson selection on chapter
// 1, the second topic is chosen; its lesson text is paged through, then its [Example] is typed
// (one line right, one line wrong four times so that the tutor replaces it) and stepped with
// F8, while the highlighted lines are read off the screen by their colours. The sounds are
// heard through the speaker's log (QUIB_SOUND=log:FILE, a line "milliseconds frequency" per
// change), also across the sound switch turned off and on again.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "drive_copy.h"
#include "screen_colours.h"
#include "tmux_session.h"

namespace {

using e2e::paramsAt;
using e2e::rowWith;

const char kSecondTopic[] = "01第一个Ｃ程序";
const char kAsk[] = "│请输入:";  // the hint window's request; the line asked for is on the row below
const char kSwitchOff[] = "要关掉声音吗?";
const char kSwitchOn[] = "要打开声音开关吗?";
// The first pitches of the error and the success tone, which no other sound of a typed line has.
const unsigned kErrorPitch = 500;
const unsigned kSuccessPitch = 1400;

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

// The screen without its top row (the clock) and bottom row (the free memory), which change by
// themselves.
std::string body(const std::string& screen) {
  const std::size_t first = screen.find('\n');
  const std::size_t last = screen.rfind('\n', screen.size() - 2);
  return first == std::string::npos || last <= first ? screen : screen.substr(first + 1, last - first);
}

// A row of a framed window without its frame and the blanks at both ends.
std::string insideFrame(std::string row) {
  const std::string side = "│";
  const std::size_t from = row.find(side), to = row.rfind(side);
  if (from == std::string::npos || to <= from) return {};
  row = row.substr(from + side.size(), to - from - side.size());
  row.erase(row.find_last_not_of(' ') + 1);
  row.erase(0, row.find_first_not_of(' '));
  return row;
}

class LessonE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(drive.ok());
    t = std::make_unique<e2e::TmuxSession>(
        drive.command(), std::vector<std::string>{"QUIB_SOUND=log:" + soundLog, "QUIB_VIDEO=none"});
    ASSERT_TRUE(t->started());
    ASSERT_TRUE(t->waitFor("菜单")) << t->lastScreen();
  }
  // Chapter 1's second topic from the lesson selection, paged through its lesson text with Enter
  // until its example asks for the first line; pages holds every page seen.
  void openSecondTopicExample() {
    t->sendKeys({"M-1"});
    ASSERT_TRUE(t->waitFor("教程选择")) << t->lastScreen();
    // The dialog opens on the buttons: one Tab reaches the chapter list, the next the topics.
    t->sendKeys({"Tab", "Tab", "Down"});
    ASSERT_TRUE(t->waitUntil([&] { return e2e::coloursAt(t->captureEscaped(), kSecondTopic).bg == "42"; }))
        << t->captureEscaped();
    t->sendText("o");
    ASSERT_TRUE(t->waitFor("第一个C程序")) << t->lastScreen();
    for (int page = 0; page < 10 && asked().empty(); ++page) {
      const std::string before = body(t->lastScreen());
      pages += before;
      t->sendKeys({"Enter"});
      ASSERT_TRUE(t->waitUntil([&] { return body(t->capture()) != before; })) << t->lastScreen();
    }
    ASSERT_EQ(asked(), "#include <stdio.h>") << t->lastScreen();
  }
  // The line the hint window asks for, or "" while it asks for none.
  std::string asked() {
    std::istringstream in(t->capture());
    for (std::string row; std::getline(in, row);)
      if (row.find(kAsk) != std::string::npos && std::getline(in, row)) return insideFrame(row);
    return {};
  }
  // Types a line into the lesson editor and presses Enter. tmux takes an argument that ends in
  // ';' for a command separator: such a line gets a trailing blank, which the check ignores.
  void typeLine(const std::string& text) {
    t->sendText(text.back() == ';' ? text + " " : text);
    ASSERT_TRUE(t->waitFor(text)) << t->lastScreen();
    t->sendKeys({"Enter"});
  }
  // Types the line asked for; then waits until the hint asks for the next one.
  void typeAsked(const std::string& line, const std::string& next) {
    ASSERT_EQ(asked(), line) << t->lastScreen();
    typeLine(line);
    ASSERT_TRUE(t->waitUntil([&] { return asked() == next; })) << t->lastScreen();
  }
  // How many times the speaker went to frequency.
  int tones(unsigned frequency) {
    std::ifstream in(soundLog);
    long ms;
    unsigned f;
    int n = 0;
    while (in >> ms >> f) n += f == frequency;
    return n;
  }
  // Alt+S, N: the sound switch's question, answered with OK (Enter).
  void switchSound(const char* question) {
    t->sendKeys({"M-s", "n"});
    ASSERT_TRUE(t->waitFor(question)) << t->lastScreen();
    t->sendKeys({"Enter"});
    ASSERT_TRUE(t->waitForGone(question)) << t->lastScreen();
  }
  bool highlighted(const std::string& text) {
    return redBackground(paramsAt(rowWith(t->captureEscaped(), text), text));
  }

  e2e::DriveCopy drive{QUIB_DRIVE_DIR};
  std::string soundLog = drive.root() + "/sound.log";
  std::unique_ptr<e2e::TmuxSession> t;
  std::string pages;
};

TEST_F(LessonE2E, ExampleTypedReplacedAndStepped) {
  openSecondTopicExample();
  EXPECT_NE(pages.find("上机的步骤"), std::string::npos) << "the lesson text's last page was not shown";
  ASSERT_TRUE(t->waitFor("流程图")) << t->lastScreen();

  typeAsked("#include <stdio.h>", "main()");
  t->sendText("mian()");
  ASSERT_TRUE(t->waitFor("mian()")) << t->lastScreen();
  // Each of the first three wrong Enters sounds the error tone and keeps the line.
  for (int i = 1; i <= 3; ++i) {
    t->sendKeys({"Enter"});
    ASSERT_TRUE(t->waitUntil([&] { return tones(kErrorPitch) == i; })) << "no error tone for wrong Enter " << i;
    EXPECT_NE(t->capture().find("mian()"), std::string::npos) << "the wrong line was replaced early";
  }
  t->sendKeys({"Enter"});  // the fourth wrong Enter: the tutor writes main() in its place
  EXPECT_TRUE(t->waitForGone("mian()")) << t->lastScreen();
  EXPECT_EQ(tones(kErrorPitch), 3);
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
    EXPECT_TRUE(t->waitUntil([&] { return highlighted(sourceLines[s]) && highlighted(flowLines[s]); }, 3000))
        << "step " << s << "\n" << t->captureEscaped();
    if (s > 0) {
      EXPECT_FALSE(highlighted(sourceLines[s - 1])) << "step " << s;
      EXPECT_FALSE(highlighted(flowLines[s - 1])) << "step " << s;
    }
    t->sendKeys({"F8"});
  }
  // The closing texts come next, and four empty lines push them out of the hint window's view.
  EXPECT_TRUE(t->waitForGone("按F8再执行一步!", 3000)) << t->lastScreen();
  // Esc at the closing wait ends the section only; the next topic's lesson text follows.
  t->sendKeys({"Escape"});
  ASSERT_TRUE(t->waitFor("C程序的结构")) << t->lastScreen();
  t->sendKeys({"Escape"});  // Esc on a lesson page ends the lesson
  ASSERT_TRUE(t->waitFor("保存新文件吗?")) << t->lastScreen();
}

// A right line sounds the success tone; with the switch off (OK to "要关掉声音吗?") the next
// right line is silent; with it on again (OK to "要打开声音开关吗?") the next one sounds.
TEST_F(LessonE2E, SoundSwitchOffSilencesTheLessonAndOnAgainSoundsIt) {
  openSecondTopicExample();
  typeAsked("#include <stdio.h>", "main()");
  ASSERT_TRUE(t->waitUntil([&] { return tones(kSuccessPitch) == 1; }))
      << "a right line sounded no success tone with the sound on";

  switchSound(kSwitchOff);
  typeAsked("main()", "{");
  EXPECT_EQ(tones(kSuccessPitch), 1) << "a right line sounded with the sound off";

  switchSound(kSwitchOn);
  typeAsked("{", "printf(\"Hello, world!\\n\");");
  EXPECT_TRUE(t->waitUntil([&] { return tones(kSuccessPitch) == 2; }))
      << "a right line sounded no success tone once the sound was on again";
}

}  // namespace
