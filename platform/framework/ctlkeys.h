// Key helpers shared by the controls: hot keys of '~' texts, Alt codes, and the WordStar
// control keys that stand for the arrows.
#pragma once
#include <cctype>

#include "commands.h"

namespace ctlkeys {

// The upper-cased character after the first '~' of a control text, or 0.
inline char hotKey(const char* s) {
  if (!s) return 0;
  for (; *s; ++s)
    if (*s == '~') return char(std::toupper(static_cast<unsigned char>(s[1])));
  return 0;
}

// The key code of Alt with a letter or digit (0 for any other character).
inline ushort getAltCode(char c) {
  static const char letters[] = "QWERTYUIOP\0\0\0\0ASDFGHJKL\0\0\0\0\0ZXCVBNM";  // scan 0x10 on
  unsigned char u = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(c)));
  if (u >= 'A' && u <= 'Z')
    for (int i = 0; i < int(sizeof letters) - 1; ++i)
      if (static_cast<unsigned char>(letters[i]) == u) return ushort((0x10 + i) << 8);
  if (u >= '1' && u <= '9') return ushort((0x78 + (u - '1')) << 8);
  if (u == '0') return 0x8100;
  return 0;
}

// Ctrl+S/D/E/X/A/F/G/V/R/C/H as the cursor keys they stand for.
inline ushort ctrlToArrow(ushort keyCode) {
  switch (keyCode & 0x00FF) {  // the control character decides, whatever the scan code
    case 0x13: return kbLeft;    // Ctrl+S
    case 0x04: return kbRight;   // Ctrl+D
    case 0x05: return kbUp;      // Ctrl+E
    case 0x18: return kbDown;    // Ctrl+X
    case 0x01: return kbHome;    // Ctrl+A
    case 0x06: return kbEnd;     // Ctrl+F
    case 0x07: return kbDel;     // Ctrl+G
    case 0x16: return kbIns;     // Ctrl+V
    case 0x12: return kbPgUp;    // Ctrl+R
    case 0x03: return kbPgDn;    // Ctrl+C
    case 0x08: return kbBack;    // Ctrl+H
    default: return keyCode;
  }
}

}  // namespace ctlkeys
