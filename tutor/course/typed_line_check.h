// The typed-line check of the lessons: the learner types one line of the example into the lesson
// editor; Enter is checked against the expected line, blanks aside. A wrong line sounds the error
// tone and may be edited; the fourth wrong Enter replaces it by the expected line. The wait
// itself is TEditor::awaitLine (framework/editor.h), defined with this check.
#pragma once
#include "framework/tvtypes.h"

// 0 while a wait runs, 1 once it has accepted its line.
extern short lineAccepted;

// The lesson editor's awaitLine with expected (null: any line is taken). kbEnter when the line
// was accepted or replaced; kbEsc when the learner pressed Esc or the lesson editor is gone.
ushort awaitTypedLine(const char* expected);

// 1 when typed equals expected with blanks (space, TAB) aside: a run of blanks in expected matches
// any run in typed, none included; typed may carry blanks only there and at its end. Else 0.
short sameIgnoringBlanks(const char* typed, const char* expected);
