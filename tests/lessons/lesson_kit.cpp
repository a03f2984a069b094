/*
 * Drives the application from a scripted console and reads back what a lesson left in its windows.
 * A test queues steps; whenever the code under test waits for input with nothing pending, the
 * console runs the next step and hands over the keys it pushed. The stage sets up console,
 * application and windows in that order and takes them down in reverse. The hint functions go
 * through the global lessonWindows, so their answer depends on whether the hint window is open at
 * that moment.
 */
#include "lesson_kit.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "course/lesson_window_helpers.h"
#include "course/lesson_windows.h"
#include "framework/editor.h"
#include "rtl/rtl_console.h"
#include "tutor_app.h"
#include "tutor_state.h"

const std::string kTypeThis = "\xc7\xeb\xca\xe4\xc8\xeb:";  // 请输入:
const std::string kPressF8 = "\xcf\xd6\xd4\xda\xc7\xeb\xb0\xb4" "F8\xb1\xe0\xd2\xeb\xd4\xcb\xd0\xd0!";
const std::string kNextStep = "\xb0\xb4" "F8\xd4\xd9\xd6\xb4\xd0\xd0\xd2\xbb\xb2\xbd!";
const std::string kFinished =
    "\xd6\xb4\xd0\xd0\xbd\xe1\xca\xf8,\xc7\xeb\xd4\xd9\xbf\xb4\xd2\xbb\xbf\xb4\xb3\xcc\xd0\xf2"
    "\xba\xcd\xc1\xf7\xb3\xcc\xcd\xbc!";
const std::string kNewLesson = "\xb0\xb4" "Ctrl-F10\xbf\xaa\xca\xbc\xd0\xc2\xbf\xce\xb3\xcc!";
const std::string kSaveCompileRun =
    "\xcf\xd6\xd4\xda\xc7\xeb\xb0\xb4" "F2\xb4\xe6\xc5\xcc\xba\xf3,F9\xb1\xe0\xd2\xeb,Ctrl-F9"
    "\xd4\xcb\xd0\xd0!";
const std::string kCompileRun = "\xb0\xb4" "F9\xb1\xe0\xd2\xeb!\xb0\xb4" "Ctrl+F9\xd4\xcb\xd0\xd0!";

bool LessonConsole::poll(term::InputEvent& ev, int timeoutMs) {
  // A zero timeout only asks whether an event is waiting: no step runs for it.
  if (timeoutMs == 0) return HeadlessConsole::poll(ev, 0);
  if (pending() == 0) {
    if (next_ < steps.size()) {
      // The step is copied and the position moved on before the call: a step may add steps, or
      // start a lesson whose own waits come back here and must get the step after this one.
      auto s = steps[next_++];
      s(*this);
    } else {
      ++dryEscapes;
      if (dryEscapes > 200) ADD_FAILURE() << "the script ran dry and Esc does not end the wait";
      pushKey(0x011B);
    }
  }
  // The timeout is always zero here, so a step that pushed no key makes one idle turn at once
  // instead of a real wait.
  return HeadlessConsole::poll(ev, 0 * timeoutMs);
}

void LessonConsole::typeLine(const std::string& text) { pushText(text.c_str()); }

LessonStage::LessonStage() {
  auto c = std::make_unique<LessonConsole>();
  console = c.get();
  term::setConsole(std::move(c));
  rtl_console_attach_screen();
  soundOn = 0;
  app = std::make_unique<TTutorApp>();
  theApp = app.get();
  TDeskTop* desk = TProgram::deskTop;
  auto* hint = new THintWindow(TRect(0, 16, 78, 22), "\xcc\xe1\xca\xbe", wnNoNumber, 1024);
  desk->insert(hint);
  TRect right = desk->getExtent();
  right.a.x = 44;
  right.b.y = 14;
  auto* flow = new TProgramWindow(right, "\xc1\xf7\xb3\xcc\xcd\xbc", 1);
  desk->insert(flow);
  auto* vars = new TVariableWindow(right, "\xc4\xda\xb4\xe6\xb1\xe4\xc1\xbf\xb1\xed", 2);
  desk->insert(vars);
  // The variable window shares the flowchart's rectangle, as the source window shares the
  // editor's, so each pair starts with one shown and one hidden.
  vars->hide();
  TRect left = desk->getExtent();
  left.b.x = 40;
  left.b.y = 14;
  auto* editor = new TEditWindow(left, nullptr, wnNoNumber);
  desk->insert(editor);
  auto* source = new TProgramWindow(left, "\xd4\xb4\xb3\xcc\xd0\xf2", 3);
  desk->insert(source);
  source->hide();
  windows = std::make_unique<TLessonWindows>(editor, flow, source, vars, hint);
  app->redraw();
}

LessonStage::~LessonStage() {
  // The windows close while the desktop they stand on still exists.
  windows.reset();
  app.reset();
  theApp = nullptr;
  lessonWindows = LessonWindows();
  term::setConsole(std::make_unique<term::HeadlessConsole>());
}

std::vector<std::string> hintHistory() {
  std::vector<std::string> lines;
  if (!lessonWindows.hintWindow) return lines;
  TTerminal* t = lessonWindows.hintWindow->interior;
  std::string cur;
  // The terminal keeps its text in a ring: queBack is the oldest byte, queFront the place of the
  // next one, and bufInc wraps at the end of the buffer.
  for (ushort p = t->queBack; p != t->queFront; t->bufInc(p)) {
    if (t->buffer[p] == '\n') {
      lines.push_back(cur);
      cur.clear();
    } else {
      cur += t->buffer[p];
    }
  }
  if (!cur.empty()) lines.push_back(cur);
  return lines;
}

std::vector<std::string> hintTexts() {
  std::vector<std::string> out;
  for (auto& l : hintHistory())
    if (!l.empty()) out.push_back(l);
  return out;
}

std::string editorText(TEditWindow* w) {
  std::string s;
  // The editor's buffer has a gap at the cursor; bufChar skips it, so i counts text positions
  // only.
  for (uint i = 0; i < w->editor->bufLen; ++i) s += w->editor->bufChar(i);
  return s;
}

std::string bookBytes(const std::vector<std::string>& lines) {
  std::string s;
  for (auto& l : lines) s += l + "\r\n";
  return s;
}

