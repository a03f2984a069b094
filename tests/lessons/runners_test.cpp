// The section runners played on small books held in memory, on the headless screen with
// scripted keys: what the learner is told, what is typed and stepped, and how each wait ends.
#include <gtest/gtest.h>

#include <alloc.h>

#include <cstdarg>

#include "course/lesson_window_helpers.h"
#include "course/lesson_windows.h"
#include "course/section_runners.h"
#include "framework/editor.h"
#include "lesson_kit.h"
#include "rtl/rtl_farheap.h"
#include "scripted_console.h"
#include "tutor_app.h"
#include "tutor_state.h"

namespace {

using Lines = std::vector<std::string>;

// Each test gets its own stage. A section's run() does not return until its waits are over, so the
// steps that answer them must be queued before the call, in the order of the waits. What a step
// expects is therefore checked in the middle of run(), and what follows run() sees the final
// state.
class RunnerTest : public ::testing::Test {
 protected:
  void step(std::function<void(LessonConsole&)> f) { stage.step(std::move(f)); }
  void keys(std::initializer_list<ushort> codes) {
    // The codes are copied because an initializer list's array does not outlive the call, while
    // the step runs later. All codes of one call are pushed together; keys that belong to separate
    // waits are given by separate calls.
    std::vector<ushort> k(codes);
    step([k](LessonConsole& c) {
      for (ushort code : k) c.key(code);
    });
  }
  void typeRight(const std::string& line) {
    step([line](LessonConsole& c) {
      c.typeLine(line);
      c.key(kbEnter);
    });
  }
  // The hint lines with runs of four empty lines written as "----".
  static Lines hintsWithBreaks() {
    Lines out;
    int empties = 0;
    for (auto& l : hintHistory()) {
      if (l.empty()) {
        // Only full groups of four count: eight empty lines in a row give two breaks, while six
        // give one and the other two are dropped. Tests that must see every empty line compare
        // hintHistory itself.
        if (++empties == 4) {
          out.push_back("----");
          empties = 0;
        }
        continue;
      }
      empties = 0;
      out.push_back(l);
    }
    return out;
  }
  // These three go through the window pointers, which become null when a window is closed, so they
  // may be called only while their window is open.
  TProgramView* sourceView() { return lessonWindows.sourceWindow->interior; }
  TProgramView* flowView() { return lessonWindows.flowchartWindow->interior; }
  TVariableView* varView() { return lessonWindows.variableWindow->interior; }

  LessonStage stage;
};

const Lines kFiveLines = {"main()", "{", "int a;", "a=3;", "}"};

// An explainCount of -1 leaves the 'Explain block out, while 0 writes an empty one. Empty step
// lists leave their blocks out. The flowchart has three lines, so marks 0 to 2 fall on it. The
// last line lies outside the section and shows where the reader stopped.
Lines exampleBook(const Lines& source, int explainCount, const Lines& flowSteps,
                  const Lines& sourceSteps) {
  Lines b = {"'Source"};
  b.insert(b.end(), source.begin(), source.end());
  b.push_back("'End");
  if (explainCount >= 0) {
    b.push_back("'Explain");
    for (int i = 0; i < explainCount; ++i) b.push_back("explain " + std::to_string(i));
    b.push_back("'End");
  }
  b.insert(b.end(), {"'FlowChart", "begin", "a=3", "end", "'End"});
  if (!flowSteps.empty()) {
    b.push_back("'DFlowChartStep");
    b.insert(b.end(), flowSteps.begin(), flowSteps.end());
    b.push_back("'End");
  }
  if (!sourceSteps.empty()) {
    b.push_back("'DSourceStep");
    b.insert(b.end(), sourceSteps.begin(), sourceSteps.end());
    b.push_back("'End");
  }
  b.push_back("'End");
  b.push_back("after the section");
  return b;
}

TEST_F(RunnerTest, ExampleTypesThePairedLinesThenStepsThenWaitsForCtrlF10) {
  BookReader book(bookBytes(exampleBook(kFiveLines, 3, {"0", "1", "2"}, {"2", "3", "4"})));
  // Five source lines but three explanations: only the first three pairs are typed.
  for (int i = 0; i < 3; ++i) typeRight(kFiveLines[i]);
  for (int s = 0; s < 3; ++s) {
    step([this, s](LessonConsole& c) {
      // At each step the source window replaces the editor and marks the step's line.
      EXPECT_FALSE(lessonWindows.lessonEditorWindow->state & sfVisible);
      EXPECT_TRUE(lessonWindows.sourceWindow->state & sfVisible);
      EXPECT_EQ(sourceView()->highlighted, 2 + s);
      EXPECT_EQ(flowView()->highlighted, s);
      c.key(kbF8);
    });
  }
  keys({kbCtrlF10});
  EXPECT_EQ(TExampleSection().run("t", book), lessonGoOn);
  EXPECT_EQ(sourceView()->lineCount, 5);  // all five stand in the source window
  EXPECT_EQ(flowView()->lineCount, 3);
  const Lines want = {"----", kTypeThis, "main()", "----", kTypeThis, "{", "----", kTypeThis,
                      "int a;", "----", kPressF8, "----", kNextStep, kNextStep, kNextStep, "----",
                      kFinished, kNewLesson, "----"};
  EXPECT_EQ(hintsWithBreaks(), want);
  EXPECT_EQ(stage.console->dryEscapes, 0);
  // The book stands after the section's closing 'End.
  char line[128];
  book.readLine(line);
  EXPECT_STREQ(line, "after the section");
}

TEST_F(RunnerTest, ExampleWithoutExplanationsOrStepsGoesStraightToItsClosingTexts) {
  // Without explanations there is nothing to pair the source lines with, so none of the five has
  // to be typed.
  BookReader book(bookBytes(exampleBook(kFiveLines, -1, {}, {})));
  // Idle turns and other keys do not end the closing wait; a typed key reaches the editor.
  step([](LessonConsole&) {});
  step([](LessonConsole&) {});
  keys({'x'});
  keys({kbCtrlF10});
  EXPECT_EQ(TExampleSection().run("t", book), lessonGoOn);
  const Lines history = hintHistory();
  Lines want = {"", "", "", "", kPressF8, "", "", "", "", "", "", "", "", kFinished, kNewLesson,
                "", "", "", ""};
  // The exact lines are compared here: kPressF8 appears even though there are no steps, and eight
  // empty lines part it from the closing texts.
  EXPECT_EQ(history, want);
  EXPECT_NE(editorText(lessonWindows.lessonEditorWindow).find('x'), std::string::npos);
}

TEST_F(RunnerTest, EscWhileTypingTheSecondLineEndsTheLesson) {
  BookReader book(bookBytes(exampleBook(kFiveLines, 5, {"0"}, {"0"})));
  typeRight("main()");
  keys({kbEsc});
  EXPECT_EQ(TExampleSection().run("t", book), lessonStop);
  // The prompt for "{" is in the history because it is shown before the line is typed. After Esc
  // only empty lines follow: kPressF8, kNextStep and the closing texts are absent.
  const Lines want = {"----", kTypeThis, "main()", "----", kTypeThis, "{", "----", "----",
                      "----", "----"};
  EXPECT_EQ(hintsWithBreaks(), want);
  EXPECT_EQ(stage.console->dryEscapes, 0);  // no step wait and no closing wait followed
}

TEST_F(RunnerTest, EscAtAStepStopsEscAtTheClosingWaitOnlyEndsTheSection) {
  {
    BookReader book(bookBytes(exampleBook(kFiveLines, 0, {"0", "1"}, {"0", "1"})));
    keys({kbEsc});
    EXPECT_EQ(TExampleSection().run("t", book), lessonStop);
    // Both runs share one hint window, so only the newest text is compared. Here it is the prompt
    // of the first step, which shows that no closing text followed the Esc.
    EXPECT_EQ(hintTexts().back(), kNextStep);
  }
  {
    BookReader book(bookBytes(exampleBook(kFiveLines, 0, {}, {})));
    keys({kbEsc});
    // The same key gives another answer here: at the closing wait the section has been played in
    // full, and the lesson goes on.
    EXPECT_EQ(TExampleSection().run("t", book), lessonGoOn);
    EXPECT_EQ(hintTexts().back(), kNewLesson);
  }
  EXPECT_EQ(stage.console->dryEscapes, 0);
}

// The hint window shows its last four lines: at the closing wait of [Example] and [Program] the
// two closing texts must be among them.
TEST_F(RunnerTest, ClosingTextsStayInViewDuringTheClosingWait) {
  auto lastTwoAreTheClosingTexts = [](LessonConsole& c) {
    const Lines history = hintHistory();
    // The check also keeps size() - 2 from wrapping below zero. If it fails, it leaves only this
    // lambda, before the key is pushed, and the console's own Esc then ends the wait.
    ASSERT_GE(history.size(), 2u);
    EXPECT_EQ(history[history.size() - 2], kFinished);
    EXPECT_EQ(history.back(), kNewLesson);
    c.key(kbCtrlF10);
  };
  {
    BookReader book(bookBytes(exampleBook(kFiveLines, 0, {}, {})));
    step(lastTwoAreTheClosingTexts);
    EXPECT_EQ(TExampleSection().run("t", book), lessonGoOn);
  }
  {
    BookReader book(bookBytes(exampleBook({"main()"}, 0, {}, {})));
    step(lastTwoAreTheClosingTexts);
    // With no explanations and no steps, [Program] reaches its closing wait as directly as
    // [Example] does.
    EXPECT_EQ(TProgramSection().run("t", book), lessonGoOn);
  }
  EXPECT_EQ(stage.console->dryEscapes, 0);
}

TEST_F(RunnerTest, StepBlocksOfDifferentLengthsAndTooManyLines) {
  // The later block decides the count; the entries the shorter block lacks mark nothing.
  {
    BookReader book(bookBytes(exampleBook(kFiveLines, 0, {"0", "1"}, {"0", "1", "2"})));
    keys({kbF8, kbF8});
    step([this](LessonConsole& c) {
      EXPECT_EQ(flowView()->highlighted, -1);
      EXPECT_EQ(sourceView()->highlighted, 2);
      c.key(kbF8);
    });
    keys({kbCtrlF10});
    EXPECT_EQ(TExampleSection().run("t", book), lessonGoOn);
  }
  {
    Lines many;
    // The remainder keeps each source mark within the five source lines, 0 to 4, however many
    // entries the block has.
    for (int i = 0; i < 150; ++i) many.push_back(std::to_string(i % 5));
    BookReader book(bookBytes(exampleBook(kFiveLines, 0, many, many)));
    int f8 = 0;
    // The copies of this function in the queue share one counter by reference. Presses 1 to 100
    // are F8 and press 101 is Ctrl+F10, so the script fits only if the 150 entries are cut to 100
    // steps.
    std::function<void(LessonConsole&)> press = [&](LessonConsole& c) {
      ++f8;
      c.key(f8 <= 100 ? kbF8 : kbCtrlF10);
    };
    for (int i = 0; i < 101; ++i) step(press);
    EXPECT_EQ(TExampleSection().run("t", book), lessonGoOn);
    EXPECT_EQ(f8, 101);  // 100 steps, then the closing wait
  }
  EXPECT_EQ(stage.console->dryEscapes, 0);
}

TEST_F(RunnerTest, VtableBlockEndsAnExampleBodyEarly) {
  // The body is over at the 'End that closes 'Vtable. The 'FlowChart block behind it is never
  // read, so the flowchart stays empty and the reader stands at that block's first line.
  BookReader book(bookBytes({"'Source", "a;", "'End", "'Vtable", "a,1,0", "'End", "'FlowChart",
                             "never", "'End", "'End", "next"}));
  keys({kbCtrlF10});
  EXPECT_EQ(TExampleSection().run("t", book), lessonGoOn);
  EXPECT_EQ(sourceView()->lineCount, 1);
  EXPECT_EQ(flowView()->lineCount, 0);
  char line[128];
  book.readLine(line);
  EXPECT_STREQ(line, "'FlowChart");  // left to the player, as lines outside a section
}

TEST_F(RunnerTest, PracticeAppliesOneUpdateLinePerTypedLine) {
  BookReader book(bookBytes({"'Vtable", "a,2,0", "b,2,0", "'End", "'Source", "a=1;", "b=2;",
                             "a=a+b;", "b=0;", "'End", "'Explain", "first", "second", "'End",
                             "'Vupdate", "1,1;", "2,2;", "1,3;", "2,0;", "'End", "'End"}));
  const Lines src = {"a=1;", "b=2;", "a=a+b;", "b=0;"};
  // Row i holds the first characters of a and b once line i has been typed. An update names its
  // record counting from one: "1,1;" sets a to 1, "2,2;" sets b to 2, "1,3;" sets a to 3 and
  // "2,0;" sets b to 0.
  const char* after[4][2] = {{"1", "0"}, {"1", "2"}, {"3", "2"}, {"3", "0"}};
  typeRight(src[0]);
  for (int i = 1; i < 4; ++i) {
    step([this, i, after, src](LessonConsole& c) {
      // When line i is awaited, the update of line i - 1 must already show, hence row i - 1. Only
      // the first character is compared, so whatever follows it in the stored value does not
      // matter.
      EXPECT_EQ(std::string(varView()->records[0]->value).substr(0, 1), after[i - 1][0]);
      EXPECT_EQ(std::string(varView()->records[1]->value).substr(0, 1), after[i - 1][1]);
      c.typeLine(src[i]);
      c.key(kbEnter);
    });
  }
  keys({kbCtrlF10});
  EXPECT_EQ(TPracticeSection().run("t", book), lessonGoOn);
  EXPECT_EQ(std::string(varView()->records[0]->value).substr(0, 1), "3");
  EXPECT_EQ(std::string(varView()->records[1]->value).substr(0, 1), "0");
  // Two explanations serve four lines: unlike [Example], [Practice] has all its source lines
  // typed, and the last two simply get no explanation.
  const Lines want = {kTypeThis + "a=1;", "first", "----", kTypeThis + "b=2;", "second", "----",
                      kTypeThis + "a=a+b;", "----", kTypeThis + "b=0;", "----", "----",
                      kNewLesson, "----"};
  EXPECT_EQ(hintsWithBreaks(), want);
  EXPECT_TRUE(lessonWindows.variableWindow->state & sfVisible);
}

TEST_F(RunnerTest, PracticeEscStillAppliesThatLinesUpdate) {
  BookReader book(bookBytes({"'Vtable", "a,2,0", "'End", "'Source", "a=1;", "a=2;", "'End",
                             "'Vupdate", "1,1;", "1,2;", "'End", "'End"}));
  keys({kbEsc});
  EXPECT_EQ(TPracticeSection().run("t", book), lessonStop);
  // Esc came at the first line, so its update "1,1;" was applied and "1,2;" was not: the value is
  // 1, not 2.
  EXPECT_EQ(std::string(varView()->records[0]->value).substr(0, 1), "1");
  EXPECT_EQ(stage.console->dryEscapes, 0);
}

TEST_F(RunnerTest, PracticeHintOfALongSourceLineIsWhole) {
  // With its closing NUL this line fills a 128-byte buffer. The prompt adds 7 bytes in front, so
  // the whole hint is 134 bytes long and would be cut by a buffer of the line's size.
  const std::string longLine(127, 'x');
  BookReader book(bookBytes({"'Source", longLine, "'End", "'Vupdate", "0;", "'End", "'End"}));
  typeRight(longLine);
  keys({kbCtrlF10});
  EXPECT_EQ(TPracticeSection().run("t", book), lessonGoOn);
  EXPECT_EQ(hintTexts().front(), kTypeThis + longLine);
}

TEST_F(RunnerTest, ProgramTakesAnyLineAndStepsWithBreaks) {
  BookReader book(bookBytes(exampleBook({"main()", "{}"}, 2, {"0", "1"}, {"0", "1"})));
  // Neither entry matches the source: the first is other text, the second an empty line. The two
  // explanations fix how many lines are taken, not what they say.
  typeRight("my own line");
  keys({kbEnter});
  keys({kbF8});
  keys({kbF8});
  keys({kbCtrlF10});
  EXPECT_EQ(TProgramSection().run("t", book), lessonGoOn);
  const Lines want = {"explain 0", "----", "explain 1", "----", kSaveCompileRun, kNextStep,
                      "----", kNextStep, "----", kFinished, kNewLesson, "----"};
  EXPECT_EQ(hintsWithBreaks(), want);
  // A line break goes in before each line, not after it: one before "my own line" and one before
  // the empty second line. The Enter that ends a line leaves no break of its own.
  EXPECT_EQ(editorText(lessonWindows.lessonEditorWindow), "\r\nmy own line\r\n");
}

// A [Program] asks for F2, F9 and Ctrl+F9 before its steps: during the first step the editor is
// still in front (so there is something to save and compile); the source window comes at the next.
TEST_F(RunnerTest, ProgramKeepsTheEditorInFrontForItsFirstStep) {
  BookReader book(bookBytes(exampleBook({"main()", "{}"}, 2, {"0", "1"}, {"0", "1"})));
  typeRight("main()");
  typeRight("{}");
  step([](LessonConsole& c) {
    EXPECT_TRUE(lessonWindows.lessonEditorWindow->state & sfVisible);
    EXPECT_FALSE(lessonWindows.sourceWindow->state & sfVisible);
    // The first mark is already set while the source window is still hidden; only the exchange of
    // the two windows is put off to the second step.
    EXPECT_EQ(lessonWindows.sourceWindow->interior->highlighted, 0);
    c.key(kbF8);
  });
  step([](LessonConsole& c) {
    EXPECT_FALSE(lessonWindows.lessonEditorWindow->state & sfVisible);
    EXPECT_TRUE(lessonWindows.sourceWindow->state & sfVisible);
    EXPECT_EQ(lessonWindows.sourceWindow->interior->highlighted, 1);
    c.key(kbF8);
  });
  keys({kbCtrlF10});
  EXPECT_EQ(TProgramSection().run("t", book), lessonGoOn);
}

// The editor dialog routine, counting the Save-as requests and cancelling them.
int saveAsAsked = 0;
// The signature must be that of TEditorDialog, with its variable arguments. Every request is
// answered with cmCancel at once, so no dialog opens to take keys from the script and no file is
// written.
ushort countingDialog(int dialog, ...) {
  if (dialog == edSaveAs) ++saveAsAsked;
  return cmCancel;
}

TEST_F(RunnerTest, ExploreOpensSaveAsAlsoAfterEsc) {
  TEditorDialog saved = TEditor::editorDialog;
  // The routine is a static member shared by all editors, so it outlives this test's stage and has
  // to be put back at the end. The checks in between are EXPECTs, which do not return early.
  TEditor::editorDialog = countingDialog;
  saveAsAsked = 0;
  {
    BookReader book(bookBytes({"'Source", "int x;", "\tx=1;", "'End", "'Explain", "one", "'End",
                               "'End"}));
    typeRight("int x;");
    // The source line begins with a TAB, yet the learner types it without one: leading blanks are
    // not asked for.
    typeRight("x=1;");
    keys({kbCtrlF10});
    EXPECT_EQ(TExploreSection().run("t", book), lessonGoOn);
    EXPECT_EQ(saveAsAsked, 1);
    // The inner parentheses keep the comma of TPoint{75, 15} from splitting the macro's arguments.
    EXPECT_EQ(lessonWindows.lessonEditorWindow->size, (TPoint{75, 15}));
    // The hint window shows the TAB as eight blanks.
    const Lines want = {kTypeThis + "int x;", "one", "----", kTypeThis + "        x=1;", "----",
                        kFinished, kCompileRun, kNewLesson, "----"};
    EXPECT_EQ(hintsWithBreaks(), want);
  }
  {
    BookReader book(bookBytes({"'Source", "int x;", "'End", "'End"}));
    keys({kbEsc});
    EXPECT_EQ(TExploreSection().run("t", book), lessonStop);
    // The counter runs on over both parts: one request from the finished section and one from the
    // section left with Esc.
    EXPECT_EQ(saveAsAsked, 2);
  }
  TEditor::editorDialog = saved;
  EXPECT_EQ(stage.console->dryEscapes, 0);
}

TEST_F(RunnerTest, FailedBookAnswersZeroWithoutTouchingTheWindows) {
  BookReader book;  // never opened: failed
  // This line shows whether a section touches its windows before it looks at the reader: clearing
  // them would give a count of 0, playing into them a count above 1.
  lessonWindows.flowchartWindow->interior->addLine("kept");
  EXPECT_EQ(TExampleSection().run("t", book), 0);
  EXPECT_EQ(TPracticeSection().run("t", book), 0);
  EXPECT_EQ(TProgramSection().run("t", book), 0);
  EXPECT_EQ(TExploreSection().run("t", book), 0);
  EXPECT_EQ(flowView()->lineCount, 1);
  EXPECT_TRUE(hintHistory().empty());
}

TEST_F(RunnerTest, BookEndingInsideABodyPlaysWhatItHolds) {
  // Both the 'End of 'Explain and that of the section are missing. The two explanations read
  // before the end of the book still count, so both source lines are typed.
  BookReader book(bookBytes({"'Source", "a;", "b;", "'End", "'Explain", "1", "2"}));
  typeRight("a;");
  typeRight("b;");
  keys({kbCtrlF10});
  EXPECT_EQ(TExampleSection().run("t", book), lessonGoOn);
  EXPECT_TRUE(book.failed());  // the player's next step ends the lesson
  EXPECT_EQ(stage.console->dryEscapes, 0);
}

TEST_F(RunnerTest, LessonTextPagedToItsEndOrStopped) {
  {
    BookReader book(bookBytes({"Hello lesson", "'End", "next"}));
    step([](LessonConsole& c) {
      EXPECT_TRUE(screenHas("Hello lesson"));
      // The hint window is out of sight while a lesson text is on the screen.
      EXPECT_FALSE(lessonWindows.hintWindow->state & sfVisible);
      c.key(kbEnter);
    });
    EXPECT_EQ(TLessonSection().run("t", book), 0);
    char line[128];
    book.readLine(line);
    EXPECT_STREQ(line, "d");  // what follows 'En on its line
    EXPECT_FALSE(screenHas("Hello lesson"));  // the application was redrawn
  }
  {
    BookReader book(bookBytes({"Page", "'End"}));
    keys({kbEsc});
    EXPECT_EQ(TLessonSection().run("t", book), lessonStop);
  }
  {
    // Here the end of the book takes the place of the end mark: the text is still shown and waits
    // for a key, and the answer is the same 0 as after a complete text.
    BookReader book(bookBytes({"no end mark"}));
    keys({kbEnter});
    EXPECT_EQ(TLessonSection().run("t", book), 0);
    EXPECT_TRUE(book.failed());
  }
  {
    BookReader book(bookBytes({"Page", "'End"}));
    // From here the heap check reports a corrupt heap. Enter would normally end the text with 0,
    // so lessonStop can come only from that report.
    rtl_farheap_pretend(_HEAPCORRUPT);
    keys({kbEnter});
    EXPECT_EQ(TLessonSection().run("t", book), lessonStop);
    // The pretended state does not belong to the stage, so it must be taken back before the next
    // test.
    rtl_farheap_pretend(0);
  }
  EXPECT_EQ(stage.console->dryEscapes, 0);
}

// Closing a lesson window while a section plays: the closed window is skipped, and a lesson
// whose editor is gone stops at its typed line.
void closeWindow(TWindow* w) {
  // The command carries no window pointer and so goes to the active window, which is why the
  // window is selected first. putEvent only stores the event: the window closes after the step has
  // returned, and as there is room for one event, each closing needs a step of its own.
  w->select();
  TEvent e;
  e.what = evCommand;
  e.message.command = cmClose;
  e.message.infoPtr = nullptr;
  theApp->putEvent(e);
}

TEST_F(RunnerTest, LearnerClosesLessonWindowsMidSection) {
  {
    BookReader book(bookBytes(exampleBook(kFiveLines, 2, {"0", "1"}, {"0", "1"})));
    step([](LessonConsole&) { closeWindow(lessonWindows.flowchartWindow); });
    step([](LessonConsole&) { closeWindow(lessonWindows.hintWindow); });
    // With the hint window gone the editor has to be selected again, or the typed lines would not
    // reach it.
    step([](LessonConsole&) { lessonWindows.lessonEditorWindow->select(); });
    typeRight("main()");
    typeRight("{");
    keys({kbF8});
    // This runs during the second step's wait, when the source window is in front; the next F8
    // then has to end a step whose windows are all closed but the editor and the variables.
    step([](LessonConsole&) { closeWindow(lessonWindows.sourceWindow); });
    keys({kbF8});
    keys({kbCtrlF10});
    EXPECT_EQ(TExampleSection().run("t", book), lessonGoOn);
    EXPECT_EQ(lessonWindows.flowchartWindow, nullptr);
    EXPECT_EQ(lessonWindows.hintWindow, nullptr);
    EXPECT_EQ(lessonWindows.sourceWindow, nullptr);
  }
  {
    BookReader book(bookBytes({"'Vtable", "a,1,0", "'End", "'Source", "a=1;", "a=2;", "'End",
                               "'Vupdate", "1,1;", "1,2;", "'End", "'End"}));
    step([](LessonConsole&) {
      // The first part left typed text in the editor. Unless it counts as unmodified, closing
      // would first ask about saving and wait for a key.
      lessonWindows.lessonEditorWindow->editor->modified = False;
      closeWindow(lessonWindows.lessonEditorWindow);
    });
    // No key is queued for this wait; with dryEscapes still 0 at the end, the section must have
    // stopped by itself when the editor went away.
    EXPECT_EQ(TPracticeSection().run("t", book), lessonStop);
    EXPECT_EQ(lessonWindows.lessonEditorWindow, nullptr);
  }
  EXPECT_EQ(stage.console->dryEscapes, 0);
}

TEST_F(RunnerTest, TypedLinesGoToTheLessonEditorWhicheverWindowWasSelected) {
  // The learner went to the hint window (F6) before the section began.
  lessonWindows.hintWindow->select();
  BookReader book(bookBytes(exampleBook({"int a;"}, 1, {}, {})));
  step([](LessonConsole& c) {
    EXPECT_TRUE(lessonWindows.lessonEditorWindow->state & sfSelected);
    c.typeLine("int a;");
    c.key(kbEnter);
  });
  keys({kbCtrlF10});
  EXPECT_EQ(TExampleSection().run("t", book), lessonGoOn);
  // The text proves where the keys went: had the hint window stayed selected, the editor would not
  // hold the line.
  EXPECT_EQ(editorText(lessonWindows.lessonEditorWindow), "\r\nint a;");
  EXPECT_EQ(stage.console->dryEscapes, 0);
}

}  // namespace
