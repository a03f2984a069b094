// Message boxes: a text and a row of buttons, run modally on the desktop.
#pragma once
#include "commands.h"
#include "tvtypes.h"

// Titles by options bits 0-1 (mfWarning, mfError, mfInformation, mfConfirmation).
// Writable: an application may set its own texts at static start-up.
extern const char* messageBoxTitles[4];
// Button captions in button order: Yes, No, OK, Cancel (for mfYesButton .. mfCancelButton).
extern const char* messageBoxCaptions[4];

// A 40 x 9 box centred on the desktop.
ushort messageBox(const char* msg, ushort aOptions);
// The same with a printf-style message (at most 255 bytes).
ushort messageBox(ushort aOptions, const char* fmt, ...);
// A box with the message word-wrapped from column 3, row 2, to two columns short of the right
// edge and three rows short of the bottom; one 10 x 2 button per button bit, in the order of the
// captions, 2 columns apart, centred on the third row from the bottom; the first button has the
// focus; none is the default. Returns the command of the button pressed, cmCancel on Esc.
// r is in desktop coordinates.
ushort messageBoxRect(const TRect& r, const char* msg, ushort aOptions);
