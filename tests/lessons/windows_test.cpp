// The lesson windows on the headless screen: what the program, memory and hint views draw, and
// the layouts and step marks of the window helpers.
#include <gtest/gtest.h>

#include <cstring>

#include "course/lesson_window_helpers.h"
#include "course/lesson_windows.h"
#include "framework/editor.h"
#include "lesson_kit.h"
#include "scripted_console.h"

namespace {

// Text attributes the views are expected to draw with, background in the high four bits and text
// colour in the low four. The tests compare them with what is on the screen, so a palette change
// in the views has to be matched here.
constexpr unsigned char kNormal = 0x1E, kMark = 0xCF;

// Builds a new LessonStage for each test, since gtest makes a new fixture object every time.
// Positions passed to its helpers are relative to the view, so no test depends on where a window
// stands.
class LessonWindowsTest : public ::testing::Test {
 protected:
  LessonStage stage;
  TProgramWindow* flow() { return lessonWindows.flowchartWindow; }
  // Screen position of the flowchart view's cell (x, y).
  TPoint at(TView* v, int x, int y) { return v->makeGlobal(TPoint{short(x), short(y)}); }
  unsigned char attrIn(TView* v, int x, int y) {
    TPoint p = at(v, x, y);
    return screenAttr(p.x, p.y);
  }
  // Cuts the row down to the view's own columns, which keeps window frames and neighbouring
  // windows out of the comparison.
  std::string rowIn(TView* v, int y) {
    TPoint p = at(v, 0, y);
    return screenRow(p.y).substr(p.x, v->size.x);
  }
};

TEST_F(LessonWindowsTest, ProgramViewDrawsBlankRowsThenMarksItsFirstLine) {
  TProgramView* v = flow()->interior;
  for (int y = 0; y < v->size.y; ++y) {
    EXPECT_EQ(rowIn(v, y), std::string(v->size.x, ' '));
    EXPECT_EQ(attrIn(v, v->size.x - 1, y), kNormal);
  }
  addFlowLine("start");
  EXPECT_EQ(rowIn(v, 0).substr(0, 5), "start");
  EXPECT_EQ(attrIn(v, 0, 0), kMark);   // highlighted starts at 0
  EXPECT_EQ(attrIn(v, 4, 0), kMark);
  EXPECT_EQ(attrIn(v, 5, 0), kNormal);  // only the text's own cells
  addFlowLine("\tnext");
  // A TAB takes four columns in this view, so "next" starts at column 4, where the mark is looked
  // for below.
  EXPECT_EQ(rowIn(v, 1).substr(0, 8), "    next");
  EXPECT_EQ(attrIn(v, 4, 1), kNormal);
  markFlowStep(1);
  EXPECT_EQ(attrIn(v, 0, 0), kNormal);
  EXPECT_EQ(attrIn(v, 4, 1), kMark);
  // Only rows 0 and 1 exist, so -1 and 50 match no line and the earlier mark has to disappear.
  for (short none : {short(-1), short(50)}) {
    markFlowStep(none);
    EXPECT_EQ(attrIn(v, 0, 0), kNormal);
    EXPECT_EQ(attrIn(v, 4, 1), kNormal);
  }
}

TEST_F(LessonWindowsTest, ProgramViewScrollsSidewaysAndClears) {
  TProgramView* v = flow()->interior;
  v->addLine("0123456789");
  v->addLine("0123456789abc");
  // Ten columns scroll the ten-character line away completely and leave "abc" of the
  // thirteen-character one. Setting delta directly is followed by drawView() so that the screen
  // shows it.
  v->delta.x = 10;
  v->drawView();
  EXPECT_EQ(rowIn(v, 0), std::string(v->size.x, ' '));
  EXPECT_EQ(rowIn(v, 1).substr(0, 4), "abc ");
  v->delta.x = 0;
  v->clear();
  v->drawView();
  EXPECT_EQ(rowIn(v, 0), std::string(v->size.x, ' '));
  v->addLine("again");
  EXPECT_EQ(v->lineCount, 1);
  EXPECT_STREQ(v->lines[0], "again");
}

TEST_F(LessonWindowsTest, ProgramViewKeepsAHundredLinesAndCutsLongOnes) {
  TProgramView* v = flow()->interior;
  // The first hundred lines stay and the last thirty are dropped: index 99 still holds "99", so
  // nothing moved up.
  for (int i = 0; i < 130; ++i) addFlowLine(std::to_string(i).c_str());
  EXPECT_EQ(v->lineCount, 100);
  EXPECT_STREQ(v->lines[99], "99");
  v->clear();
  std::string tabs(100, '\t');  // 400 columns formatted
  addFlowLine(tabs.c_str());
  EXPECT_EQ(std::strlen(v->lines[0]), 255u);
}

TEST_F(LessonWindowsTest, MemoryTableRowsValuesAndLimits) {
  TVariableWindow* w = lessonWindows.variableWindow;
  TVariableView* v = w->interior;
  w->show();
  // The fields are name, number of memory cells and value; blanks before the name are dropped.
  addVariableFromScript("  sum,2,0");
  addVariableFromScript("i,1,3");
  const std::string cell = "\xa1\xf6";
  // Ten blanks pad the name to 13 columns and two cells of two bytes each follow, so the value
  // starts at column 17. Row 1 has one cell, yet its value starts there too.
  EXPECT_EQ(rowIn(v, 0).substr(0, 34), "sum          " + cell + cell + "0" + std::string(16, ' '));
  EXPECT_EQ(attrIn(v, 0, 0), kNormal);
  // Pairs of row and value, in any order. Rows count from 1 here, so "2,9" changes screen row 1,
  // whereas setValue() counts from 0.
  updateVariablesFromScript("2,9;1,12;");
  EXPECT_EQ(rowIn(v, 0).substr(17, 3), "12 ");
  EXPECT_EQ(rowIn(v, 1).substr(17, 2), "9 ");
  // Out-of-range rows change nothing; scrolling sideways does not move the text.
  v->setValue(2, "x");
  v->setValue(-1, "x");
  EXPECT_EQ(v->recordCount, 2);
  v->delta.x = 5;
  v->drawView();
  EXPECT_EQ(rowIn(v, 0).substr(0, 3), "sum");
  // The two rows already there count towards the limit of 20, so only 18 of these are taken.
  for (int i = 0; i < 30; ++i) addVariableFromScript("k,1,1");
  EXPECT_EQ(v->recordCount, 20);
}

TEST_F(LessonWindowsTest, HintLinesExpandTabsToEightBlanks) {
  // A TAB adds eight blanks wherever it stands; moving to the next multiple of eight would give
  // seven after "a".
  showHint("a\tb");
  showHint("");
  showHint("\t\xc7\xeb\xca\xe4\xc8\xeb");  // →请输入
  auto lines = hintHistory();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "a        b");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "        \xc7\xeb\xca\xe4\xc8\xeb");
  EXPECT_TRUE(screenHas("        \xc7\xeb\xca\xe4\xc8\xeb"));
}

// The expectations below fill these fields by position, and all are bool, so a changed order would
// still compile but check the wrong windows.
struct Visible {
  bool editor, flow, source, vars, hint;
};

Visible visible() {
  // A closed window leaves a null pointer and counts as hidden.
  auto vis = [](TView* w) { return w && (w->state & sfVisible); };
  return {vis(lessonWindows.lessonEditorWindow), vis(lessonWindows.flowchartWindow),
          vis(lessonWindows.sourceWindow), vis(lessonWindows.variableWindow),
          vis(lessonWindows.hintWindow)};
}

void expectVisible(Visible want, const char* after) {
  Visible got = visible();
  EXPECT_EQ(got.editor, want.editor) << after;
  EXPECT_EQ(got.flow, want.flow) << after;
  EXPECT_EQ(got.source, want.source) << after;
  EXPECT_EQ(got.vars, want.vars) << after;
  EXPECT_EQ(got.hint, want.hint) << after;
}

// The steps build on each other: each layout starts from the windows and contents the previous one
// left, so their order matters.
TEST_F(LessonWindowsTest, LayoutsShowHideResizeAndEmpty) {
  TEditWindow* ed = lessonWindows.lessonEditorWindow;
  auto fill = [&] {
    ed->editor->insertText("abc\r\ndef", 8, False);
    addFlowLine("f");
    addSourceLine("s");
    addVariableFromScript("v,1,1");
  };
  fill();
  hideLessonWindows();
  expectVisible({false, false, false, false, false}, "hideLessonWindows");

  prepareExampleWindows();
  expectVisible({true, true, false, false, true}, "prepareExampleWindows");
  EXPECT_EQ(ed->size, (TPoint{35, 15}));
  EXPECT_EQ(ed->origin, (TPoint{0, 0}));
  EXPECT_EQ(ed->editor->bufLen, 0u);
  EXPECT_EQ(lessonWindows.flowchartWindow->interior->lineCount, 0);
  EXPECT_EQ(lessonWindows.sourceWindow->interior->lineCount, 0);
  EXPECT_EQ(lessonWindows.variableWindow->interior->recordCount, 1);  // only [Practice] empties it

  // The source window was just emptied, yet marking a step still brings it up in place of the
  // editor.
  markSourceStep(0);
  expectVisible({false, true, true, false, true}, "markSourceStep");

  fill();
  preparePracticeWindows();
  expectVisible({true, false, false, true, true}, "preparePracticeWindows");
  EXPECT_EQ(ed->editor->bufLen, 0u);
  EXPECT_EQ(lessonWindows.variableWindow->interior->recordCount, 0);

  fill();
  prepareExploreWindows();
  expectVisible({true, false, false, false, true}, "prepareExploreWindows");
  EXPECT_EQ(ed->size, (TPoint{75, 15}));
  EXPECT_EQ(ed->editor->bufLen, 0u);
  // One line from each of the two fills since prepareExampleWindows(), so the practice layout did
  // not empty it either.
  EXPECT_EQ(lessonWindows.flowchartWindow->interior->lineCount, 2);  // not emptied here

  // Shown first so that the update can be seen to hide it again. Row 0 names no variable, but the
  // memory window still appears.
  lessonWindows.flowchartWindow->show();
  updateVariablesFromScript("0,5;");
  expectVisible({true, false, false, true, true}, "updateVariablesFromScript");
}

// Closing a window sets its pointer in lessonWindows to null, and the helpers called afterwards
// must cope with that. Most of these calls have no expectation of their own; getting through them
// is the check.
TEST_F(LessonWindowsTest, ClosedWindowsAreSkippedAndForgotten) {
  lessonWindows.flowchartWindow->close();
  lessonWindows.hintWindow->close();
  EXPECT_EQ(lessonWindows.flowchartWindow, nullptr);
  EXPECT_EQ(lessonWindows.hintWindow, nullptr);
  addFlowLine("x");
  markFlowStep(0);
  showHint("x");
  prepareExampleWindows();
  hideLessonWindows();
  updateVariablesFromScript("1,2;");
  closeLessonWindows();
  EXPECT_EQ(lessonWindows.sourceWindow, nullptr);
  EXPECT_EQ(lessonWindows.variableWindow, nullptr);
  // The untitled editor holds no changes, so it closed without a question.
  EXPECT_EQ(lessonWindows.lessonEditorWindow, nullptr);
}

TEST_F(LessonWindowsTest, EveryLayoutLeavesANewUntitledText) {
  // A program saved under a name in one section must not be written over from the next: the
  // emptied editor has no name and no changes, so F2, Save as and the closing question all ask
  // for a name of their own.
  TEditWindow* ed = lessonWindows.lessonEditorWindow;
  for (void (*layout)() : {prepareExampleWindows, preparePracticeWindows, prepareExploreWindows}) {
    ed->editor->insertText("int kept;", 9, False);
    std::strcpy(ed->editor->fileName, "/tmp/kept.c");
    message(ed, evBroadcast, cmUpdateTitle, nullptr);
    ASSERT_TRUE(ed->editor->modified);
    layout();
    EXPECT_EQ(ed->editor->bufLen, 0u);
    EXPECT_STREQ(ed->editor->fileName, "");
    EXPECT_FALSE(ed->editor->modified);
    EXPECT_STREQ(ed->getTitle(0), TEditWindow::untitled);
    EXPECT_TRUE(screenHas(TEditWindow::untitled));
    EXPECT_FALSE(screenHas("kept.c"));
  }
}

TEST_F(LessonWindowsTest, ALayoutThatKeepsAViewShowingDrawsItEmptied) {
  // The flowchart window stays in view from one [Example] to the next, the memory table from
  // one [Practice] to the next: emptied, they must not go on showing the old lines.
  prepareExampleWindows();
  addFlowLine("OLD-FLOW");
  ASSERT_TRUE(screenHas("OLD-FLOW"));
  prepareExampleWindows();
  EXPECT_FALSE(screenHas("OLD-FLOW"));

  preparePracticeWindows();
  addVariableFromScript("oldvar,1,1");
  ASSERT_TRUE(screenHas("oldvar"));
  preparePracticeWindows();
  EXPECT_FALSE(screenHas("oldvar"));
}

TEST_F(LessonWindowsTest, TheEditorsClosingQuestionShowsTheEditor) {
  // A step put the source window in the editor's place; the lesson ends with changes.
  TEditWindow* ed = lessonWindows.lessonEditorWindow;
  ed->editor->insertText("int typed;", 10, False);
  markSourceStep(0);
  ASSERT_FALSE(ed->state & sfVisible);
  bool shownAtTheQuestion = false;
  stage.step([&](LessonConsole& c) {
    shownAtTheQuestion = (ed->state & sfVisible) && screenHas("int typed;") &&
                         screenHas("\xb1\xa3\xb4\xe6\xd0\xc2\xce\xc4\xbc\xfe\xc2\xf0?");  // 保存新文件吗?
    c.key(kbEsc);  // Cancel: the editor stays as an ordinary window
  });
  closeLessonWindows();
  EXPECT_TRUE(shownAtTheQuestion);
  ASSERT_EQ(lessonWindows.lessonEditorWindow, ed);
  EXPECT_TRUE(ed->state & sfVisible);
  ed->editor->modified = False;
}

}  // namespace
