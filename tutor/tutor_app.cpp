/*
 * Builds the application's fixed views, then steers input and commands to the rest of the tutor.
 * Events pass getEvent first, which adds keys from the graphics window and drops or consumes some
 * events; what remains reaches handleEvent, which turns command numbers into method calls. Between
 * events, idle refreshes the two displays and the tiling commands. The shared graphicsMode,
 * currentProgram and soundOn decide what several of these steps do.
 */
#include "tutor_app.h"

#include <chrono>

#include "clock_views.h"
#include "graphics_window.h"
#include "vga/vga.h"
#include "rtl/rtl_console.h"
#include "tutor_commands.h"
#include "tutor_state.h"

TTutorApp::TTutorApp()
    : TProgInit(&TTutorApp::initStatusLine, &TTutorApp::initMenuBar, &TProgram::initDeskTop) {
  // The editing commands stay off until an active editor turns on those that apply.
  TCommandSet editing;
  for (ushort cmd : {cmSave, cmSaveAs, cmCut, cmCopy, cmPaste, cmClear, cmUndo, cmFind, cmReplace,
                     cmSearchAgain})
    editing += cmd;
  disableCommands(editing);

  installEditorDialogs();

  TRect r = getExtent();
  makeClipboard(r);

  TRect clock = getExtent();
  // The right edge is exclusive: on an 80-column screen the clock covers columns 71 to 79 of the
  // top row.
  clock.a.x = clock.b.x - 9;
  clock.b.y = clock.a.y + 1;
  timeView = new TTimeView(clock);
  insert(timeView);

  TRect memory = getExtent();
  memory.a.x = memory.b.x - 10;
  memory.a.y = memory.b.y - 1;
  freeMemoryView = new TFreeMemoryView(memory);
  insert(freeMemoryView);

  // graphicsMode is read once here, so it must be set before the application is constructed.
  if (graphicsMode) attachGraphicsWindow();
}

namespace {
constexpr int kGraphicsPollMs = 50;
}  // namespace

Boolean isTileable(TView* p, void*) { return (p->options & ofTileable) != 0; }

void TTutorApp::idle() {
  TApplication::idle();
  // The graphics window (lesson titles) handles its own events and repaints between keys, so
  // the loop wakes for it as often as a window needs (its close button, a repaint).
  if (graphicsMode) {
    vga_poll();
    // The wake-up is a single point in time, so each idle pass sets the next one.
    TProgram::wakeUpAt(std::chrono::steady_clock::now() + std::chrono::milliseconds(kGraphicsPollMs));
  }
  if (timeView) timeView->update();
  if (freeMemoryView) freeMemoryView->update();
  // One tileable window is enough; with none on the desktop both commands are switched off again
  // at the next idle pass.
  if (deskTop && deskTop->firstThat(isTileable, nullptr)) {
    enableCommand(cmTile);
    enableCommand(cmCascade);
  } else {
    disableCommand(cmTile);
    disableCommand(cmCascade);
  }
}

void TTutorApp::getEvent(TEvent& event) {
  // A key typed into the graphics window comes in as if typed in the terminal.
  TEvent windowKey;
  // putEvent has a single slot, so a window key is fetched only when that slot is empty; otherwise
  // it would overwrite a waiting event.
  if (pending.what == evNothing && takeGraphicsWindowKey(windowKey)) putEvent(windowKey);
  TApplication::getEvent(event);
  // Only a plain left-button press reaches the views.
  if (event.what == evMouseDown && event.mouse.buttons != mbLeftButton) event.what = evNothing;
  // Modal dialogs also fetch their events through here, so help opens even while one is running.
  if (event.what == evCommand && event.message.command == cmHelp) {
    showReadme();
    event.what = evNothing;
  }
}

void TTutorApp::suspend() {
  TApplication::suspend();
  rtl_console_attach_terminal();
}

void TTutorApp::resume() {
  // Reverse order of suspend: output is redirected before the framework takes the screen back.
  rtl_console_attach_screen();
  TApplication::resume();
}

void TTutorApp::handleEvent(TEvent& event) {
  // The framework and the views go first; a command they handle is cleared and stops at the next
  // test.
  TApplication::handleEvent(event);
  if (event.what != evCommand) return;
  const ushort cmd = event.message.command;
  if (cmd >= cmChapter1 && cmd <= cmChapter9) {
    clearEvent(event);
    // Lessons are counted from zero: command 1113 gives 1113 - 1111 = 2.
    chooseLesson(short(cmd - cmChapter1));
    return;
  }
  if (cmd >= cmExample1 && cmd <= cmExample6) {
    clearEvent(event);
    runExample(short(cmd - cmExample1));
    return;
  }
  if (cmd >= cmAdvanced1 && cmd <= cmAdvanced7) {
    clearEvent(event);
    chooseAdvancedLesson(short(cmd - cmAdvanced1));
    return;
  }
  switch (cmd) {
    case cmHelp: clearEvent(event); showReadme(); break;
    case cmTile: clearEvent(event); tile(); break;
    case cmCascade: clearEvent(event); cascade(); break;
    case cmOpenFile: clearEvent(event); openFile(); break;
    case cmNewFile: clearEvent(event); newFile(); break;
    case cmChangeDir: clearEvent(event); changeDir(); break;
    case cmDosShell: clearEvent(event); dosShell(); break;
    case cmNoAction: clearEvent(event); break;
    case cmFreeProgramming: clearEvent(event); newFile(); break;
    case cmCompile:
      clearEvent(event);
      // With no current program the command is still consumed, but nothing happens.
      if (currentProgram[0]) compileProgram(currentProgram);
      break;
    case cmRun:
      clearEvent(event);
      if (currentProgram[0]) runProgram(currentProgram);
      break;
    case cmAbout: clearEvent(event); aboutBox(); break;
    case cmSoundSwitch: clearEvent(event); soundSwitch(); break;
    default: break;
  }
}

void TTutorApp::tile() { deskTop->tile(deskTop->getExtent()); }

void TTutorApp::cascade() { deskTop->cascade(deskTop->getExtent()); }

void TTutorApp::soundSwitch() {
  const char* question = soundOn ? "\xd2\xaa\xb9\xd8\xb5\xf4\xc9\xf9\xd2\xf4\xc2\xf0?"  // 要关掉声音吗?
                                 : "\xd2\xaa\xb4\xf2\xbf\xaa\xc9\xf9\xd2\xf4\xbf\xaa\xb9\xd8\xc2\xf0?";  // 要打开声音开关吗?
  // Any answer but OK leaves the switch as it was.
  if (messageBox(question, mfWarning | mfOKButton | mfCancelButton) == cmOK) soundOn = soundOn ? 0 : 1;
}
