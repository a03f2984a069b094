// The WordStar control keys that the controls take for the cursor keys.
#pragma once
#include "commands.h"

namespace ctlkeys {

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
