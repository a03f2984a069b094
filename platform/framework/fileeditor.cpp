// TFileEditor: an editor of one host file, loaded and saved as its bytes.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "dos/safe_save.h"
#include "editor.h"
#include "hostnames.h"
#include "regular_file.h"

// Hook that saveFile calls with the editor's file name before it writes anything; while it is
// null, no call is made.
void (*TFileEditor::savingFile)(const char*) = nullptr;

// Works on the text alone, so links are not resolved and the path need not exist. A relative path
// is put behind the current directory and then rebuilt part by part: with "/home" current,
// "a/../b//c/" becomes "/home/b/c". An empty path stays empty instead of turning into the current
// directory.
std::string expandPath(const std::string& path) {
  std::string in = path;
  if (in.empty()) return in;
  if (in[0] != '/') in = quibCurrentDirectory() + "/" + in;
  // Fold "." and ".." and repeated slashes.
  std::string result;
  std::size_t i = 0;
  while (i < in.size()) {
    while (i < in.size() && in[i] == '/') ++i;
    std::size_t j = in.find('/', i);
    if (j == std::string::npos) j = in.size();
    std::string part = in.substr(i, j - i);
    i = j;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      std::size_t k = result.rfind('/');
      // ".." drops the last part already collected. At the root, result is empty and the erase
      // does nothing, so "/../x" gives "/x".
      result.erase(k == std::string::npos ? 0 : k);
      continue;
    }
    result += "/" + part;
  }
  if (result.empty()) result = "/";
  return result;
}

// The text is copied into a string before out is written, so path and out may be the same buffer;
// saveAs relies on that. A result that is too long is cut to outSize - 1 bytes.
void expandPath(const char* path, char* out, unsigned outSize) {
  if (outSize == 0) return;
  std::string result = expandPath(std::string(path ? path : ""));
  std::strncpy(out, result.c_str(), outSize - 1);
  // strncpy writes no NUL when the text fills the space, so the last byte is set here.
  out[outSize - 1] = 0;
}

// The base starts with a buffer size of 0, and loadFile makes room for the text. A failed load
// clears isValid, which valid(cmValid) then reports.
TFileEditor::TFileEditor(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                         TIndicator* aIndicator, const char* aFileName)
    : TEditor(bounds, aHScrollBar, aVScrollBar, aIndicator, 0) {
  fileName[0] = 0;
  if (aFileName && *aFileName) {
    expandPath(aFileName, fileName, sizeof fileName);
    if (isValid) isValid = loadFile();
  }
}

void TFileEditor::doneBuffer() { TEditor::doneBuffer(); }

void TFileEditor::initBuffer() { TEditor::initBuffer(); }

void TFileEditor::shutDown() {
  // The window was deactivated when it was hidden for closing, which turned the commands off;
  // another editor may be active by now and own them.
  if (state & sfActive) {
    setCmdState(cmSave, False);
    setCmdState(cmSaveAs, False);
  }
  TEditor::shutDown();
}

// Makes room for newSize bytes and keeps the gap layout: the text before the cursor stays at the
// start, the text after it moves to the new end. With 100 bytes in a 4096-byte buffer and curPtr
// at 40, a request for 5000 gives n = 8192; the last 60 bytes go to offset 8132 and the gap gains
// 4096.
Boolean TFileEditor::setBufSize(uint newSize) {
  // The buffer grows in steps of 4 KB; it never shrinks below what it holds.
  uint n = (newSize + 0x0FFF) & ~0x0FFFu;
  // A request for 0 bytes still yields a buffer, so an empty file has one to edit in.
  if (n == 0) n = 0x1000;
  if (n <= bufSize) return True;
  char* p = new (std::nothrow) char[n];
  // The old buffer is untouched at this point, so a failed allocation loses no text.
  if (!p) return False;
  uint after = bufLen - curPtr;
  if (buffer) {
    std::memcpy(p, buffer, curPtr);
    std::memcpy(p + n - after, buffer + curPtr + gapLen, after);
  }
  delete[] buffer;
  buffer = p;
  gapLen += n - bufSize;
  bufSize = n;
  return True;
}

// True means that the editor can be used, which includes a name with no file behind it yet. Every
// other failure shows its dialog here and returns False.
Boolean TFileEditor::loadFile() {
  FILE* f = openRegularFile(hostName(fileName).c_str());
  if (!f) {
    if (errno == ENOENT) {
      // A new file: an empty text under this name.
      setBufLen(0);
      return True;
    }
    editorDialog(edReadError, fileName);
    return False;
  }
  struct stat st;
  if (fstat(fileno(f), &st) != 0 || S_ISDIR(st.st_mode)) {
    std::fclose(f);
    editorDialog(edReadError, fileName);
    return False;
  }
  // The limit is checked on the full off_t value, before the cast to uint could cut off a larger
  // size.
  if (st.st_size > off_t(maxBufLength)) {
    std::fclose(f);
    editorDialog(edOutOfMemory);
    return False;
  }
  uint length = uint(st.st_size);
  if (!setBufSize(length)) {
    std::fclose(f);
    editorDialog(edOutOfMemory);
    return False;
  }
  // The text goes after the gap, which setBufLen puts at offset 0.
  std::size_t got = length ? std::fread(buffer + bufSize - length, 1, length, f) : 0;
  bool failed = got != length || std::ferror(f);
  std::fclose(f);
  if (failed) {
    editorDialog(edReadError, fileName);
    return False;
  }
  // The length is set only after a complete read. A 100-byte file in a 4096-byte buffer was read
  // to offset 3996, just where the text after the gap belongs.
  setBufLen(length);
  return True;
}

Boolean TFileEditor::save() {
  if (fileName[0] == 0) return saveAs();
  return saveFile();
}

// The dialog edits fileName in place, and the name is then made absolute. False stands for a
// cancelled dialog as well as for a failed write, and valid passes it on to keep the editor open.
Boolean TFileEditor::saveAs() {
  Boolean res = False;
  if (editorDialog(edSaveAs, fileName) != cmCancel) {
    expandPath(fileName, fileName, sizeof fileName);
    message(owner, evBroadcast, cmUpdateTitle, nullptr);
    res = saveFile();
    // The clipboard gives its name up again after the write, so it stays untitled.
    if (isClipboard()) fileName[0] = 0;
  }
  return res;
}

Boolean TFileEditor::saveFile() {
  if (savingFile) savingFile(fileName);
  // The two pieces are the text on either side of the gap. They point into the buffer without
  // copying it, so the buffer must not change until the save has returned.
  const std::string_view pieces[] = {std::string_view(buffer, curPtr),
                                     std::string_view(buffer + curPtr + gapLen, bufLen - curPtr)};
  dos::SaveOptions options;
  if (editorFlags & efBackupFiles) options.backupExtension = ".BAK";
  switch (dos::saveFile(hostName(fileName), pieces, options)) {
    case dos::SaveResult::saved: break;
    case dos::SaveResult::cannotCreate: editorDialog(edCreateError, fileName); return False;
    case dos::SaveResult::cannotWrite: editorDialog(edWriteError, fileName); return False;
  }
  // Reached only after a successful save; after an error the text still counts as modified and
  // valid asks about it again.
  modified = False;
  update(ufUpdate);
  return True;
}

void TFileEditor::handleEvent(TEvent& event) {
  TEditor::handleEvent(event);
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmSave: save(); break;
    case cmSaveAs: saveAs(); break;
    default: return;
  }
  clearEvent(event);
}

void TFileEditor::updateCommands() {
  TEditor::updateCommands();
  setCmdState(cmSave, True);
  setCmdState(cmSaveAs, True);
}

// Answering yes passes on the result of save, so a failed or cancelled save keeps the editor open.
// Answering no clears modified, so that a second call does not ask again.
Boolean TFileEditor::valid(ushort command) {
  if (command == cmValid) return isValid;
  // The clipboard is no file: it never asks to be saved.
  if (!modified || isClipboard()) return True;
  int d = fileName[0] ? edSaveModify : edSaveUntitled;
  switch (editorDialog(d, fileName)) {
    case cmYes: return save();
    case cmNo: modified = False; return True;
    default: return False;
  }
}
