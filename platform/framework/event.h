// Events: mouse, keyboard, command and broadcast messages.
#pragma once
#include "tvtypes.h"

struct MouseEventType {
  uchar buttons = 0;      // mbLeftButton | mbRightButton held
  uchar eventFlags = 0;   // meDoubleClick, meMouseMoved
  ushort controlKeyState = 0;
  TPoint where;           // screen coordinates
};

struct CharScanType {
  uchar charCode;
  uchar scanCode;
};

struct KeyDownEvent {
  union {
    ushort keyCode;
    CharScanType charScan;  // little-endian: charCode is the low byte
  };
  ushort controlKeyState;
};

struct MessageEvent {
  ushort command;
  union {
    void* infoPtr;
    long infoLong;
    ushort infoWord;
    short infoInt;
    uchar infoByte;
    char infoChar;
  };
};

struct TEvent {
  ushort what = 0;  // evNothing, evMouseDown, ...
  union {
    MouseEventType mouse;
    KeyDownEvent keyDown;
    MessageEvent message;
  };
  TEvent() : mouse() {}
};
