// The file dialog (a name line with its history, a list of the folder's entries in columns, an
// information pane) and the change-directory dialog (a directory tree and a name line). Paths
// are host paths.
#pragma once
#include <string>

#include "dialog.h"
#include "history.h"
#include "inputline.h"
#include "label.h"
#include "listviewer.h"

// TFileDialog options: which buttons it has.
enum : ushort {
  fdOKButton = 0x0001, fdOpenButton = 0x0002, fdReplaceButton = 0x0004, fdClearButton = 0x0008,
  fdHelpButton = 0x0010, fdNoLoadDir = 0x0100,
};

// TChDirDialog options.
enum : ushort { cdNormal = 0x0000, cdNoLoadDir = 0x0001, cdHelpButton = 0x0002 };

// One entry of a folder listing.
struct TSearchRec {
  bool directory = false;
  long long size = 0;
  long long time = 0;  // seconds since the epoch
  std::string name;
};

// Folders first, then files; each in name order without regard to case.
class TFileCollection : public TSortedCollection {
 public:
  TFileCollection(ccIndex aLimit, ccIndex aDelta) : TSortedCollection(aLimit, aDelta) {
    duplicates = True;
  }
  TSearchRec* at(ccIndex i) { return static_cast<TSearchRec*>(TSortedCollection::at(i)); }

 protected:
  int compare(void* key1, void* key2) override;
  void freeItem(void* item) override;
};

// The name line: shows the entry that the file list focuses while the line itself is not
// selected.
class TFileInputLine : public TInputLine {
 public:
  TFileInputLine(const TRect& bounds, int aMaxLen);
  void handleEvent(TEvent& event) override;
};

// The entries of one folder in columns; focusing an entry tells the dialog (cmFileFocused),
// choosing it (double click, Space) too (cmFileDoubleClicked).
class TFileList : public TSortedListBox {
 public:
  TFileList(const TRect& bounds, TScrollBar* aScrollBar);
  ~TFileList() override;
  void shutDown() override;
  ushort dataSize() override { return 0; }
  void getData(void*) override {}
  void setData(void*) override {}
  void focusItem(short item) override;
  void getText(char* dest, short item, short maxLen) override;
  void selectItem(short item) override;
  // Lists dir: its subfolders (and "..") then the files that match wildCard ("*.*" matches
  // every file). False when the folder cannot be read (the list is then empty).
  Boolean readDirectory(const std::string& dir, const std::string& wildCard);
  TFileCollection* files() { return static_cast<TFileCollection*>(items); }

  std::string directory;

 protected:
  void* getKey(const char* s) override;

 private:
  TSearchRec searchKey_;
};

// The folder and wildcard on the first row, the focused entry's name, size and date on the
// second.
class TFileInfoPane : public TView {
 public:
  explicit TFileInfoPane(const TRect& bounds);
  void draw() override;
  TPalette& getPalette() const override;
  void handleEvent(TEvent& event) override;

  TSearchRec file;
  bool hasFile = false;
};

class TFileDialog : public TDialog {
 public:
  // inputName labels the name line; histId names its history list.
  TFileDialog(const char* aWildCard, const char* aTitle, const char* inputName, ushort aOptions,
              uchar histId);
  ushort dataSize() override { return maxHostPath; }
  // The chosen file's full path (maxHostPath bytes with its NUL).
  void getData(void* rec) override;
  // rec: a name, path or wildcard for the name line (maxHostPath bytes).
  void setData(void* rec) override;
  void handleEvent(TEvent& event) override;
  // Accepting: a folder or a wildcard in the name line changes the listing and keeps the
  // dialog open; a name that cannot be a file says "Invalid file name.".
  Boolean valid(ushort command) override;
  // The full path of what the name line holds.
  std::string getFileName();

  TFileInputLine* fileName;
  TFileList* fileList;
  std::string wildCard;
  std::string directory;

  static const char* invalidFileText;  // "Invalid file name."
};

// One row of the directory tree: the text shown and the folder it stands for.
struct TDirEntry {
  std::string text;
  std::string dir;
};

class TDirCollection : public TCollection {
 public:
  TDirCollection(ccIndex aLimit, ccIndex aDelta) : TCollection(aLimit, aDelta) {}
  TDirEntry* at(ccIndex i) { return static_cast<TDirEntry*>(TCollection::at(i)); }

 protected:
  void freeItem(void* item) override { delete static_cast<TDirEntry*>(item); }
};

// The folders from the root down to the current one, then its subfolders, indented by level.
class TDirListBox : public TListBox {
 public:
  TDirListBox(const TRect& bounds, TScrollBar* aScrollBar);
  ~TDirListBox() override;
  void shutDown() override;
  ushort dataSize() override { return 0; }
  void getData(void*) override {}
  void setData(void*) override {}
  void getText(char* dest, short item, short maxLen) override;
  Boolean isSelected(short item) override;
  void selectItem(short item) override;
  void setState(ushort aState, Boolean enable) override;
  void newDirectory(const std::string& dir);
  TDirCollection* dirs() { return static_cast<TDirCollection*>(items); }

  std::string dir;
  short cur = 0;  // the row of the current folder
};

// Changes the current directory when closed with OK.
class TChDirDialog : public TDialog {
 public:
  TChDirDialog(ushort aOptions, ushort histId);
  ushort dataSize() override { return 0; }
  void getData(void*) override {}
  void setData(void*) override {}
  void handleEvent(TEvent& event) override;
  Boolean valid(ushort command) override;

  TInputLine* dirInput;
  TDirListBox* dirList;
  TButton* okButton;
  TButton* chDirButton;

  static const char* invalidDirText;  // "Invalid directory"

 private:
  void setUpDialog();
};
