// The tutor's own commands, beside the framework's standard ones.
#pragma once
#include "framework/commands.h"

enum : ushort {
  cmOpenFile = 100,
  cmNewFile = 101,
  cmChangeDir = 102,
  cmDosShell = 103,
  cmNoAction = 105,
  cmFreeProgramming = 111,
  cmCompile = 112,
  cmRun = 113,
  cmChapter1 = 1111,  // to cmChapter9 = 1119: crash-course chapters 1-9
  cmChapter9 = 1119,
  cmExample1 = 1131,  // to cmExample6 = 1136
  cmExample6 = 1136,
  cmAdvanced1 = 1141,  // to cmAdvanced7 = 1147: advanced topics 1-7 (chapters 10-16)
  cmAdvanced7 = 1147,
  cmAbout = 1200,
  cmSoundSwitch = 1300,
};
