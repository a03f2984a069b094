// The text editor: a gap buffer shown in a scrolling view, with WordStar-style keys, selection,
// clipboard, find and replace; the file editor that loads and saves a host file; the editor
// window with its line:column indicator. The editors show nothing themselves: every message and
// dialog goes through the routine in TEditor::editorDialog.
#pragma once
#include "dialog.h"
#include "scroll.h"
#include "window.h"

using uint = unsigned int;

// Commands that the editor makes of its keys (always enabled, above 255).
enum : ushort {
  cmCharLeft = 500, cmCharRight, cmWordLeft, cmWordRight, cmLineStart, cmLineEnd, cmLineUp,
  cmLineDown, cmPageUp, cmPageDown, cmTextStart, cmTextEnd, cmNewLine, cmBackSpace, cmDelChar,
  cmDelWord, cmDelStart, cmDelEnd, cmDelLine, cmInsMode, cmStartSelect, cmHideSelect,
  cmIndentMode, cmUpdateTitle,
};

// Editor dialog codes: what TEditor::editorDialog is asked to show.
enum : int {
  edOutOfMemory = 0, edReadError = 1, edWriteError = 2, edCreateError = 3, edSaveModify = 4,
  edSaveUntitled = 5, edSaveAs = 6, edFind = 7, edSearchFailed = 8, edReplace = 9,
  edReplacePrompt = 10,
};

// The shared editor flags (TEditor::editorFlags).
enum : ushort {
  efCaseSensitive = 0x0001, efWholeWordsOnly = 0x0002, efPromptOnReplace = 0x0004,
  efReplaceAll = 0x0008, efDoReplace = 0x0010, efBackupFiles = 0x0100,
};

// Select modes of setCurPtr.
enum : uchar { smExtend = 0x01, smDouble = 0x02 };

// What update() asks the next doUpdate to redraw.
enum : uchar { ufUpdate = 0x01, ufLine = 0x02, ufView = 0x04 };

// A text may be at most this long (an insertion past it is refused as out of memory).
constexpr uint maxBufLength = 0xFFE0;
constexpr uint sfSearchFailed = 0xFFFFFFFFu;

// The editor dialog routine: a code (edXXX), then the argument that the code takes.
using TEditorDialog = ushort (*)(int, ...);
// The routine in place until an application installs its own: shows nothing, answers cmCancel.
ushort defEditorDialog(int dialog, ...);

// The data of the Find dialog: the text (79 bytes and a NUL) and the flags word.
struct TFindDialogRec {
  TFindDialogRec(const char* str, ushort flags);
  char find[80];
  ushort options;
};

// The data of the Replace dialog: find text, new text, flags word.
struct TReplaceDialogRec {
  TReplaceDialogRec(const char* str, const char* rep, ushort flags);
  char find[80];
  char replace[80];
  ushort options;
};

// Line and column of the cursor, on the bottom-left of an editor window's frame; a star marks
// a modified text.
class TIndicator : public TView {
 public:
  explicit TIndicator(const TRect& bounds);
  void draw() override;
  TPalette& getPalette() const override;  // normal, dragging
  void setState(ushort aState, Boolean enable) override;
  // location is 0-based (column, line); shows 1-based.
  void setValue(const TPoint& aLocation, Boolean aModified);

  TPoint location;
  Boolean modified = False;
};

// The text lives in buffer: bufLen bytes with a gap of gapLen bytes at curPtr. Offsets (curPtr,
// selStart, selEnd, the line operations) count text bytes, ignoring the gap. Lines end in CR LF,
// or in a lone LF in a file that has only those; every byte is one cell, so a GB2312 character
// is two bytes and two cells, as the text holds it.
class TEditor : public TView {
 public:
  TEditor(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
          TIndicator* aIndicator, uint aBufSize);
  ~TEditor() override;
  void shutDown() override;

  char bufChar(uint p);  // the text byte at offset p
  uint bufPtr(uint p);   // the buffer index of offset p
  void changeBounds(const TRect& bounds) override;
  // Turns WordStar keys and the editing keys into the editor commands.
  void convertEvent(TEvent& event);
  Boolean cursorVisible();
  void deleteSelect();
  virtual void doneBuffer();
  void draw() override;
  TPalette& getPalette() const override;  // normal text, selected text
  void handleEvent(TEvent& event) override;
  virtual void initBuffer();
  // Inserts length bytes of p from offset at the cursor, over the selection. False when the
  // text would pass maxBufLength or the buffer cannot grow (reported as out of memory).
  Boolean insertBuffer(const char* p, uint offset, uint length, Boolean allowUndo,
                       Boolean selectText);
  virtual Boolean insertFrom(TEditor* editor);
  Boolean insertText(const void* text, uint length, Boolean selectText);
  void scrollTo(int x, int y);
  // Searches forward from the cursor for a match that begins and ends between characters;
  // selects it and returns True. Editing itself stays byte by byte.
  Boolean search(const char* findStr, ushort opts);
  // A plain editor keeps the buffer it was given.
  virtual Boolean setBufSize(uint newSize);
  void setCmdState(ushort command, Boolean enable);
  void setSelect(uint newStart, uint newEnd, Boolean curStart);
  void setState(ushort aState, Boolean enable) override;
  // Scrolls so that the cursor shows (centred when center is set).
  void trackCursor(Boolean center);
  void undo();  // nothing is ever recorded while canUndo is False
  virtual void updateCommands();
  Boolean valid(ushort command) override;

  // Line and character positions.
  uint charPos(uint p, uint target);  // the column of target, counted from p (a line start)
  uint charPtr(uint p, int target);   // the offset of column target on the line from p
  uint lineEnd(uint p);    // the offset of the line end (CR or LF) of p's line, or bufLen
  uint lineStart(uint p);  // the first offset of p's line
  uint lineMove(uint p, int count);
  uint nextChar(uint p);
  uint charLength(uint p);  // 2 at the first byte of a GB2312 pair, else 1
  uint nextLine(uint p);   // the start of the following line, or bufLen
  uint nextWord(uint p);
  uint prevChar(uint p);
  uint prevLine(uint p);
  uint prevWord(uint p);
  uint getMousePtr(TPoint m);

  Boolean clipCopy();
  void clipCut();
  void clipPaste();
  void deleteRange(uint startPtr, uint endPtr, Boolean delSelect);
  void doUpdate();
  void doSearchReplace();
  void drawLines(int y, int count, uint lineStart);
  void formatLine(TDrawBuffer& b, uint linePtr, int width, ushort colors);
  void find();
  Boolean hasSelection();
  void hideSelect();
  Boolean isClipboard();
  void lock();
  void unlock();
  // Inserts CR LF at the cursor, then with autoIndent the blanks and TABs that begin the line
  // the cursor was on.
  void newLine();
  void replace();
  void setBufLen(uint length);
  // Moves the cursor (and the gap) to p; smExtend extends the selection, smDouble selects the
  // word.
  void setCurPtr(uint p, uchar selectMode);
  void startSelect();
  void toggleInsMode();
  void update(uchar aFlags);

  // The lessons' typed-line wait on this editor: kbEnter when the line is taken, kbEsc when stopped.
  ushort awaitLine(const char* expected);

  TScrollBar* hScrollBar;
  TScrollBar* vScrollBar;
  TIndicator* indicator;
  char* buffer = nullptr;
  uint bufSize = 0;
  uint bufLen = 0;
  uint gapLen = 0;
  uint selStart = 0;
  uint selEnd = 0;
  uint curPtr = 0;
  TPoint curPos;  // the cursor's column and line
  TPoint delta;   // the first column and line shown
  TPoint limit;   // the width (maxLineLength) and the number of lines
  int drawLine = 0;   // the line shown on the first row
  uint drawPtr = 0;   // the offset of its start
  uint delCount = 0;
  uint insCount = 0;
  Boolean isValid = False;
  Boolean canUndo = False;  // the system records no undo
  Boolean modified = False;
  Boolean selecting = False;
  Boolean overwrite = False;
  Boolean autoIndent = False;

  static TEditorDialog editorDialog;
  static ushort editorFlags;  // 0x0104 at start
  static char findStr[80];
  static char replaceStr[80];
  static TEditor* clipboard;

  static constexpr int maxLineLength = 256;

 protected:
  uchar lockCount = 0;
  uchar updateFlags = 0;
  int keyState = 0;  // 0, or 1 after Ctrl+Q, 2 after Ctrl+K

 private:
  void checkScrollBar(const TEvent& event, TScrollBar* p, int& d);
  Boolean isWordChar(uint p);
  uint lineCount();
};

// An editor of a host file. fileName holds the full path (as Quib's texts hold it, GB2312),
// empty for an untitled text.
class TFileEditor : public TEditor {
 public:
  TFileEditor(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
              TIndicator* aIndicator, const char* aFileName);
  void doneBuffer() override;
  void handleEvent(TEvent& event) override;
  void initBuffer() override;
  // Reads the file as its bytes. A missing file gives an empty text; one longer than
  // maxBufLength is refused as out of memory; a read fault is a read error.
  Boolean loadFile();
  Boolean save();    // saveAs for an untitled text
  Boolean saveAs();  // asks for a name (edSaveAs), then saves under it
  // Writes the text through the safe save (the old contents become the .BAK when
  // efBackupFiles is set); a failure leaves the disk as it was and the editor modified. Hands
  // the name to savingFile first, whether or not the save then succeeds.
  Boolean saveFile();
  Boolean setBufSize(uint newSize) override;
  void shutDown() override;
  void updateCommands() override;
  // cmValid: the text was loaded. Closing or quitting with changes asks whether to save.
  Boolean valid(ushort command) override;

  char fileName[maxHostPath];

  // Set by an application that wants to know of every save attempt (the file name, right after
  // the output file was opened, whether or not that worked). Null: nobody is told.
  static void (*savingFile)(const char* fileName);
};

// A window around one file editor with scroll bars and the indicator. Untitled windows show
// "Untitled"; the clipboard's shows "Clipboard" and only hides when closed.
class TEditWindow : public TWindow {
 public:
  TEditWindow(const TRect& bounds, const char* fileName, int aNumber);
  void close() override;
  const char* getTitle(short maxSize) override;
  void handleEvent(TEvent& event) override;
  void sizeLimits(TPoint& min, TPoint& max) override;

  TFileEditor* editor;

  static const char* clipboardTitle;
  static const char* untitled;
};

// Turns a host path into an absolute one without looking at the file system: a relative path is
// taken from the current directory, "." and ".." parts are folded. Empty stays empty.
void expandPath(const char* path, char* out, unsigned outSize);
std::string expandPath(const std::string& path);
