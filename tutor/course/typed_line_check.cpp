#include "course/typed_line_check.h"

#include <cstring>

#include "course/destroy_watch.h"
#include "course/lesson_window_helpers.h"
#include "course/sound_effects.h"
#include "framework/editor.h"
#include "terminal/console.h"
#include "tutor_app.h"
#include "tutor_state.h"

short lineAccepted = 0;

namespace {

// Wrong Enters a line may take before the fourth replaces it.
constexpr int allowedTries = 3;

// The text's last line (from lineStart to lineEnd of the cursor) into copy, NUL-terminated.
// False when it is longer than the copy holds: such a line counts as wrong.
bool copyLastLine(TEditor& e, char (&copy)[256]) {
  const uint start = e.lineStart(e.curPtr);
  const uint end = e.lineEnd(e.curPtr);
  if (end - start > sizeof copy - 1) return false;
  uint n = 0;
  for (uint p = start; p < end; ++p) copy[n++] = e.bufChar(p);
  copy[n] = '\0';
  return true;
}

}  // namespace

ushort awaitTypedLine(const char* expected) {
  TEditWindow* w = lessonWindows.lessonEditorWindow;
  if (!w || !w->editor) return kbEsc;
  // The learner may have gone to another window (F6, a click) since the last line: what is typed
  // now belongs in the lesson editor.
  w->select();
  return w->editor->awaitLine(expected);
}

ushort TEditor::awaitLine(const char* expected) {
  const uchar selectMode = (selecting || (term::shiftFlags() & kbShift)) ? smExtend : 0;
  newLine();
  lineAccepted = 0;
  int tries = 0;
  trackCursor(False);
  setCurPtr(bufLen, selectMode);

  // The application handles every other event, and the learner may close the editor's window
  // meanwhile: the watch tells, and the wait ends as if Esc had been pressed.
  bool gone = false;
  TDestroyWatch* watch = owner ? watchDestruction(owner, [&gone] { gone = true; }) : nullptr;

  TEvent event;
  char typed[256];
  while (lineAccepted == 0) {
    clearEvent(event);
    event.keyDown.keyCode = 0;
    theApp->getEvent(event);
    if (event.keyDown.keyCode == kbEnter) {
      bool accept = expected == nullptr;
      if (!accept) {
        setCurPtr(bufLen, selectMode);
        if (copyLastLine(*this, typed) && sameIgnoringBlanks(typed, expected)) {
          accept = true;
        } else if (tries < allowedTries) {
          if (soundOn) soundError();
          ++tries;
          continue;  // the Enter is dropped: no line break
        } else {
          deleteRange(lineStart(curPtr), nextLine(curPtr), False);
          insertText(expected, uint(std::strlen(expected)), False);
          accept = true;
        }
      }
      if (accept) {
        lineAccepted = 1;
        setCurPtr(bufLen, selectMode);
        clearEvent(event);
        theApp->handleEvent(event);
        if (gone) return kbEsc;
      }
    } else if (event.keyDown.keyCode == kbEsc) {
      clearEvent(event);
      unwatch(watch);
      return kbEsc;
    } else {
      theApp->handleEvent(event);
      if (gone) return kbEsc;
    }
  }
  unwatch(watch);
  if (soundOn) soundSuccess();
  return kbEnter;
}
