// The commands that leave the windowed screen to run another program: compile (F9), run
// (Ctrl+F9), the examples, the DOS shell and the read-me program. Around every child the
// application gives the terminal back (suspend) and takes it again (resume); no child's exit
// status is looked at.
#include "environment.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include <conio.h>

#include "clock_views.h"
#include "dos/dos_dir.h"
#include "dos/dos_path.h"
#include "dos/dos_system.h"
#include "framework/tv.h"
#include "prompt_bar.h"
#include "rtl/gbconv.h"
#include "rtl/rtl_console.h"
#include "tutor_app.h"

namespace {

const char kCompileCommand[] = "Zumc -L\\Quib\\Lib -I\\Quib\\Include -ml -n\\Quib\\Obj %s \\Quib\\Lib\\Graphics.lib";
const char kObjDirectory[] = "\\Quib\\Obj\\";
const char kShellHint[] = "\xbc\xfc\xc8\xeb EXIT \xbf\xc9\xb7\xb5\xbb\xd8QUIB...";  // 键入 EXIT 可返回QUIB...
// 没有足够的内存空间用以编译!\n\n请用MemMaker优化一下内存,或将汉字系统上高端!具体请参考用户手册或本目录之ReadMe文档!
const char kNoCompileMemory[] =
    "\xc3\xbb\xd3\xd0\xd7\xe3\xb9\xbb\xb5\xc4\xc4\xda\xb4\xe6\xbf\xd5\xbc\xe4\xd3\xc3\xd2\xd4\xb1\xe0\xd2\xeb!"
    "\n\n"
    "\xc7\xeb\xd3\xc3MemMaker\xd3\xc5\xbb\xaf\xd2\xbb\xcf\xc2\xc4\xda\xb4\xe6,\xbb\xf2\xbd\xab\xba\xba\xd7\xd6"
    "\xcf\xb5\xcd\xb3\xc9\xcf\xb8\xdf\xb6\xcb!\xbe\xdf\xcc\xe5\xc7\xeb\xb2\xce\xbf\xbc\xd3\xc3\xbb\xa7\xca\xd6"
    "\xb2\xe1\xbb\xf2\xb1\xbe\xc4\xbf\xc2\xbc\xd6\xaeReadMe\xce\xc4\xb5\xb5!";

// Quib所在的盘不能写入, 无法编译!\n\n编译需要在\Quib\Bin和\Quib\Obj中写文件。
const char kDriveNotWritable[] =
    "Quib\xcb\xf9\xd4\xda\xb5\xc4\xc5\xcc\xb2\xbb\xc4\xdc\xd0\xb4\xc8\xeb, \xce\xde\xb7\xa8\xb1\xe0\xd2\xeb!"
    "\n\n"
    "\xb1\xe0\xd2\xeb\xd0\xe8\xd2\xaa\xd4\xda\\Quib\\Bin\xba\xcd\\Quib\\Obj\xd6\xd0\xd0\xb4\xce\xc4\xbc\xfe\xa1\xa3";

// A rename refused because the drive or its folder cannot be written (not because a tool is
// missing, which the command interpreter reports by itself).
bool writeProtected(int error) { return error == EROFS || error == EACCES || error == EPERM; }

// One word of a command line: as it stands, or quoted when it holds a blank, tab or quote.
std::string commandWord(const std::string& word) {
  std::string out(word.size() * 2 + 3, '\0');
  if (dos_quote_word(word.c_str(), out.data(), out.size()) != 0) return word;
  out.resize(std::strlen(out.c_str()));
  return out;
}

// While suspended the learner sees the terminal's own screen, not the text screen: clear it,
// so that the child's output starts at the top-left of an empty screen.
void clearTerminalForChild() { clrscr(); }

// A compile or a run shows its output on the 25 rows of the DOS screen, whatever the terminal's
// height: the terminal scrolls rows 1-25 only, so output that scrolls ends above the prompt bar
// on row 25 and nothing shows below it. The whole terminal is cleared first.
void keepToDosScreen() {
  std::fputs("\033[2J\033[1;25r", stdout);
  std::fflush(stdout);
  rtl_console_stream_wrote();
}

void releaseDosScreen() {
  std::fputs("\033[r", stdout);
  std::fflush(stdout);
  rtl_console_stream_wrote();
}

// The child may have moved the cursor and changed the colours behind the console's back: attach
// the terminal afresh, so that the next console output sets both again.
void afterChild() { rtl_console_attach_terminal(); }

// GB2312 text on standard output, shown by the terminal as the Chinese character system showed it.
void putStandardOutput(const char* text) {
  gb_out state{};
  std::string utf8;
  char piece[GB_OUT_MAX];
  for (const char* p = text; *p; ++p) utf8.append(piece, gb_out_feed(&state, static_cast<unsigned char>(*p), piece));
  utf8.append(piece, gb_out_flush(&state, piece));
  std::fputs(utf8.c_str(), stdout);
  std::fflush(stdout);
  rtl_console_stream_wrote();
}

// Any key; an extended key is taken whole, so that its second half is not left behind to end the
// next wait at once.
void waitForKey() {
  if (getch() == 0) getch();
}

}  // namespace

std::string compileCommandLine(const char* program) {
  std::string line = kCompileCommand;
  line.replace(line.find("%s"), 2, commandWord(program ? program : ""));
  return line;
}

std::string runCommandLine(const char* program) {
  char name[4 * MAXFILE];
  dos_program_name(program ? program : "", name, sizeof name);
  return commandWord(std::string(kObjDirectory) + name);
}

std::string exampleCommandLine(int n) { return std::string(kExploreDirectory) + exampleTable[n].program; }

std::string exampleSourcePath(int n) { return std::string(kExploreDirectory) + exampleTable[n].source; }

ChildLauncher& childLauncher() {
  static ChildLauncher launcher{[](const char* line) { return dos_system(line); }, [] { return dos_shell(); }};
  return launcher;
}

void TTutorApp::compileProgram(const char* program) {
  if (freeMemoryView->heapSize() < kCompileMemoryNeeded) {
    messageBox(kNoCompileMemory, mfInformation);
    return;
  }
  dos_chdir(kBinDirectory);
  // The tools carry runnable names only while a compile runs.
  if (dos_rename(kCompilerStored, kCompilerRunName) != 0 && writeProtected(errno)) {
    // On a drive that cannot be written nothing could compile; say so, not "Bad command".
    dos_chdir(kUserDirectory);
    messageBox(kDriveNotWritable, mfError | mfOKButton);
    return;
  }
  dos_rename(kLinkerStored, kLinkerRunName);
  clrscr();
  // The program's name as the host spells it (UTF-8), for the compiler to open.
  const std::string line = compileCommandLine(hostName(program ? program : "").c_str());
  suspend();
  keepToDosScreen();
  clearTerminalForChild();
  childLauncher().system(line.c_str());
  afterChild();
  showPromptBar(kContinuePrompt);
  dos_rename(kCompilerRunName, kCompilerStored);
  dos_rename(kLinkerRunName, kLinkerStored);
  dos_chdir(kUserDirectory);
  waitForKey();
  releaseDosScreen();
  resume();
  redraw();
}

void TTutorApp::runProgram(const char* program) {
  clrscr();
  const std::string line = runCommandLine(hostName(program ? program : "").c_str());
  suspend();
  keepToDosScreen();
  clearTerminalForChild();
  // The program runs in the current directory, normally the learner's working directory.
  childLauncher().system(line.c_str());
  afterChild();
  showPromptBar(kContinuePrompt);
  waitForKey();
  releaseDosScreen();
  resume();
  redraw();
}

void TTutorApp::runExample(short n) {
  if (n < 0 || n >= kExampleCount) return;
  exampleHintBox();  // OK, Enter or Esc: the example runs all the same
  suspend();
  clrscr();  // in the console's current attribute
  childLauncher().system(exampleCommandLine(n).c_str());
  afterChild();
  resume();
  // The source on the whole screen: the window covers the desktop, its two bottom rows below
  // it, and is drawn when it is inserted. It becomes the current program.
  const std::string source = quibName(dos::hostPath(exampleSourcePath(n)));
  openEditorWindow(TRect(0, 0, 80, 25), source.c_str(), True);
}

void TTutorApp::dosShell() {
  suspend();
  childLauncher().system("cls");
  const int drive = dos_getdisk();
  // Host paths are longer than DOS's 80 bytes: a full-size buffer, so the directory always comes back.
  char directory[PATH_MAX];
  const bool haveDirectory = dos_getcwd(directory, sizeof directory) != nullptr;
  // The hint on a line of its own, so that the shell's prompt does not run on after it.
  putStandardOutput(kShellHint);
  putStandardOutput("\n");
  childLauncher().shell();
  afterChild();
  dos_setdisk(drive);
  if (haveDirectory) dos_chdir(directory);
  resume();
  redraw();
}

void TTutorApp::showReadme() {
  suspend();
  childLauncher().system(kReadmeCommand);
  afterChild();
  resume();
  redraw();
}
