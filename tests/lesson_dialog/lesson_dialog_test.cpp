// The lesson selection dialog inside the running application: where it opens, its focus and Tab
// order, the topic list following the chapter focus, and what OK and Cancel leave in the index.
#include <gtest/gtest.h>

#include <memory>

#include "course/course_index.h"
#include "course/lesson_dialog.h"
#include "app_script_test.h"
#include "tutor_app.h"
#include "tutor_state.h"

namespace {

const std::string kTitle = "\xbd\xcc\xb3\xcc\xd1\xa1\xd4\xf1 ";  // 教程选择

// The staged sample course's index, read only: tests never write it back.
const std::string kIndex = std::string(QUIB_DRIVE_DIR) + "/Quib/Book/QuibBook.Dat";

TLessonDialog* openDialog() {
  return dynamic_cast<TLessonDialog*>(TProgram::deskTop ? TProgram::deskTop->current : nullptr);
}

class LessonDialogTest : public AppScriptTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(courseIndex.load(kIndex), 1) << kIndex;
    AppScriptTest::SetUp();
    soundOn = 0;
  }
  void TearDown() override {
    AppScriptTest::TearDown();
    courseIndex = TCourseIndex();
  }
};

TEST_F(LessonDialogTest, OpensOnTheMenusChapterWithCancelFocused) {
  courseIndex.setChapter(0);
  courseIndex.setTopic(1);
  step([](ScriptedConsole& c) { c.pushKey(0x7A00); });  // Alt+3: chapter 3
  step([](ScriptedConsole& c) {
    TLessonDialog* d = openDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(screenHas(kTitle));
    EXPECT_EQ(d->chapterList->focused, 2);
    EXPECT_EQ(d->topicList->focused, 1);  // the stored topic, whatever chapter it came from
    EXPECT_EQ(d->chapterList->range, courseIndex.getChapterCount());
    // The last inserted selectable control, the Cancel button, has the focus: Enter cancels.
    c.pushKey(0x1C0D);
  });
  step([](ScriptedConsole&) {
    EXPECT_EQ(openDialog(), nullptr);
    // Cancel keeps the topic; the chapter is the menu's from now on.
    EXPECT_EQ(courseIndex.getChapter(), 2);
    EXPECT_EQ(courseIndex.getTopic(), 1);
  });
  run();
}

TEST_F(LessonDialogTest, TabOrderAndTopicListFollowingTheChapterFocus) {
  courseIndex.setChapter(0);
  courseIndex.setTopic(0);
  step([](ScriptedConsole& c) { c.pushKey(0x7900); });  // Alt+2
  step([](ScriptedConsole& c) {
    TLessonDialog* d = openDialog();
    ASSERT_NE(d, nullptr);
    c.pushKey(0x0F09);  // Tab: from Cancel round to the chapter list
  });
  step([](ScriptedConsole& c) {
    TLessonDialog* d = openDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->chapterList->getState(sfFocused));
    EXPECT_EQ(d->topicList->focused, 0);
    c.pushKey(0x5000);  // Down: chapter 3
  });
  step([](ScriptedConsole&) {});  // the topic list follows on the event after the move
  step([](ScriptedConsole& c) {
    TLessonDialog* d = openDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->chapterList->focused, 2);
    EXPECT_EQ(d->shownChapter, 2);
    EXPECT_EQ(d->topicList->focused, 1);  // another chapter's topics open on the second topic
    EXPECT_EQ(d->topicList->items, d->topicData[2].items);
    c.pushKey(0x4800);  // Up: back to chapter 2, focused on its stored topic again
  });
  step([](ScriptedConsole&) {});
  step([](ScriptedConsole& c) {
    TLessonDialog* d = openDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->topicList->focused, 0);
    c.pushKey(0x0F09);  // Tab: the topic list
  });
  step([](ScriptedConsole& c) {
    TLessonDialog* d = openDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->topicList->getState(sfFocused));
    c.pushKey(0x3920);  // Space in a list selects but does not end the dialog
  });
  step([](ScriptedConsole& c) {
    EXPECT_NE(openDialog(), nullptr);
    c.pushKey(0x0F00);  // Shift+Tab back to the chapter list
  });
  step([](ScriptedConsole& c) {
    TLessonDialog* d = openDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->chapterList->getState(sfFocused));
    c.pushKey(0x011B);  // Esc cancels
  });
  step([](ScriptedConsole&) { EXPECT_EQ(openDialog(), nullptr); });
  run();
}

TEST_F(LessonDialogTest, OkStoresTheFocusedChapterAndTopicAndStartsTheLesson) {
  courseIndex.setChapter(0);
  courseIndex.setTopic(0);
  step([](ScriptedConsole& c) { c.pushKey(0x7C00); });  // Alt+5
  step([](ScriptedConsole& c) {
    ASSERT_NE(openDialog(), nullptr);
    c.pushKey(0x1800);  // Alt+O: OK
  });
  // The lesson starts on chapter 5's first topic with its lesson text: Esc stops it.
  step([](ScriptedConsole& c) {
    EXPECT_EQ(courseIndex.getChapter(), 4);
    EXPECT_EQ(courseIndex.getTopic(), 0);
    c.pushKey(0x011B);
  });
  run();
}

TEST_F(LessonDialogTest, AStoredTopicBeyondTheChosenChapterStartsItsFirstTopic) {
  // Chapter 1 has fewer topics than the largest chapter: store a topic it lacks.
  short biggest = 0;
  for (short i = 0; i < courseIndex.getChapterCount(); ++i)
    if (courseIndex.getTopicCount(i) > courseIndex.getTopicCount(biggest)) biggest = i;
  courseIndex.setChapter(biggest);
  courseIndex.setTopic(short(courseIndex.getTopicCount(biggest) - 1));
  short small = -1;
  for (short i = 0; i < 9; ++i)
    if (courseIndex.getTopicCount(i) <= courseIndex.getTopic()) small = i;
  if (small < 0) GTEST_SKIP() << "every crash-course chapter has the stored topic";
  step([small](ScriptedConsole& c) { c.pushKey(ushort(0x7800 + small * 0x100)); });
  step([](ScriptedConsole& c) {
    ASSERT_NE(openDialog(), nullptr);
    c.pushKey(0x1800);  // OK with the topic focus beyond the chapter's topics
  });
  step([small](ScriptedConsole& c) {
    EXPECT_EQ(courseIndex.getChapter(), small);
    EXPECT_TRUE(courseIndex.hasTopic(small, courseIndex.getTopic()));
    c.pushKey(0x011B);
  });
  run();
}

TEST_F(LessonDialogTest, AdvancedMenuItemsOpenChaptersTenToSixteen) {
  step([](ScriptedConsole& c) {
    c.pushKey(0x1E00);  // Alt+A
    c.pushKey(0x0231);  // 1: the first advanced topic
  });
  step([](ScriptedConsole& c) {
    TLessonDialog* d = openDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->chapterList->focused, 9);
    c.pushKey(0x011B);
  });
  run();
}

}  // namespace
