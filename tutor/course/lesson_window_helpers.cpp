#include "course/lesson_window_helpers.h"

#include <cstring>
#include <sstream>

#include "course/destroy_watch.h"
#include "course/lesson_windows.h"
#include "course/script_format.h"
#include "framework/editor.h"
#include "tutor_app.h"
#include "tutor_state.h"

LessonWindows lessonWindows;

namespace {

// The watch in a lesson window clears its slot when the window goes, unless a later lesson has
// put another window there meanwhile (a lesson editor left open by Cancel lives on).
template <class W>
void watchSlot(W*& slot, W* window) {
  slot = window;
  if (!window) return;
  W** where = &slot;
  watchDestruction(window, [where, window] {
    if (*where == window) *where = nullptr;
  });
}

void showWindow(TView* w) {
  if (w) w->show();
}
void hideWindow(TView* w) {
  if (w) w->hide();
}

void resizeEditorWindow(short width, short height) {
  if (lessonWindows.lessonEditorWindow) lessonWindows.lessonEditorWindow->growTo(width, height);
}

// Selects the whole text up to the end and deletes it: the editor is left empty, cursor at 0.
// What is left is a new, untitled text: a program that an earlier section saved stays as it was
// saved, since F2, Save as and the lesson's closing question now ask for a name of their own.
void emptyEditor() {
  TEditWindow* w = lessonWindows.lessonEditorWindow;
  TFileEditor* e = w ? w->editor : nullptr;
  if (!e) return;
  e->setCurPtr(e->bufLen, smExtend);
  e->deleteRange(0, e->curPtr, False);
  e->modified = False;
  if (e->fileName[0]) {
    e->fileName[0] = '\0';
    message(w, evBroadcast, cmUpdateTitle, nullptr);
  }
  e->update(ufUpdate);
}

// Emptied and drawn again: a window that stays in view must not go on showing the lines of the
// section before.
void clearProgramView(TProgramWindow* w) {
  if (!w) return;
  w->interior->clear();
  w->interior->drawView();
}

bool endsValue(char c, bool semicolonEnds) {
  return c == ' ' || c == '\r' || c == '\n' || c == '\0' || (semicolonEnds && c == ';');
}

// A value field: 19 characters at most, blank-padded, NUL at the 20th byte. Returns the position
// of the byte that ended the value.
const char* readValue(const char* p, char (&value)[20], bool semicolonEnds) {
  std::memset(value, ' ', sizeof value);
  int n = 0;
  while (n < 20 && !endsValue(*p, semicolonEnds)) value[n++] = *p++;
  value[19] = '\0';
  return p;
}

bool endsLine(char c) { return c == '\0' || c == '\r' || c == '\n'; }

}  // namespace

TLessonWindows::TLessonWindows(TEditWindow* editor, TProgramWindow* flowchart, TProgramWindow* source,
                               TVariableWindow* variables, THintWindow* hint) {
  watchSlot(lessonWindows.lessonEditorWindow, editor);
  watchSlot(lessonWindows.flowchartWindow, flowchart);
  watchSlot(lessonWindows.sourceWindow, source);
  watchSlot(lessonWindows.variableWindow, variables);
  watchSlot(lessonWindows.hintWindow, hint);
}

void showHint(const char* text) {
  if (lessonWindows.hintWindow) lessonWindows.hintWindow->writeLine(text);
}

void addProgramLine(TProgramWindow* window, const char* text) {
  if (!window) return;
  char line[256];
  std::size_t n = 0;
  for (const char* p = text; *p && n < sizeof line - 1; ++p) {
    if (*p == '\t') {
      for (int k = 0; k < 4 && n < sizeof line - 1; ++k) line[n++] = ' ';
    } else {
      line[n++] = *p;
    }
  }
  line[n] = '\0';
  window->interior->addLine(line);
}

void addSourceLine(const char* text) { addProgramLine(lessonWindows.sourceWindow, text); }
void addFlowLine(const char* text) { addProgramLine(lessonWindows.flowchartWindow, text); }

void markFlowStep(short line) {
  if (lessonWindows.flowchartWindow) lessonWindows.flowchartWindow->interior->highlightLine(line);
}

void markSourceLine(short line) {
  if (lessonWindows.sourceWindow) lessonWindows.sourceWindow->interior->highlightLine(line);
}

void markSourceStep(short line) {
  hideWindow(lessonWindows.lessonEditorWindow);
  showWindow(lessonWindows.sourceWindow);
  markSourceLine(line);
}

bool parseVariableLine(const char* line, VariableLine& out) {
  const char* p = line;
  while (*p == ' ') ++p;
  std::memset(out.name, ' ', sizeof out.name);
  for (int n = 0; n < 10 && *p && *p != ','; ++n) out.name[n] = *p++;
  out.name[9] = '\0';
  // The comma, or the character after a name of ten.
  if (*p) ++p;
  out.size = readStepNumber(p);
  // On by at least one character, then to the comma before the value.
  if (*p) ++p;
  while (*p && *p != ',') ++p;
  if (*p != ',') return false;
  readValue(p + 1, out.value, false);
  return true;
}

void addVariableFromScript(const char* line) {
  VariableLine v;
  if (!parseVariableLine(line, v) || !lessonWindows.variableWindow) return;
  lessonWindows.variableWindow->interior->addVariable(v.name, v.size, v.value);
}

std::vector<VariableUpdate> parseVariableUpdates(const char* line) {
  std::vector<VariableUpdate> pairs;
  const char* p = line;
  for (;;) {
    VariableUpdate u;
    u.row = readStepNumber(p);
    if (u.row == 0) break;
    while (!endsLine(*p) && *p != ',' && *p != ';') ++p;
    const bool hasComma = *p == ',';
    if (hasComma) {
      p = readValue(p + 1, u.value, true);
      pairs.push_back(u);
    }
    while (!endsLine(*p) && *p != ';') ++p;
    if (*p != ';') break;
    ++p;
    if (endsLine(*p)) break;
  }
  return pairs;
}

void updateVariablesFromScript(const char* line) {
  showWindow(lessonWindows.variableWindow);
  hideWindow(lessonWindows.flowchartWindow);
  for (const VariableUpdate& u : parseVariableUpdates(line))
    if (lessonWindows.variableWindow)
      lessonWindows.variableWindow->interior->setValue(short(u.row - 1), u.value);
}

void hideLessonWindows() {
  hideWindow(lessonWindows.sourceWindow);
  hideWindow(lessonWindows.lessonEditorWindow);
  hideWindow(lessonWindows.flowchartWindow);
  hideWindow(lessonWindows.hintWindow);
  hideWindow(lessonWindows.variableWindow);
}

void prepareExampleWindows() {
  hideWindow(lessonWindows.sourceWindow);
  resizeEditorWindow(35, 15);
  emptyEditor();
  clearProgramView(lessonWindows.flowchartWindow);
  clearProgramView(lessonWindows.sourceWindow);
  showWindow(lessonWindows.lessonEditorWindow);
  showWindow(lessonWindows.flowchartWindow);
  showWindow(lessonWindows.hintWindow);
  hideWindow(lessonWindows.variableWindow);
}

void preparePracticeWindows() {
  hideWindow(lessonWindows.sourceWindow);
  resizeEditorWindow(35, 15);
  emptyEditor();
  showWindow(lessonWindows.lessonEditorWindow);
  hideWindow(lessonWindows.flowchartWindow);
  showWindow(lessonWindows.hintWindow);
  if (lessonWindows.variableWindow) {
    lessonWindows.variableWindow->interior->clear();
    lessonWindows.variableWindow->interior->drawView();
  }
  showWindow(lessonWindows.variableWindow);
}

void prepareExploreWindows() {
  hideWindow(lessonWindows.sourceWindow);
  resizeEditorWindow(75, 15);
  emptyEditor();
  showWindow(lessonWindows.lessonEditorWindow);
  hideWindow(lessonWindows.flowchartWindow);
  showWindow(lessonWindows.hintWindow);
  hideWindow(lessonWindows.variableWindow);
}

Boolean saveLessonEditorAs() {
  TEditWindow* w = lessonWindows.lessonEditorWindow;
  return w && w->editor ? w->editor->saveAs() : False;
}

void closeLessonWindows() {
  // Each close destroys its window (the editor's only when its closing question agrees), and
  // the window's watch clears its slot, so no window is closed twice.
  if (lessonWindows.sourceWindow) lessonWindows.sourceWindow->close();
  if (TEditWindow* editor = lessonWindows.lessonEditorWindow) {
    // Its closing question is about this text: the learner sees it first, also when a step had
    // put the source window in its place.
    editor->show();
    editor->select();
    editor->close();
  }
  if (lessonWindows.flowchartWindow) lessonWindows.flowchartWindow->close();
  if (lessonWindows.hintWindow) lessonWindows.hintWindow->close();
  if (lessonWindows.variableWindow) lessonWindows.variableWindow->close();
}

void redrawApplication() {
  if (theApp) theApp->redraw();
}

void lessonNoOp() {}
