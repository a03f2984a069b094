// TChDirDialog and its directory tree.
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "editor.h"
#include "hostnames.h"
#include "filedialog.h"
#include "msgbox.h"
#include "scroll.h"

// Shows a folder tree, made of the path from the root to the shown folder followed by its
// subfolders, and makes the chosen folder the current directory on OK. A chosen row and the Chdir
// button both arrive in the dialog's handleEvent as cmDirChange, which rebuilds the list through
// newDirectory and copies the path into the input line. Browsing changes only these two views;
// chdir runs in valid, on the input line's text.
const char* TChDirDialog::invalidDirText = "Invalid directory";

// ---- TDirListBox ----

TDirListBox::TDirListBox(const TRect& bounds, TScrollBar* aScrollBar)
    : TListBox(bounds, 1, aScrollBar) {}

TDirListBox::~TDirListBox() {
  TObject::destroy(items);
  items = nullptr;
}

// Clearing items keeps the base class and the later destructor from reaching the freed list.
void TDirListBox::shutDown() {
  TObject::destroy(items);
  items = nullptr;
  TListBox::shutDown();
}

void TDirListBox::getText(char* dest, short item, short maxLen) {
  dest[0] = 0;
  if (!items || item < 0 || item >= items->getCount()) return;
  // strncpy writes no NUL when the text fills maxLen, hence the explicit one; dest needs maxLen +
  // 1 bytes.
  std::strncpy(dest, dirs()->at(item)->text.c_str(), std::size_t(maxLen));
  dest[maxLen] = 0;
}

// The marked row is the shown folder, which stays marked while the focus moves elsewhere.
Boolean TDirListBox::isSelected(short item) { return item == cur; }

void TDirListBox::selectItem(short item) {
  if (!items || item < 0 || item >= items->getCount()) return;
  TEvent e;
  e.what = evCommand;
  e.message.command = cmDirChange;
  // The entry still belongs to the list, so the pointer is good only until newDirectory replaces
  // the collection.
  e.message.infoPtr = dirs()->at(item);
  putEvent(e);
}

void TDirListBox::setState(ushort aState, Boolean enable) {
  TListBox::setState(aState, enable);
  // Gaining the focus sends 1 and losing it 0; the dialog answers by making Chdir the default
  // button or releasing it.
  if (aState & sfFocused) {
    TEvent e;
    e.what = evBroadcast;
    e.message.command = cmDirSelection;
    e.message.infoLong = enable ? 1 : 0;
    if (owner) owner->handleEvent(e);
  }
}

// Expects an absolute path, as the scan starts after the leading slash. "/usr/lib" gives "/",
// "usr" indented by 2 and "lib" by 4, with cur = 2; its subfolders are then indented by 6.
void TDirListBox::newDirectory(const std::string& aDir) {
  dir = aDir;
  auto* coll = new TDirCollection(16, 16);
  // The way down from the root, one level of indent per folder.
  coll->insert(new TDirEntry{"/", "/"});
  std::string path;
  int level = 1;
  std::size_t i = 1;
  while (i < dir.size()) {
    std::size_t j = dir.find('/', i);
    if (j == std::string::npos) j = dir.size();
    std::string part = dir.substr(i, j - i);
    if (!part.empty()) {
      path += "/" + part;
      coll->insert(new TDirEntry{std::string(std::size_t(level) * 2, ' ') + part, path});
      ++level;
    }
    i = j + 1;
  }
  // Taken before the subfolders are added, while the last row is still the shown folder.
  cur = short(coll->getCount() - 1);
  // Then the subfolders of the current one.
  std::vector<std::string> subs;
  const std::string hostDir = hostName(dir);
  // A folder that cannot be opened simply shows no subfolders.
  if (DIR* d = opendir(hostDir.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name.empty() || name[0] == '.') continue;
      std::string full = (hostDir == "/" ? "" : hostDir) + "/" + name;
      struct stat st;
      // stat follows symbolic links, so a link to a folder is listed too.
      if (stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) subs.push_back(quibName(name));
    }
    closedir(d);
  }
  std::sort(subs.begin(), subs.end(), [](const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
  });
  for (const std::string& s : subs) {
    // Stops at 16379 rows, short of the limit where an insert would end in the collection's
    // error().
    if (coll->getCount() >= maxCollectionSize - 1) break;
    coll->insert(new TDirEntry{std::string(std::size_t(level) * 2, ' ') + s,
                               (dir == "/" ? "" : dir) + "/" + s});
  }
  // The old entries are destroyed only once the box holds the new collection.
  TCollection* old = items;
  newList(coll);
  TObject::destroy(old);
  focusItem(cur);
}

// ---- TChDirDialog ----

TChDirDialog::TChDirDialog(ushort aOptions, ushort histId)
    : TWindowInit(&TWindow::initFrame), TDialog(TRect(16, 2, 64, 20), "Change Directory") {
  options |= ofCentered;
  dirInput = new TInputLine(TRect(3, 3, 30, 4), maxHostPath);
  insert(dirInput);
  insert(new TLabel(TRect(2, 2, 19, 3), "~D~irectory name", dirInput));
  insert(new THistory(TRect(30, 3, 33, 4), dirInput, histId));

  TScrollBar* sb = new TScrollBar(TRect(32, 6, 33, 16));
  insert(sb);
  dirList = new TDirListBox(TRect(3, 6, 32, 16), sb);
  insert(dirList);
  insert(new TLabel(TRect(2, 5, 19, 6), "Directory ~t~ree", dirList));

  okButton = new TButton(TRect(35, 6, 45, 8), "O~K~", cmOK, bfDefault);
  insert(okButton);
  chDirButton = new TButton(TRect(35, 9, 45, 11), "~C~hdir", cmDirChange, bfNormal);
  insert(chDirButton);
  insert(new TButton(TRect(35, 12, 45, 14), "~R~evert", cmRevert, bfNormal));
  if (aOptions & cdHelpButton) insert(new TButton(TRect(35, 15, 45, 17), "Help", cmHelp, bfNormal));
  if (!(aOptions & cdNoLoadDir)) setUpDialog();
  selectNext(False);
}

void TChDirDialog::setUpDialog() {
  std::string cwd = quibCurrentDirectory();
  dirList->newDirectory(cwd);
  std::strncpy(dirInput->data, cwd.c_str(), std::size_t(dirInput->maxLen));
  dirInput->data[dirInput->maxLen] = 0;
  dirInput->selectAll(True);
  dirInput->drawView();
}

void TChDirDialog::handleEvent(TEvent& event) {
  TDialog::handleEvent(event);
  if (event.what == evCommand) {
    std::string dir;
    switch (event.message.command) {
      case cmRevert:
        // Browsing has not moved the current directory, so this returns to the folder in force
        // before it.
        dir = quibCurrentDirectory();
        break;
      case cmDirChange: {
        // The list is still empty when the dialog was built with cdNoLoadDir and setUpDialog has
        // not run.
        if (!dirList->items || dirList->range == 0) {
          clearEvent(event);
          return;
        }
        dir = dirList->dirs()->at(dirList->focused)->dir;
        break;
      }
      default:
        return;
    }
    dirList->newDirectory(dir);
    std::strncpy(dirInput->data, dir.c_str(), std::size_t(dirInput->maxLen));
    dirInput->data[dirInput->maxLen] = 0;
    dirInput->selectAll(True);
    dirInput->drawView();
    dirList->select();
    clearEvent(event);
  } else if (event.what == evBroadcast && event.message.command == cmDirSelection) {
    chDirButton->makeDefault(event.message.infoLong != 0);
  }
}

// Only cmOK is checked, so cancelling leaves the current directory alone. A False result comes
// after the message box.
Boolean TChDirDialog::valid(ushort command) {
  if (command != cmOK) return True;
  char path[maxHostPath];
  std::string text = dirInput->data;
  while (text.size() > 1 && (text.back() == '/' || text.back() == '\\')) text.pop_back();
  if (text.empty()) text = "/";
  // A DOS path as in the file dialogs: case-blind, "\" through the drive.
  if (std::string path = typedPathIn(dirList->dir, text); !path.empty()) text = path;
  expandPath(text.c_str(), path, sizeof path);
  const std::string hostPath = hostName(path);
  struct stat st;
  // chdir comes last, so it is tried only on an existing folder; it can still fail, for example
  // for lack of permission.
  if (stat(hostPath.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || chdir(hostPath.c_str()) != 0) {
    messageBox(invalidDirText, mfError | mfOKButton);
    return False;
  }
  return True;
}
