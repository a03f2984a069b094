#include "course/section_runners.h"

#include <alloc.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "course/lesson_line.h"
#include "course/lesson_window_helpers.h"
#include "course/script_format.h"
#include "course/text_pager.h"
#include "course/typed_line_check.h"
#include "framework/collections.h"
#include "tutor_app.h"
#include "tutor_state.h"

namespace {

// What the runners tell the learner.
const char* const kTypeThis = "\xc7\xeb\xca\xe4\xc8\xeb:";  // 请输入:
const char* const kPressF8 =
    "\xcf\xd6\xd4\xda\xc7\xeb\xb0\xb4" "F8\xb1\xe0\xd2\xeb\xd4\xcb\xd0\xd0!";  // 现在请按F8编译运行!
const char* const kNextStep = "\xb0\xb4" "F8\xd4\xd9\xd6\xb4\xd0\xd0\xd2\xbb\xb2\xbd!";  // 按F8再执行一步!
const char* const kFinished =
    "\xd6\xb4\xd0\xd0\xbd\xe1\xca\xf8,\xc7\xeb\xd4\xd9\xbf\xb4\xd2\xbb\xbf\xb4\xb3\xcc\xd0\xf2"
    "\xba\xcd\xc1\xf7\xb3\xcc\xcd\xbc!";  // 执行结束,请再看一看程序和流程图!
const char* const kNewLesson =
    "\xb0\xb4" "Ctrl-F10\xbf\xaa\xca\xbc\xd0\xc2\xbf\xce\xb3\xcc!";  // 按Ctrl-F10开始新课程!
const char* const kSaveCompileRun =
    "\xcf\xd6\xd4\xda\xc7\xeb\xb0\xb4" "F2\xb4\xe6\xc5\xcc\xba\xf3,F9\xb1\xe0\xd2\xeb,Ctrl-F9"
    "\xd4\xcb\xd0\xd0!";  // 现在请按F2存盘后,F9编译,Ctrl-F9运行!
const char* const kCompileRun =
    "\xb0\xb4" "F9\xb1\xe0\xd2\xeb!\xb0\xb4" "Ctrl+F9\xd4\xcb\xd0\xd0!";  // 按F9编译!按Ctrl+F9运行!

// The hint window shows four lines: four empty ones push what stood there out of view.
void fourEmptyLines() {
  for (int i = 0; i < 4; ++i) showHint("");
}

// Book lines of one kind, kept in file order for the run and released with it.
class LineList {
 public:
  LineList() : list_(new TStringCollection(100, 40)) {}
  ~LineList() { TObject::destroy(list_); }
  LineList(const LineList&) = delete;
  LineList& operator=(const LineList&) = delete;

  // Lines beyond the largest collection are read and dropped.
  void append(const char* line) {
    if (list_->getCount() < maxCollectionSize) list_->atInsert(list_->getCount(), newStr(line));
  }
  int count() const { return list_->getCount(); }
  const char* at(int i) const { return static_cast<const char*>(list_->items[i]); }

 private:
  TStringCollection* list_;
};

// The step numbers of [Example] and [Program]: entry i of the flowchart block, entry 100 + i of
// the source block. Every entry starts at -1, which marks no line: a step beyond the end of the
// shorter block leaves that view unmarked. Lines beyond the 100th of a block are dropped.
struct StepTable {
  static constexpr short blockSize = 100;
  short entry[2 * blockSize];
  short count = 0;
  StepTable() { std::fill(std::begin(entry), std::end(entry), short(-1)); }
  void begin() { count = 0; }
  void take(short base, const char* line) {
    if (count >= blockSize) return;
    entry[base + count] = readStepNumber(line);
    ++count;
  }
};

// Reads a section body: each keyword line that read() accepts opens its block, whose data lines go
// to take() up to the block's 'End line; an 'End line at body level ends the body; every other
// line is passed over. A body that the book ends inside ends there.
template <class Opens, class Take>
void readBody(BookReader& book, Opens opens, Take take) {
  while (book.readLine(lessonLine)) {
    const ScriptKeyword keyword = classifyScriptLine(lessonLine);
    if (keyword == skEnd) return;
    if (!opens(keyword)) continue;
    while (book.readLine(lessonLine) && classifyScriptLine(lessonLine) != skEnd) take(keyword, lessonLine);
  }
}

// "请输入:" and the line, as one hint; wide enough for any book line.
void showTypeThis(const char* line) {
  char hint[16 + lessonLineSize];
  std::snprintf(hint, sizeof hint, "%s%s", kTypeThis, line);
  showHint(hint);
}

bool stopped(ushort key) { return key == kbEsc; }

// Set the key code to 0, fetch, act on the two keys, hand every other event on.
short awaitKeys(ushort goOn, ushort stop, short stopResult) {
  TEvent event;
  for (;;) {
    event.keyDown.keyCode = 0;
    theApp->getEvent(event);
    if (event.keyDown.keyCode == goOn) return lessonGoOn;
    if (event.keyDown.keyCode == stop) return stopResult;
    theApp->handleEvent(event);
  }
}

// The body of an [Example] or [Program] section: its source fills the source window, its
// flowchart the flowchart window, its explanations and step numbers are kept.
void readWorkedExample(BookReader& book, LineList& source, LineList& explain, StepTable& steps) {
  readBody(
      book,
      [&](ScriptKeyword k) {
        if (k == skDFlowChartStep || k == skDSourceStep) steps.begin();
        return k == skSource || k == skFlowChart || k == skExplain || k == skDFlowChartStep ||
               k == skDSourceStep;
      },
      [&](ScriptKeyword k, const char* line) {
        switch (k) {
          case skSource: source.append(line); addSourceLine(line); break;
          case skFlowChart: addFlowLine(line); break;
          case skExplain: explain.append(line); break;
          case skDFlowChartStep: steps.take(0, line); break;
          case skDSourceStep: steps.take(StepTable::blockSize, line); break;
          default: break;
        }
      });
}

// The F8 steps of an [Example] or [Program]: each marks its flowchart and source lines and
// waits for F8; Esc stops the lesson. A [Program] clears the hint window after every step, and
// its first step waits while the learner saves, compiles and runs what was typed, as the hint
// before it asks: the editor stays in front for that step (the source window comes at the next),
// so F2 has an editor to save and F9 a program to compile.
short playSteps(const StepTable& steps, short result, bool isProgram) {
  for (int i = 0; i < steps.count && result != lessonStop; ++i) {
    markFlowStep(steps.entry[i]);
    if (isProgram && i == 0)
      markSourceLine(steps.entry[StepTable::blockSize + i]);
    else
      markSourceStep(steps.entry[StepTable::blockSize + i]);
    showHint(kNextStep);
    if (awaitStepKey() == lessonStop) result = lessonStop;
    if (isProgram) fourEmptyLines();
  }
  return result;
}

// The end of an [Example] or [Program]. The closing texts stay in view while the learner decides:
// the empty lines that clear the four-line hint window follow the closing wait rather than come
// before it.
short closeWorkedExample(short result) {
  if (result != lessonStop) {
    showHint(kFinished);
    showHint(kNewLesson);
    awaitClosingKey();
  }
  fourEmptyLines();
  return result;
}

}  // namespace

short awaitStepKey() { return awaitKeys(kbF8, kbEsc, lessonStop); }
short awaitClosingKey() { return awaitKeys(kbCtrlF10, kbEsc, lessonGoOn); }

// ---- [Lesson] ----

bool TLessonSection::matches(const char* line) { return isLessonHeader(line); }

short TLessonSection::run(const char* title, BookReader& book) {
  // A text that the book ends inside is shown as far as it goes; the lesson then ends at the
  // player's next step, since the book has failed.
  std::string text;
  book.readLessonText(text);
  hideLessonWindows();
  const short result = pageLessonText(title, text.c_str());
  std::string().swap(text);
  redrawApplication();
  if (farheapcheck() < 0) return lessonStop;
  return result;
}

// ---- [Example] ----

bool TExampleSection::matches(const char* line) { return isExampleHeader(line); }

short TExampleSection::run(const char*, BookReader& book) {
  LineList source, explain;
  StepTable steps;
  if (book.failed()) return 0;
  short result = lessonGoOn;
  prepareExampleWindows();
  readWorkedExample(book, source, explain, steps);
  fourEmptyLines();
  const int n = std::min(source.count(), explain.count());
  for (int i = 0; i < n && result != lessonStop; ++i) {
    showHint(kTypeThis);
    showHint(source.at(i));
    if (stopped(awaitTypedLine(source.at(i)))) result = lessonStop;
    fourEmptyLines();
  }
  if (result != lessonStop) showHint(kPressF8);
  fourEmptyLines();
  result = playSteps(steps, result, false);
  fourEmptyLines();
  return closeWorkedExample(result);
}

// ---- [Practice] ----

bool TPracticeSection::matches(const char* line) { return isPracticeHeader(line); }

short TPracticeSection::run(const char*, BookReader& book) {
  LineList source, explain, updates;
  if (book.failed()) return 0;
  short result = lessonGoOn;
  preparePracticeWindows();
  readBody(
      book,
      [](ScriptKeyword k) {
        return k == skSource || k == skExplain || k == skVtable || k == skVupdate;
      },
      [&](ScriptKeyword k, const char* line) {
        switch (k) {
          case skSource: source.append(line); break;
          case skExplain: explain.append(line); break;
          case skVtable: addVariableFromScript(line); break;
          case skVupdate: updates.append(line); break;
          default: break;
        }
      });
  const int n = std::min(source.count(), updates.count());
  for (int i = 0; i < n && result != lessonStop; ++i) {
    showTypeThis(source.at(i));
    if (i < explain.count()) showHint(explain.at(i));
    if (stopped(awaitTypedLine(source.at(i)))) result = lessonStop;
    updateVariablesFromScript(updates.at(i));
    fourEmptyLines();
  }
  fourEmptyLines();
  if (result != lessonStop) {
    showHint(kNewLesson);
    awaitClosingKey();
  }
  fourEmptyLines();
  return result;
}

// ---- [Program] ----

bool TProgramSection::matches(const char* line) { return isProgramHeader(line); }

short TProgramSection::run(const char*, BookReader& book) {
  LineList source, explain;
  StepTable steps;
  if (book.failed()) return 0;
  short result = lessonGoOn;
  prepareExampleWindows();
  readWorkedExample(book, source, explain, steps);
  const int n = std::min(source.count(), explain.count());
  for (int i = 0; i < n && result != lessonStop; ++i) {
    showHint(explain.at(i));
    if (stopped(awaitTypedLine(nullptr))) result = lessonStop;
    fourEmptyLines();
  }
  if (result != lessonStop) showHint(kSaveCompileRun);
  result = playSteps(steps, result, true);
  return closeWorkedExample(result);
}

// ---- [Explore] ----

bool TExploreSection::matches(const char* line) { return isExploreHeader(line); }

short TExploreSection::run(const char*, BookReader& book) {
  LineList source, explain;
  if (book.failed()) return 0;
  short result = lessonGoOn;
  prepareExploreWindows();
  readBody(
      book,
      [](ScriptKeyword k) { return k == skSource || k == skFlowChart || k == skExplain; },
      [&](ScriptKeyword k, const char* line) {
        switch (k) {
          case skSource: source.append(line); addSourceLine(line); break;
          case skFlowChart: addFlowLine(line); break;
          case skExplain: explain.append(line); break;
          default: break;
        }
      });
  for (int i = 0; i < source.count() && result != lessonStop; ++i) {
    showTypeThis(source.at(i));
    if (i < explain.count()) showHint(explain.at(i));
    if (stopped(awaitTypedLine(source.at(i)))) result = lessonStop;
    fourEmptyLines();
  }
  if (result != lessonStop) {
    showHint(kFinished);
    showHint(kCompileRun);
    showHint(kNewLesson);
  }
  // Also after Esc: what the learner typed may be kept.
  saveLessonEditorAs();
  if (result != lessonStop) awaitClosingKey();
  fourEmptyLines();
  return result;
}

// ---- [Question] ----

bool TQuestionSection::matches(const char* line) { return isQuestionHeader(line); }

short TQuestionSection::run(const char*, BookReader&) { return 0; }
