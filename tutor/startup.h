// The steps of Quib's start-up that come before the terminal is taken: the drive, text or
// graphics mode, and the search path that every child program inherits.
#pragma once
#include <string>

// A program path that begins with a drive letter and a colon makes that drive current; the
// drive folder of this system is taken from the program's own path.
void useProgramDrive(const char* programPath);

// Empty when the drive holds the product folder Quib/; else the message that refuses it (a folder
// without Quib/, a file, "/"): without Quib/ every fixed path misses and the course is empty.
std::string driveProblem();

// 1 when the program was started with at least one argument, whatever it says; else 0.
short graphicsModeFor(int argc);

// "PATH=" + "\Quib\Bin;\Quib;" + the old value, in a heap block of strlen(old value) + 30
// bytes (an unset PATH counts as empty). Null when the block cannot be had.
char* makeSearchPathEntry(const char* oldValue);

// Puts the extended PATH into the environment for good, so children started at any time later
// see it. The entry is never freed.
void extendSearchPath();
