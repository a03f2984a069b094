// The lesson selection dialog inside the running application: where it opens, its focus and Tab
// order, the topic list following the chapter focus, and what OK and Cancel leave in the index.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "course/course_index.h"
#include "course/lesson_dialog.h"
#include "app_script_test.h"
#include "index_bytes.h"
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
    c.pushKey(0x5000);  // Down: chapter 3; the topic list follows at once, with no later event
  });
  step([](ScriptedConsole& c) {
    TLessonDialog* d = openDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->chapterList->focused, 2);
    EXPECT_EQ(d->shownChapter, 2);
    EXPECT_EQ(d->topicList->focused, 1);  // another chapter's topics open on the second topic
    EXPECT_EQ(d->topicList->items, d->topicData[2].items);
    c.pushKey(0x4800);  // Up: back to chapter 2, focused on its stored topic again
  });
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

// A small index of three chapters: 3 topics, 1 topic, none; books that do not exist, so a
// lesson started on it ends at once.
class LessonDialogClampTest : public AppScriptTest {
 protected:
  void load(int chapter, int topic) {
    std::string bytes = header(3) + chapterBytes("00A", "\\none\\a", 3) + topicBytes("00a0", 0) +
                        topicBytes("01a1", 0) + topicBytes("02a2", 0) + chapterBytes("01B", "\\none\\b", 1) +
                        topicBytes("00b0", 0) + chapterBytes("02C", "\\none\\c", 0) + le16(chapter) +
                        le16(topic);
    std::istringstream in(bytes);
    ASSERT_EQ(courseIndex.load(in), 1);
  }
  void SetUp() override {
    AppScriptTest::SetUp();
    soundOn = 0;
  }
  void TearDown() override {
    AppScriptTest::TearDown();
    courseIndex = TCourseIndex();
  }
};

TEST_F(LessonDialogClampTest, SelectionsStayWithinTheLists) {
  // The menu's chapter (Alt+1 .. Alt+4; chapter 4 is not in the index), the stored pair, and
  // the focuses that the dialog opens with.
  struct Case {
    ushort menuKey;
    int storedChapter, storedTopic;
    short chapterFocus, topicFocus;
  } cases[] = {
      {0x7800, 0, 7, 0, 0},    // a topic beyond chapter 1's three: its first
      {0x7900, 0, 2, 1, 0},    // chapter 2 has one topic
      {0x7A00, 0, 1, 2, 0},    // chapter 3 has none
      {0x7B00, -5, 1, 0, 1},   // no chapter 4, and -5 is no list item: the first
      {0x7B00, 40, 2, 0, 2},   // nor is 40
      {0x7B00, 1, -3, 1, 0},   // a negative topic
  };
  for (const Case& c : cases) {
    load(c.storedChapter, c.storedTopic);
    step([&c](ScriptedConsole& k) { k.pushKey(c.menuKey); });
    step([&c](ScriptedConsole& k) {
      TLessonDialog* d = openDialog();
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->chapterList->focused, c.chapterFocus) << c.storedChapter << "," << c.storedTopic;
      EXPECT_EQ(d->topicList->focused, c.topicFocus) << c.storedChapter << "," << c.storedTopic;
      EXPECT_EQ(d->topicList->items, d->topicData[c.chapterFocus].items);
      k.pushKey(0x011B);
    });
    step([](ScriptedConsole& k) { k.pushKey(0x2D00); });  // Alt+X
    run();
    courseIndex = TCourseIndex();
  }
}

TEST_F(LessonDialogClampTest, OkStartsTheTopicThatTheListShows) {
  // Stored topic 7: chapter 1 shows its first topic; the learner moves to the second, and OK
  // starts that one.
  load(0, 7);
  step([](ScriptedConsole& k) { k.pushKey(0x7800); });
  step([](ScriptedConsole& k) {
    TLessonDialog* d = openDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->topicList->focused, 0);
    k.pushKey(0x0F09);  // Tab, Tab: the topic list
    k.pushKey(0x0F09);
    k.pushKey(0x5000);  // Down
    k.pushKey(0x1800);  // Alt+O
  });
  step([](ScriptedConsole& k) {
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_EQ(courseIndex.getChapter(), 0);
    EXPECT_EQ(courseIndex.getTopic(), 1);
    k.pushKey(0x2D00);
  });
  run();
}

TEST_F(LessonDialogClampTest, OneTopicChapterChosenByMovingTheChapterFocus) {
  // The chapter focus moves to a one-topic chapter and OK follows at once: its only topic.
  load(0, 2);
  step([](ScriptedConsole& k) { k.pushKey(0x7800); });
  step([](ScriptedConsole& k) {
    ASSERT_NE(openDialog(), nullptr);
    k.pushKey(0x0F09);  // Tab: the chapter list
    k.pushKey(0x5000);  // Down: chapter 2
    k.pushKey(0x1800);  // Alt+O
  });
  step([](ScriptedConsole& k) {
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_EQ(courseIndex.getChapter(), 1);
    EXPECT_EQ(courseIndex.getTopic(), 0);
    k.pushKey(0x2D00);
  });
  run();
}

TEST_F(LessonDialogClampTest, OkOnAnEmptyIndexSaysWhyNothingStarts) {
  step([](ScriptedConsole& k) { k.pushKey(0x7800); });
  step([](ScriptedConsole& k) {
    ASSERT_NE(openDialog(), nullptr);
    k.pushKey(0x1800);  // Alt+O
  });
  step([](ScriptedConsole& k) {
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_TRUE(screenHas("\xbf\xce\xb3\xcc\xcb\xf7\xd2\xfd"));  // 课程索引
    k.pushKey(0x1C0D);
  });
  step([](ScriptedConsole& k) {
    EXPECT_FALSE(screenHas("\xbf\xce\xb3\xcc\xcb\xf7\xd2\xfd"));
    k.pushKey(0x2D00);
  });
  run();
}

}  // namespace
