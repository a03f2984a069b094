// Quib's application: the tutor's menu bar and status line, a hidden clipboard editor, the clock
// and free-memory displays, an event filter and the dispatch of the tutor's commands.
#pragma once
#include "framework/tv.h"

class TEditWindow;
class TTimeView;
class TFreeMemoryView;

class TTutorApp : public TApplication {
 public:
  TTutorApp();

  void getEvent(TEvent& event) override;
  void handleEvent(TEvent& event) override;
  void idle() override;
  void outOfMemory() override;
  // The console output of the run-time library follows the terminal: to the terminal while a
  // child program runs, into the text screen while the application owns it.
  void suspend() override;
  void resume() override;

  static TStatusLine* initStatusLine(TRect r);
  static TMenuBar* initMenuBar(TRect r);
  static TDeskTop* initDeskTop(TRect r);

  // Every editor window of the tutor is made here. fileName null: untitled. Null when the
  // framework's view validation rejected the window.
  TEditWindow* openEditorWindow(const TRect& bounds, const char* fileName, Boolean visible);
  void openFile();
  void newFile();
  void changeDir();
  void tile();
  void cascade();
  void showClipboard();
  void soundSwitch();

  // The programming environment.
  void compileProgram(const char* program);
  void runProgram(const char* program);
  void runExample(short n);
  void exampleHintBox();
  void dosShell();
  void showReadme();
  void aboutBox();
  void showHelpFile();

  // Lessons.
  void chooseLesson(short chapter);
  void chooseAdvancedLesson(short position);
  void runLesson(short chapter, short topic);

  TFreeMemoryView* freeMemoryView = nullptr;
  TTimeView* timeView = nullptr;

 private:
  // Constructor steps of the editor unit: the tutor's editor dialog routine, installed before
  // any editor exists, and the hidden clipboard window over the application's extent.
  void installEditorDialogs();
  void makeClipboard(const TRect& extent);
};

// The test handed to the desktop's firstThat: a view that can be tiled.
Boolean isTileable(TView* p, void* args);
