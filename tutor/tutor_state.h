// Program-wide state of the tutor: one instance each, as the running program shares it.
#pragma once
#include "framework/tvtypes.h"

class TTutorApp;
class TEditWindow;

extern TTutorApp* theApp;       // the running application, set by main
extern short graphicsMode;      // 1 when started with any argument
extern char currentProgram[maxHostPath]; // the C source that compile and run use; empty: nothing
extern short soundOn;           // the sound switch: 1 on, 0 off
extern short lessonWindowNumber;// the last number given to a numbered lesson window
extern TEditWindow* clipWindow; // the hidden editor window whose editor is the clipboard

// graphicsMode as the lesson pager asks it.
short isGraphicsMode();

// Copies a name into currentProgram; null empties it.
void setCurrentProgram(const char* name);
