// Alt-key helpers: the letter or digit of an Alt key code and back.
#pragma once
#include "tvtypes.h"

// The upper-case letter or digit that Alt+key gives, ' ' for Alt+Space, 0 for anything else
// (a key code with a character byte is not an Alt key).
char getAltChar(ushort keyCode);
// The Alt key code of a letter (either case) or digit; 0 when there is none.
ushort getAltCode(char ch);
// The hot-key letter of a control string: the character after the first '~', upper-cased;
// 0 when there is none.
char hotKeyOf(const char* s);
