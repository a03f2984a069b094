// The examples menu's programs and their sources, in menu order. Basko and Lirra are outside
// programs that may be missing: the command interpreter then says so, and the source window
// opens all the same.
#include "environment.h"

const ExampleEntry exampleTable[kExampleCount] = {
    {"Orbek.exe", "Orbek.c"},
    {"Tesvo.exe", "Tesvo.c"},
    {"Basko.exe", "Basko.c"},
    {"Strako.exe", "Strako.c"},
    // Two blanks before the argument, which is the start-up picture's absolute path.
    {"Imvo.Exe  \\Quib\\Explore\\QubVarno.Bmp", "Imvo.c"},
    {"Lirra.exe", "Lirra.c"},
};
