#include "recovery.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "course/atomic_file.h"
#include "course/course_index.h"
#include "dos/dos_path.h"
#include "dos/safe_save.h"
#include "framework/hostnames.h"
#include "framework/tv.h"
#include "rtl/rtl_console.h"
#include "terminal/terminal_console.h"

namespace {

const char kUserFolder[] = "\\Quib\\User";
const char kListFile[] = "\\Quib\\Recover.lst";
const char kExtension[] = ".SAV";
// 上次Quib没有正常退出, 未存盘的文本存在:
const char kNotice[] =
    "\xc9\xcf\xb4\xceQuib\xc3\xbb\xd3\xd0\xd5\xfd\xb3\xa3\xcd\xcb\xb3\xf6, "
    "\xce\xb4\xb4\xe6\xc5\xcc\xb5\xc4\xce\xc4\xb1\xbe\xb4\xe6\xd4\xda:";

bool exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

bool isRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The last component of a host path.
std::string baseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// ".SAV", then "1.SAV", "2.SAV", ...: what replaces a file's extension in its n-th choice.
std::string copySuffix(int n) { return (n ? std::to_string(n) : std::string()) + kExtension; }

std::string editorText(const TEditor& e) {
  std::string text(e.buffer, e.curPtr);
  text.append(e.buffer + e.curPtr + e.gapLen, e.bufLen - e.curPtr);
  return text;
}

// Chooses the names of one round of copies: none twice, never the editor's own file, and for an
// untitled text none that an earlier run left.
class CopyNames {
 public:
  // The file's name with the extension .SAV, or with 1.SAV, 2.SAV, ... when that is taken.
  std::string beside(const std::string& file) {
    for (int n = 0;; ++n) {
      std::string name = dos::withExtension(file, copySuffix(n));
      if (name != file && used_.insert(name).second) return name;
    }
  }
  // NONAME00.SAV, NONAME01.SAV, ... in the learner's folder: the first free one.
  std::string untitled() {
    const std::string folder = dos::hostPath(kUserFolder) + "/";
    for (int n = 0;; ++n) {
      char stem[24];
      std::snprintf(stem, sizeof stem, "NONAME%02d", n);
      std::string name = folder + stem + kExtension;
      if (!exists(name) && used_.insert(name).second) return name;
    }
  }
  // In the learner's folder under the file's name, when beside it could not be written.
  std::string inUserFolder(const std::string& file) {
    const std::string inUser = dos::hostPath(kUserFolder) + "/" + baseName(file);
    for (int n = 0;; ++n) {
      std::string name = dos::withExtension(inUser, copySuffix(n));
      if (!exists(name) && used_.insert(name).second) return name;
    }
  }

 private:
  std::set<std::string> used_;
};

// A copy is no more readable than its file: a new copy starts with the file's permission bits,
// which the safe write then keeps. True when the copy was made here (empty as yet).
bool takeModeOf(const std::string& file, const std::string& copy) {
  struct stat st;
  if (file.empty() || ::stat(file.c_str(), &st) != 0) return false;
  const mode_t mode = st.st_mode & 0777;
  int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) {
    ::chmod(copy.c_str(), mode);  // a copy from an earlier run
    return false;
  }
  ::fchmod(fd, mode);  // whatever the umask took away
  ::close(fd);
  return true;
}

struct Collected {
  std::vector<TFileEditor*> editors;
};

void collectModified(TView* p, void* args) {
  auto* w = dynamic_cast<TEditWindow*>(p);
  if (!w || !w->editor || !w->editor->modified || w->editor->isClipboard()) return;
  static_cast<Collected*>(args)->editors.push_back(w->editor);
}

const char* signalName(int sig) {
  switch (sig) {
    case SIGHUP: return "the terminal went away (SIGHUP)";
    case SIGTERM: return "asked to end (SIGTERM)";
    default: return "ended by a signal";
  }
}

std::string endInOrder(int sig) {
  const std::vector<RecoveryCopy> copies = keepUnsavedWork();
  doneCourseIndex();  // the learner's place, as at Alt+X
  recordRecoveryCopies(copies);
  return recoveryLine(sig, copies);
}

}  // namespace

std::vector<RecoveryCopy> keepUnsavedWork() {
  Collected found;
  if (TProgram::deskTop) TProgram::deskTop->forEach(collectModified, &found);
  CopyNames names;
  std::vector<RecoveryCopy> copies;
  for (TFileEditor* e : found.editors) {
    RecoveryCopy c;
    c.editorFile = e->fileName[0] ? hostName(e->fileName) : std::string();
    const std::string text = editorText(*e);
    std::string target = c.editorFile.empty() ? names.untitled() : names.beside(c.editorFile);
    const bool made = takeModeOf(c.editorFile, target);
    if (!replaceFileAtomically(target, text, &c.error) && !c.editorFile.empty()) {
      if (made) ::unlink(target.c_str());
      target = names.inUserFolder(c.editorFile);
      takeModeOf(c.editorFile, target);
      std::string second;
      if (replaceFileAtomically(target, text, &second)) c.error.clear();
    }
    if (c.error.empty()) c.copy = target;
    copies.push_back(std::move(c));
  }
  return copies;
}

void recordRecoveryCopies(const std::vector<RecoveryCopy>& copies) {
  const std::string list = dos::hostPath(kListFile);
  std::string text;
  {
    std::ifstream in(list, std::ios::binary);
    std::ostringstream old;
    old << in.rdbuf();
    text = old.str();
  }
  bool added = false;
  for (const RecoveryCopy& c : copies) {
    if (c.copy.empty() || c.copy.find('\n') != std::string::npos) continue;
    text += c.copy + "\n";
    added = true;
  }
  if (added) replaceFileAtomically(list, text, nullptr);
}

std::vector<std::string> takeRecoveryCopies() {
  const std::string list = dos::hostPath(kListFile);
  std::vector<std::string> copies;
  std::ifstream in(list, std::ios::binary);
  if (!in) return copies;
  std::set<std::string> seen;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && isRegularFile(line) && seen.insert(line).second) copies.push_back(line);
  in.close();
  ::unlink(list.c_str());
  return copies;
}

void showRecoveryCopies() {
  const std::vector<std::string> copies = takeRecoveryCopies();
  if (copies.empty() || !TProgram::deskTop) return;
  std::string text = kNotice;
  std::size_t widest = 40;
  for (const std::string& c : copies) {
    const std::string shown = quibName(c);  // the screen shows GB2312
    text += "\n" + shown;
    widest = std::max(widest, shown.size());
  }
  const TPoint desk = TProgram::deskTop->size;
  const int width = std::min<int>(desk.x, static_cast<int>(widest) + 6);
  const int height = std::min<int>(desk.y, static_cast<int>(copies.size()) + 7);
  TRect r(0, 0, width, height);
  r.move((desk.x - width) / 2, (desk.y - height) / 2);
  messageBoxRect(r, text.c_str(), mfInformation | mfOKButton);
}

std::string recoveryLine(int sig, const std::vector<RecoveryCopy>& copies) {
  if (copies.empty()) return {};
  std::string kept, lost;
  for (const RecoveryCopy& c : copies) {
    const std::string what = c.editorFile.empty() ? "an untitled text" : c.editorFile;
    if (!c.copy.empty())
      kept += (kept.empty() ? "" : ", ") + c.copy;
    else
      lost += (lost.empty() ? "" : "; ") + what + " (" + c.error + ")";
  }
  std::string line = std::string("quib: ") + signalName(sig) + ": ";
  if (!kept.empty()) line += "unsaved text kept in " + kept;
  if (!lost.empty()) line += (kept.empty() ? "" : "; ") + std::string("could not keep ") + lost;
  return line;
}

void installOrderlyEnd() {
  term::setEndWork(endInOrder);
  // The prompt bar waits for its key through the run-time library while the terminal is lent out.
  rtl_set_signal_check(term::actOnEndSignal);
}
