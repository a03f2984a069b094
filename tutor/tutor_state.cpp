/*
 * Holds the tutor's shared variables, with their values before start-up changes them.
 */
#include "tutor_state.h"

#include <cstring>

TTutorApp* theApp = nullptr;
short graphicsMode = 0;
char currentProgram[maxHostPath] = "";
short soundOn = 1;
short lessonWindowNumber = 0;
TEditWindow* clipWindow = nullptr;

short isGraphicsMode() { return graphicsMode; }

void setCurrentProgram(const char* name) {
  if (!name) {
    currentProgram[0] = '\0';
    return;
  }
  // strncpy writes no terminator when the name is too long.
  std::strncpy(currentProgram, name, sizeof currentProgram - 1);
  currentProgram[sizeof currentProgram - 1] = '\0';
}
