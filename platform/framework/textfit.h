// Fitting GB2312 text into a number of cells (one byte, one cell) without cutting a character.
#pragma once
#include <string>

// How many bytes of s[0..len) fit in width cells without ending inside a GB2312 pair.
int fitBytes(const char* s, int len, int width);

// s whole when it fits in maxLen cells, else "..." and as much of its end as fits, so that a
// long path keeps its file name. The cut falls between characters, never inside a pair.
std::string fitTail(const char* s, int maxLen);
