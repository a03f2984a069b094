// TFileDialog with its name line, file list and information pane.
#include "filedialog.h"

#include <dirent.h>
#include <fnmatch.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>

#include "editor.h"
#include "hostnames.h"
#include "msgbox.h"
#include "scroll.h"

// Runs a modal dialog for choosing a file or folder. The sorted list reads a directory and
// broadcasts the focused entry to its owner; from that broadcast the name line takes its text and
// the information pane its details. A double-click is turned into the open command, which ends the
// modal state like a button does. The valid method then resolves the typed text against the listed
// folder: a wildcard or a folder relists and answers False, a usable file name answers True. The
// dialog's directory and wildCard are the shared state, so they are set before each reload and
// redraw.
const char* TFileDialog::invalidFileText = "Invalid file name.";

namespace {

std::string absolute(const std::string& path) { return expandPath(path); }

// The name is converted to its host form before the lookup. stat follows symbolic links, so a link
// to a folder counts as one; a missing or unreachable path is simply not a directory.
bool isDirectory(const std::string& path) {
  struct stat st;
  return stat(hostName(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isWild(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

// The check for a trailing slash keeps the root from doubling it: "/" and "etc" give "/etc",
// "/usr" and "lib" give "/usr/lib".
std::string joinPath(const std::string& dir, const std::string& name) {
  if (dir.empty() || dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

// "name" of "/a/b/name", and "/a/b".
std::string baseName(const std::string& p) {
  std::size_t s = p.rfind('/');
  return s == std::string::npos ? p : p.substr(s + 1);
}
// A path with no slash yields ".", and "/name" yields "/" rather than an empty string.
std::string dirName(const std::string& p) {
  std::size_t s = p.rfind('/');
  if (s == std::string::npos) return ".";
  return s == 0 ? "/" : p.substr(0, s);
}

// Strips blanks at both ends only: "  a b " has a = 2 and b = 4, so three characters, "a b",
// remain. All blanks give an empty string.
std::string trimmed(const char* s) {
  std::string t = s;
  std::size_t a = t.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  std::size_t b = t.find_last_not_of(' ');
  return t.substr(a, b - a + 1);
}

// Writes straight into the line's buffer, which must hold maxLen + 1 bytes; longer text is cut
// without notice.
void setLineText(TInputLine* line, const std::string& text) {
  std::size_t n = std::min<std::size_t>(text.size(), std::size_t(line->maxLen));
  std::memcpy(line->data, text.data(), n);
  line->data[n] = 0;
  line->selectAll(True);
  line->drawView();
}

}  // namespace

// ---- TFileCollection ----

int TFileCollection::compare(void* key1, void* key2) {
  auto* a = static_cast<TSearchRec*>(key1);
  auto* b = static_cast<TSearchRec*>(key2);
  // Folders sort before files, and ".." before the other folders.
  if (a->directory != b->directory) return a->directory ? -1 : 1;
  if (a->name == b->name) return 0;
  if (a->name == "..") return -1;
  if (b->name == "..") return 1;
  int c = strcasecmp(a->name.c_str(), b->name.c_str());
  // The case-sensitive second comparison gives "Readme" and "README" a fixed order; without it
  // they would compare as equal keys.
  return c != 0 ? c : std::strcmp(a->name.c_str(), b->name.c_str());
}

// The collection holds untyped pointers, so the cast is needed for the record's destructor to run
// and release its name string.
void TFileCollection::freeItem(void* item) { delete static_cast<TSearchRec*>(item); }

// ---- TFileInputLine ----

TFileInputLine::TFileInputLine(const TRect& bounds, int aMaxLen) : TInputLine(bounds, aMaxLen) {
  eventMask |= evBroadcast;
}

void TFileInputLine::handleEvent(TEvent& event) {
  TInputLine::handleEvent(event);
  // The line follows the list only while it is not selected itself, so a focus change in the list
  // cannot replace what the user is typing.
  if (event.what == evBroadcast && event.message.command == cmFileFocused &&
      !(state & sfSelected)) {
    auto* rec = static_cast<TSearchRec*>(event.message.infoPtr);
    std::string text = rec->name;
    if (rec->directory) {
      auto* dialog = dynamic_cast<TFileDialog*>(owner);
      text += "/" + (dialog ? dialog->wildCard : std::string("*.*"));
    }
    setLineText(this, text);
  }
}

// ---- TFileList ----

TFileList::TFileList(const TRect& bounds, TScrollBar* aScrollBar)
    : TSortedListBox(bounds, 2, aScrollBar) {}

TFileList::~TFileList() {
  TObject::destroy(items);
  items = nullptr;
}

// The list owns its collection. Clearing the pointer here keeps the destructor from destroying the
// same collection again.
void TFileList::shutDown() {
  TObject::destroy(items);
  items = nullptr;
  TSortedListBox::shutDown();
}

// The broadcast carries a pointer into the collection, valid only until the next reload, so a
// receiver must copy what it wants to keep.
void TFileList::focusItem(short item) {
  TSortedListBox::focusItem(item);
  if (items && item >= 0 && item < items->getCount())
    message(owner, evBroadcast, cmFileFocused, files()->at(item));
}

void TFileList::selectItem(short item) {
  if (items && item >= 0 && item < items->getCount())
    message(owner, evBroadcast, cmFileDoubleClicked, files()->at(item));
}

// dest needs room for maxLen + 1 bytes. An index outside the list gives an empty string; a folder
// "src" is shown as "src/".
void TFileList::getText(char* dest, short item, short maxLen) {
  dest[0] = 0;
  if (!items || item < 0 || item >= items->getCount()) return;
  TSearchRec* r = files()->at(item);
  std::string t = r->name + (r->directory ? "/" : "");
  std::strncpy(dest, t.c_str(), std::size_t(maxLen));
  dest[maxLen] = 0;
}

// Builds the key for the incremental search. Folders and files sort in separate groups, so the key
// must pick one: Shift or a leading dot means folders. The returned pointer is to a member that
// the next call overwrites.
void* TFileList::getKey(const char* s) {
  searchKey_.name = s;
  searchKey_.directory = (shiftState & kbShift) != 0 || s[0] == '.';
  return &searchKey_;
}

// Replaces the list even when the folder cannot be opened: the result is then False and the list
// is empty.
Boolean TFileList::readDirectory(const std::string& dir, const std::string& wildCard) {
  directory = dir;
  auto* coll = new TFileCollection(32, 32);
  // To fnmatch "*.*" requires a dot, so a file named "Makefile" would be left out; "*" matches
  // every name.
  const std::string pattern = (wildCard == "*.*") ? std::string("*") : wildCard;
  Boolean ok = False;
  const std::string hostDir = hostName(dir);
  if (DIR* d = opendir(hostDir.c_str())) {
    ok = True;
    // The parent entry is made by hand because the loop below skips all names that begin with a
    // dot. The root gets none.
    if (dir != "/") {
      auto* up = new TSearchRec;
      up->directory = true;
      up->name = "..";
      coll->insert(up);
    }
    while (dirent* e = readdir(d)) {
      // Stops short of the collection's limit. Entries left out are the last in readdir order, not
      // in sorted order.
      if (coll->getCount() >= maxCollectionSize - 1) break;
      const std::string hostEntry = e->d_name;
      if (hostEntry.empty() || hostEntry[0] == '.') continue;  // ".", "..", hidden entries
      struct stat st;
      // The lookup uses the raw host name, while the filter and the list use the converted one.
      // Entries that stat cannot reach, such as dangling links, are skipped.
      if (stat(joinPath(hostDir, hostEntry).c_str(), &st) != 0) continue;
      const std::string name = quibName(hostEntry);
      bool isDir = S_ISDIR(st.st_mode);
      // The pattern applies to files only, without regard to case; folders stay listed so that the
      // user can move through them.
      if (!isDir && fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) != 0) continue;
      auto* r = new TSearchRec;
      r->directory = isDir;
      r->size = st.st_size;
      r->time = st.st_mtime;
      r->name = name;
      coll->insert(r);
    }
    closedir(d);
  }
  TCollection* old = items;
  newList(coll);
  // The old collection goes only after newList has been given the new one.
  TObject::destroy(old);
  if (coll->getCount() == 0) message(owner, evBroadcast, cmFileFocused, nullptr);
  return ok;
}

// ---- TFileInfoPane ----

TFileInfoPane::TFileInfoPane(const TRect& bounds) : TView(bounds) { eventMask |= evBroadcast; }

TPalette& TFileInfoPane::getPalette() const {
  static TPalette p("\x1E", 1);
  return p;
}

void TFileInfoPane::draw() {
  ushort color = getColor(1);
  TDrawBuffer b;
  auto* dialog = dynamic_cast<TFileDialog*>(owner);
  std::string path = dialog ? joinPath(dialog->directory, dialog->wildCard) : std::string();
  int w = size.x - 2;
  if (int(path.size()) > w) path = path.substr(path.size() - std::size_t(w));  // keep the end
  b.moveChar(0, ' ', color, ushort(size.x));
  b.moveStr(1, path.c_str(), color, ushort(std::max(w, 0)));
  writeLine(0, 0, size.x, 1, b);

  b.moveChar(0, ' ', color, ushort(size.x));
  if (hasFile) {
    // In the dialog's pane, 47 cells wide, w is 45, so the name gets 13 cells from column 1. The
    // usual 30-character details start at column 16.
    b.moveStr(1, file.name.c_str(), color, ushort(std::min(std::max(w - 32, 0), 255)));
    char info[64];
    if (file.directory) {
      std::snprintf(info, sizeof info, "%s", "Directory");
    } else {
      static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
      std::time_t t = std::time_t(file.time);
      std::tm tm{};
      localtime_r(&t, &tm);
      std::snprintf(info, sizeof info, "%9lld  %s %2d, %04d  %02d:%02d", file.size,
                    months[tm.tm_mon], tm.tm_mday, tm.tm_year + 1900, tm.tm_hour, tm.tm_min);
    }
    int x = std::max(1, size.x - 1 - int(std::strlen(info)));
    b.moveStr(ushort(x), info, color);
  }
  writeLine(0, 1, size.x, 1, b);
  if (size.y > 2) {
    b.moveChar(0, ' ', color, ushort(size.x));
    writeLine(0, 2, size.x, short(size.y - 2), b);
  }
}

void TFileInfoPane::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmFileFocused) {
    if (auto* r = static_cast<TSearchRec*>(event.message.infoPtr)) {
      // Copies the record, so later redraws do not depend on the list's collection, which a reload
      // destroys.
      file = *r;
      hasFile = true;
    } else {
      hasFile = false;
    }
    drawView();
  }
}

// ---- TFileDialog ----

TFileDialog::TFileDialog(const char* aWildCard, const char* aTitle, const char* inputName,
                         ushort aOptions, uchar histId)
    : TWindowInit(&TWindow::initFrame), TDialog(TRect(15, 1, 64, 20), aTitle) {
  options |= ofCentered;
  wildCard = aWildCard && *aWildCard ? aWildCard : "*.*";
  directory = quibCurrentDirectory();

  fileName = new TFileInputLine(TRect(3, 3, 31, 4), maxHostPath);
  setLineText(fileName, wildCard);
  insert(fileName);
  insert(new TLabel(TRect(2, 2, 3 + cstrlen(inputName), 3), inputName, fileName));
  insert(new THistory(TRect(31, 3, 34, 4), fileName, histId));

  TScrollBar* sb = new TScrollBar(TRect(3, 14, 34, 15));
  insert(sb);
  fileList = new TFileList(TRect(3, 6, 34, 14), sb);
  insert(fileList);
  insert(new TLabel(TRect(2, 5, 8, 6), "~F~iles", fileList));

  // Only the first button shown becomes the default. With OK and Replace requested, OK is the
  // default at row 3, Replace is at row 6 and Cancel at row 9.
  ushort opt = bfDefault;
  int y = 3;
  auto button = [&](ushort flag, const char* title, ushort command) {
    if (!(aOptions & flag)) return;
    insert(new TButton(TRect(35, y, 46, y + 2), title, command, opt));
    opt = bfNormal;
    y += 3;
  };
  button(fdOpenButton, "~O~pen", cmFileOpen);
  button(fdOKButton, "O~K~", cmFileOpen);
  button(fdReplaceButton, "~R~eplace", cmFileReplace);
  button(fdClearButton, "~C~lear", cmFileClear);
  insert(new TButton(TRect(35, y, 46, y + 2), "Cancel", cmCancel, bfNormal));
  y += 3;
  if (aOptions & fdHelpButton) insert(new TButton(TRect(35, y, 46, y + 2), "Help", cmHelp, bfNormal));

  insert(new TFileInfoPane(TRect(1, 16, 48, 18)));

  selectNext(False);
  if (!(aOptions & fdNoLoadDir)) {
    fileList->readDirectory(directory, wildCard);
    // Puts the wildcard back in case a focus broadcast during the load changed the line.
    setLineText(fileName, wildCard);
  }
}

std::string TFileDialog::getFileName() {
  std::string text = trimmed(fileName->data);
  // A blank line stands for the listed folder, so valid() just relists it.
  if (text.empty()) return directory;
  // A typed name is a DOS path: case-blind, "\" and "X:\" through the drive, others from the
  // folder listed. A host path (from "/") stands as it is.
  std::string path = typedPathIn(directory, text);
  if (path.empty()) return absolute(text[0] == '/' ? text : joinPath(directory, text));
  return absolute(path);
}

// rec must point to maxHostPath bytes. All are cleared first, so the copy of at most maxHostPath -
// 1 bytes always ends in a NUL.
void TFileDialog::getData(void* rec) {
  char* out = static_cast<char*>(rec);
  std::string name = getFileName();
  std::memset(out, 0, maxHostPath);
  std::strncpy(out, name.c_str(), maxHostPath - 1);
}

void TFileDialog::setData(void* rec) {
  char buf[maxHostPath];
  std::strncpy(buf, static_cast<const char*>(rec), maxHostPath - 1);
  buf[maxHostPath - 1] = 0;
  fileName->setData(buf);
  std::string text = trimmed(buf);
  if (text.empty()) return;
  std::string full = getFileName();
  if (isWild(text)) {
    // A wildcard (possibly with a folder) sets what the list shows.
    directory = dirName(full);
    wildCard = baseName(full);
    fileList->readDirectory(directory, wildCard);
    setLineText(fileName, text);
  } else if (isDirectory(full)) {
    directory = full;
    fileList->readDirectory(directory, wildCard);
    setLineText(fileName, text);
  } else if (text[0] == '/' && isDirectory(dirName(full))) {
    // A full path: list its folder, keep the name.
    directory = dirName(full);
    fileList->readDirectory(directory, wildCard);
    setLineText(fileName, text);
  }
}

void TFileDialog::handleEvent(TEvent& event) {
  TDialog::handleEvent(event);
  if (event.what == evCommand) {
    switch (event.message.command) {
      case cmFileOpen:
      case cmFileReplace:
      case cmFileClear:
        endModal(event.message.command);
        clearEvent(event);
        break;
      default:
        break;
    }
  } else if (event.what == evBroadcast && event.message.command == cmFileDoubleClicked) {
    // Choosing an entry in the list: as if accepted, so a folder opens and a file is taken.
    TEvent e;
    e.what = evCommand;
    e.message.command = cmFileOpen;
    e.message.infoPtr = nullptr;
    // Posts the command rather than ending here, so a double-click takes the same path as the
    // button and ends with cmFileOpen.
    putEvent(e);
    clearEvent(event);
  }
}

namespace {

// A name that can be a file here: not empty, no control bytes, each part at most 255 bytes.
bool validFileName(const std::string& path) {
  std::string base = baseName(path);
  if (base.empty() || base == "." || base == "..") return false;
  // The unsigned type matters: where char is signed, GB2312 bytes from 0x80 up would be negative
  // and be refused as control bytes.
  for (unsigned char c : path)
    if (c < 0x20) return false;
  std::size_t i = 0;
  while (i < path.size()) {
    std::size_t j = path.find('/', i);
    if (j == std::string::npos) j = path.size();
    if (j - i > 255) return false;
    i = j + 1;
  }
  return true;
}

}  // namespace

Boolean TFileDialog::valid(ushort command) {
  // Cancelling must work whatever the name line holds, so these commands pass before any check of
  // it.
  if (command == cmValid || command == cmCancel || command == cmHelp) return True;
  if (!TDialog::valid(command)) return False;
  std::string text = trimmed(fileName->data);
  std::string full = getFileName();
  // Only the last part may hold a wildcard; the folder before it has to exist, or the dialog
  // reports the name and keeps its present list.
  if (isWild(baseName(text))) {
    std::string dir = dirName(full);
    if (!isDirectory(dir)) {
      messageBox(invalidFileText, mfError | mfOKButton);
      return False;
    }
    directory = dir;
    wildCard = baseName(full);
    fileList->readDirectory(directory, wildCard);
    setLineText(fileName, wildCard);
    drawView();
    // False although nothing is wrong: the listing has changed, and the user has yet to choose a
    // file.
    return False;
  }
  if (isDirectory(full)) {
    directory = full;
    fileList->readDirectory(directory, wildCard);
    setLineText(fileName, wildCard);
    drawView();
    return False;
  }
  // The name must fit the editors' name buffers, whole.
  if (!validFileName(full) || full.size() >= std::size_t(maxHostPath)) {
    messageBox(invalidFileText, mfError | mfOKButton);
    return False;
  }
  return True;
}
