// The tutor's editor dialog routine and the dialogs it builds; the generic modal dialog runner.
#pragma once
#include "framework/tv.h"

// Validates the dialog (null, memory short or not valid: cmCancel at once), loads it from data
// unless null, runs it on the desktop, stores it back into data unless cancelled, destroys it.
// Returns the command that ended it.
ushort runDialog(TDialog* dialog, void* data);

// The editors' messages and dialogs by code (edOutOfMemory .. edReplacePrompt).
ushort tutorEditorDialog(int dialog, ...);

// Find: a text with history 10 and two check boxes. Replace: find and new text (histories 10
// and 11) and four check boxes. Both centred, with the first input line focused.
TDialog* makeFindDialog();
TDialog* makeReplaceDialog();

// The rectangle of the replace prompt, in desktop coordinates, for a cursor at screen row
// cursorRow: centred near the top, or near the bottom when the cursor would be under it.
TRect replacePromptRect(int cursorRow);
