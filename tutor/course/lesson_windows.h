// The four windows of a lesson beside its editor: two program windows (the example's source and
// its flowchart, with the current step marked), the memory-variable table and the hint window.
// Each is a framework window with one interior view, reached through its `interior` field.
#pragma once
#include "framework/tv.h"

// Lines of text, one of them drawn in the highlight attribute (the current step).
class TProgramView : public TScroller {
 public:
  static constexpr short maxLines = 100;

  TProgramView(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);
  ~TProgramView() override;

  // Frees every line; the mark stays where it was. Draws nothing.
  void clear();
  // Appends a copy of text and redraws. Beyond maxLines the line is dropped.
  void addLine(const char* text);
  // Marks a line (0-based) and redraws; it does not scroll to it.
  void highlightLine(short index);
  void draw() override;

  char* lines[maxLines];
  short lineCount;
  short highlighted;
};

class TProgramWindow : public TWindow {
 public:
  TProgramWindow(const TRect& bounds, const char* aTitle, short aNumber);
  void makeInterior();

  TProgramView* interior = nullptr;
};

// One row of the memory table.
struct VariableRecord {
  char name[10];   // 9 characters, blank-padded, then a NUL
  short size;      // memory cells shown filled, at most four
  char value[27];  // the current value, NUL-terminated
};

// Fills row (at least 37 bytes) with the text of one table row: the name in columns 0-8, four
// two-column memory cells in 9-16 (the last min(max(size, 0), 4) of them filled), the value in
// 17-35; the row ends at column 36 at the latest.
void formatVariableRow(char* row, const VariableRecord& record);

// The memory table: one row per variable, never highlighted, never scrolled sideways.
class TVariableView : public TScroller {
 public:
  static constexpr short maxRecords = 20;

  TVariableView(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);
  ~TVariableView() override;

  // Frees every record. Draws nothing.
  void clear();
  // Appends a row and redraws. Beyond maxRecords the row is dropped. A name keeps at most 9
  // bytes, a value at most 26.
  void addVariable(const char* name, short size, const char* value);
  // Changes the value of row index (0-based) and redraws; other indexes change nothing.
  void setValue(short index, const char* value);
  void draw() override;

  VariableRecord* records[maxRecords];
  short recordCount;
};

class TVariableWindow : public TWindow {
 public:
  TVariableWindow(const TRect& bounds, const char* aTitle, short aNumber);
  void makeInterior();

  TVariableView* interior = nullptr;
};

// The tutor's instructions to the learner, scrolling up in a terminal view.
class THintWindow : public TWindow {
 public:
  THintWindow(const TRect& bounds, const char* aTitle, short aNumber, short aBufSize);
  TTerminal* makeInterior(short aBufSize);
  // Adds text as one new line, each TAB as eight blanks, and shows it at once.
  void writeLine(const char* text);

  TTerminal* interior = nullptr;
};

// "int", "float", "double", "long", "unsigned" and an empty string that ends the table.
extern const char* const typeNames[6];
// 0 when word is one of typeNames, else the non-zero result of the last comparison.
short findTypeName(const char* word);
