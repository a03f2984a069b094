// A palette: byte n maps a view's colour index n (1-based) to its owner's index, and at the top
// to an attribute. data[0] holds the length.
#pragma once
#include <cstring>

#include "tvtypes.h"

class TPalette {
 public:
  TPalette() { data[0] = 0; }
  // d holds len colour bytes (index 1..len).
  TPalette(const char* d, ushort len) {
    if (len > sizeof data - 1) len = sizeof data - 1;
    data[0] = uchar(len);
    std::memcpy(data + 1, d, len);
  }
  uchar& operator[](int index) { return data[index]; }
  uchar operator[](int index) const { return data[index]; }
  uchar length() const { return data[0]; }

  uchar data[256];
};

// The colour application palette, by entry (1-based):
//   1        spare
//   2-7      menus and status line: normal, disabled, shortcut, selected, selected disabled,
//            selected shortcut
//   8-15     blue window: frame passive, frame active, frame icons, scroll bar page, scroll bar
//            controls, scroller normal, scroller selected, spare
//   16-23    cyan window, 24-31 gray window (same order)
//   32-63    dialog: frame passive, frame active, frame icons, scroll bar page, scroll bar
//            controls, static text, label normal, label selected, label shortcut, button
//            normal, button default, button selected, button disabled, button shortcut,
//            button shadow, cluster normal, cluster selected, cluster shortcut, input line
//            normal, input line selected, input line arrows, history arrow, history sides,
//            history window scroll bar page, history window scroll bar controls, list viewer
//            normal, list viewer focused, list viewer selected, list viewer divider, info
//            pane, cluster disabled, spare
//   64-      editor and terminal views in windows use the window slots (scroller 6, 7)
// A window maps its colours 1-8 to its slot group; a dialog maps 1-32 to 32-63.
TPalette& appColorPalette();
