// The five windows of a running lesson and the plain operations that lay them out, fill them,
// mark steps, write hints, save the lesson editor and close them; and the two data lines of the
// variable table ('Vtable adds a row, 'Vupdate changes values).
//
// The windows are ordinary desktop windows: the learner may close any of them while the lesson
// plays. Each one carries a watch that clears its pointer here when the window is destroyed, so
// these operations skip a window that is gone instead of using it.
#pragma once
#include <vector>

#include "framework/tv.h"

class TEditWindow;
class TProgramWindow;
class TVariableWindow;
class THintWindow;

struct LessonWindows {
  TEditWindow* lessonEditorWindow = nullptr;
  TProgramWindow* flowchartWindow = nullptr;
  TProgramWindow* sourceWindow = nullptr;
  TVariableWindow* variableWindow = nullptr;
  THintWindow* hintWindow = nullptr;
};
extern LessonWindows lessonWindows;

// Stores the five windows in lessonWindows and puts a watch into each (null ones are skipped).
class TLessonWindows {
 public:
  TLessonWindows(TEditWindow* editor, TProgramWindow* flowchart, TProgramWindow* source,
                 TVariableWindow* variables, THintWindow* hint);
  ~TLessonWindows() = default;
};

void showHint(const char* text);
void addProgramLine(TProgramWindow* window, const char* text);  // TAB as four blanks, 255 at most
void addSourceLine(const char* text);
void addFlowLine(const char* text);
void markFlowStep(short line);
void markSourceLine(short line);  // marks the source view's line; the windows stay as they are
void markSourceStep(short line);  // hides the editor, shows the source window
void addVariableFromScript(const char* line);
void updateVariablesFromScript(const char* line);
void hideLessonWindows();
void prepareExampleWindows();
void preparePracticeWindows();
void prepareExploreWindows();
Boolean saveLessonEditorAs();
void closeLessonWindows();
void redrawApplication();
void lessonNoOp();

// The parts of a 'Vtable line: name (9 characters, blank-padded), size, value (19 characters,
// blank-padded). False for a line without its second comma, which adds no row.
struct VariableLine {
  char name[10];
  short size;
  char value[20];
};
bool parseVariableLine(const char* line, VariableLine& out);

// One pair of a 'Vupdate line: row number (1-based) and value (19 characters, blank-padded).
struct VariableUpdate {
  short row;
  char value[20];
};
// The pairs of a 'Vupdate line in order. The list ends at a row number of 0 and at the end of the
// line; a pair without its comma before its semicolon is passed over.
std::vector<VariableUpdate> parseVariableUpdates(const char* line);
