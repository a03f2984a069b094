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
