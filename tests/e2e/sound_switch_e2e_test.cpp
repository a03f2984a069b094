// The sound switch as a learner uses it, heard through the speaker's log (QUIB_SOUND=log:FILE,
// a line "milliseconds frequency" per change): in a lesson's example a right line sounds the
// success tone; switched off (OK to "要关掉声音吗?") the next right line is silent; switched on
// again (OK to "要打开声音开关吗?") the next one sounds again.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "drive_copy.h"
#include "screen_colours.h"
#include "tmux_session.h"

namespace {

const char kSecondTopic[] = "01第一个Ｃ程序";
const char kAsk[] = "│请输入:";  // the hint window's request; the line asked for is on the row below
const char kSwitchOff[] = "要关掉声音吗?";
const char kSwitchOn[] = "要打开声音开关吗?";
// The success tone begins at 1400 Hz, a pitch no other sound of a typed line has.
const unsigned kSuccessPitch = 1400;

// How many times the log shows the speaker going to frequency.
int timesAt(const std::string& log, unsigned frequency) {
  std::ifstream in(log);
  long ms;
  unsigned f;
  int n = 0;
  while (in >> ms >> f) n += f == frequency;
  return n;
}

// The screen without its top row (the clock) and bottom row (the free memory), which change by
// themselves.
std::string body(const std::string& screen) {
  const std::size_t first = screen.find('\n');
  const std::size_t last = screen.rfind('\n', screen.size() - 2);
  return first == std::string::npos || last <= first ? screen : screen.substr(first + 1, last - first);
}

class SoundSwitchE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(drive.ok());
    t = std::make_unique<e2e::TmuxSession>(
        std::vector<std::string>{drive.quib()},
        std::vector<std::string>{"QUIB_DRIVE=" + drive.root(), "QUIB_SOUND=log:" + log, "QUIB_VIDEO=none"});
    ASSERT_TRUE(t->started());
    ASSERT_TRUE(t->waitFor("菜单")) << t->lastScreen();
  }
  // The line the hint window asks for, or "" while it asks for none.
  std::string asked() {
    std::istringstream in(t->capture());
    for (std::string row; std::getline(in, row);)
      if (row.find(kAsk) != std::string::npos && std::getline(in, row)) return insideFrame(row);
    return {};
  }
  // A row of a framed window without its frame and the blanks at both ends.
  static std::string insideFrame(std::string row) {
    const std::string side = "│";
    const std::size_t from = row.find(side), to = row.rfind(side);
    if (from == std::string::npos || to <= from) return {};
    row = row.substr(from + side.size(), to - from - side.size());
    row.erase(row.find_last_not_of(' ') + 1);
    row.erase(0, row.find_first_not_of(' '));
    return row;
  }
  // Types the line asked for and Enter; then waits until the hint asks for the next one.
  void typeAsked(const std::string& line, const std::string& next) {
    ASSERT_TRUE(t->waitUntil([&] { return asked() == line; })) << t->lastScreen();
    t->sendText(line);
    t->sendKeys({"Enter"});
    ASSERT_TRUE(t->waitUntil([&] { return asked() == next; })) << t->lastScreen();
  }
  // Alt+S, N: the sound switch's question, answered with OK (Enter).
  void switchSound(const char* question) {
    t->sendKeys({"M-s", "n"});
    ASSERT_TRUE(t->waitFor(question)) << t->lastScreen();
    t->sendKeys({"Enter"});
    ASSERT_TRUE(t->waitForGone(question)) << t->lastScreen();
  }

  e2e::DriveCopy drive{QUIB_DRIVE_DIR};
  std::string log = drive.root() + "/sound.log";
  std::unique_ptr<e2e::TmuxSession> t;
};

TEST_F(SoundSwitchE2E, OffSilencesTheLessonAndOnAgainSoundsIt) {
  t->sendKeys({"M-1"});
  ASSERT_TRUE(t->waitFor("教程选择")) << t->lastScreen();
  t->sendKeys({"Tab", "Tab", "Down"});
  ASSERT_TRUE(t->waitUntil([&] { return e2e::coloursAt(t->captureEscaped(), kSecondTopic).bg == "42"; }))
      << t->captureEscaped();
  t->sendText("o");
  ASSERT_TRUE(t->waitFor("第一个C程序")) << t->lastScreen();
  // The lesson text, a page at each Enter, until the example asks for its first line.
  for (int page = 0; page < 10 && asked().empty(); ++page) {
    const std::string before = body(t->lastScreen());
    t->sendKeys({"Enter"});
    ASSERT_TRUE(t->waitUntil([&] { return body(t->capture()) != before; })) << t->lastScreen();
  }
  typeAsked("#include <stdio.h>", "main()");
  ASSERT_TRUE(t->waitUntil([&] { return timesAt(log, kSuccessPitch) == 1; }))
      << "a right line sounded no success tone with the sound on";

  switchSound(kSwitchOff);
  typeAsked("main()", "{");
  EXPECT_EQ(timesAt(log, kSuccessPitch), 1) << "a right line sounded with the sound off";

  switchSound(kSwitchOn);
  typeAsked("{", "printf(\"Hello, world!\\n\");");
  EXPECT_TRUE(t->waitUntil([&] { return timesAt(log, kSuccessPitch) == 2; }))
      << "a right line sounded no success tone once the sound was on again";
}

}  // namespace
