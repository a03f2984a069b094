// History lists: the texts entered in input lines, kept per history id, most recent first,
// each text once. All lists share one store of historySize bytes; when it is full the oldest
// entries (of any id) give way.
#pragma once
#include "tvtypes.h"

// Bytes of text (with one byte per entry for its end) that the store keeps.
extern ushort historySize;

// Adds str to list id (or moves it to the front when present). An empty text is not added.
void historyAdd(uchar id, const char* str);
ushort historyCount(uchar id);
// Entry index of list id (0 = the most recent), or null; valid until the next historyAdd.
const char* historyStr(uchar id, int index);
// Empties every list.
void clearHistory();
