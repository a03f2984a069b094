// The lesson a learner chose last survives the program's own shut-down: a topic chosen in the
// lesson selection, the lesson left with Esc, Quib ended with Alt+X; the course index on the
// drive then holds that chapter and topic, and the next start offers that topic again.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "drive_copy.h"
#include "screen_colours.h"
#include "quib_steps.h"
#include "tmux_session.h"

namespace {

const char kDialogTitle[] = "教程选择";
const char kFirstTopic[] = "00Ｃ语言的历史与特点";
const char kThirdTopic[] = "02Ｃ程序的结构";
const char kThirdTopicText[] = "函数由两部分组成";  // on the first page of that topic's lesson text
// The list box colours of the selection dialog: the focused item of the focused list on green,
// the chosen item of a list without focus in yellow.
const char kFocusedBackground[] = "42";
const char kChosenForeground[] = "93";

std::unique_ptr<e2e::TmuxSession> startQuib(const e2e::DriveCopy& drive) {
  return std::make_unique<e2e::TmuxSession>(
      drive.command(), std::vector<std::string>{"QUIB_SOUND=none", "QUIB_VIDEO=none"});
}

TEST(CourseResume, TheTopicChosenBeforeAltXIsOfferedAtTheNextStart) {
  e2e::DriveCopy drive(QUIB_DRIVE_DIR);
  ASSERT_TRUE(drive.ok());
  const std::string index = drive.path("Book/QuibBook.Dat");
  int chapter = -1, topic = -1;
  ASSERT_TRUE(e2e::storedLesson(index, &chapter, &topic));
  ASSERT_EQ(topic, 0) << "the staged index should start on the first topic";
  {
    auto t = startQuib(drive);
    ASSERT_TRUE(t->started());
    ASSERT_TRUE(t->waitFor("菜单")) << t->lastScreen();
    t->sendKeys({"M-1"});
    ASSERT_TRUE(t->waitFor(kDialogTitle)) << t->lastScreen();
    // The dialog opens on its buttons: Tab reaches the chapter list, Tab again the topics.
    t->sendKeys({"Tab", "Tab", "Down", "Down"});
    ASSERT_TRUE(t->waitUntil([&] {
      return e2e::coloursAt(t->captureEscaped(), kThirdTopic).bg == kFocusedBackground;
    })) << t->captureEscaped();
    t->sendText("o");
    ASSERT_TRUE(t->waitFor(kThirdTopicText)) << t->lastScreen();
    t->sendKeys({"Escape"});
    ASSERT_TRUE(t->waitForGone(kThirdTopicText)) << t->lastScreen();
    t->sendKeys({"M-x"});
    int status = -1;
    ASSERT_TRUE(t->waitExit(5000, &status)) << t->lastScreen();
    EXPECT_EQ(status, 0);
  }
  ASSERT_TRUE(e2e::storedLesson(index, &chapter, &topic));
  EXPECT_EQ(chapter, 0);
  EXPECT_EQ(topic, 2);

  // The next start: the selection of chapter 1 opens with the third topic chosen.
  auto t = startQuib(drive);
  ASSERT_TRUE(t->started());
  ASSERT_TRUE(t->waitFor("菜单")) << t->lastScreen();
  t->sendKeys({"M-1"});
  ASSERT_TRUE(t->waitFor(kDialogTitle)) << t->lastScreen();
  std::string screen;
  EXPECT_TRUE(t->waitUntil([&] {
    screen = t->captureEscaped();
    return e2e::coloursAt(screen, kThirdTopic).fg == kChosenForeground;
  })) << screen;
  EXPECT_NE(e2e::coloursAt(screen, kFirstTopic).fg, kChosenForeground) << screen;
  t->sendKeys({"Escape"});
  ASSERT_TRUE(t->waitForGone(kDialogTitle)) << t->lastScreen();
  t->sendKeys({"M-x"});
  ASSERT_TRUE(t->waitExit(5000)) << t->lastScreen();
}

}  // namespace
