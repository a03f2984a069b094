// Quib's entry: fixes the drive, decides text or graphics mode, extends the search path that
// every child inherits, shows the start-up picture in graphics mode, makes the learner's working
// directory current and runs the application until it quits.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <conio.h>

#include "dos/dos_dir.h"
#include "dos/dos_path.h"
#include "dos/dos_system.h"
#include "rtl/rtl_console.h"
#include "terminal/console.h"
#include "terminal/terminal_console.h"
#include "tutor_app.h"
#include "tutor_state.h"
#include "vga/vga.h"

namespace {

const char kPathPrefix[] = "\\Quib\\Bin;\\Quib;";
const char kStartPictureCommand[] = "\\Quib\\Explore\\Imvo \\Quib\\Explore\\QubVarno.bmp";
const char kUserDirectory[] = "\\Quib\\User";
const char kProductDirectory[] = "\\Quib";

// "PATH=" + the prefix + the old value, handed to the environment for good: children started
// at any time later see it.
void extendSearchPath() {
  const char* old = std::getenv("PATH");
  if (!old) old = "";
  const std::size_t size = std::strlen(old) + 30;
  char* entry = static_cast<char*>(std::malloc(size));
  if (!entry) return;
  std::snprintf(entry, size, "PATH=%s%s", kPathPrefix, old);
  dos_putenv(entry);  // keeps the block (or a host-form copy of it): never freed
}

}  // namespace

int main(int argc, char** argv) {
  // The drive: a program path with a drive letter names it; on Linux the drive is the folder
  // that holds Quib/, found from the program's own path (QUIB_DRIVE overrides).
  if (argv[0] && argv[0][0] && argv[0][1] == ':') dos_setdisk(std::toupper(argv[0][0]) - 'A');
  dos_drive_from_program(argv[0]);
  setenv("QUIB_DRIVE", dos_drive_root(), 1);  // children map their DOS paths on the same drive

  if (argc >= 2) graphicsMode = 1;

  extendSearchPath();

  // The screen still belongs to the terminal here, so nothing is suspended around the picture.
  if (graphicsMode) dos_system(kStartPictureCommand);
  if (graphicsMode) vga_set_mode_12h();  // the lesson pager draws its titles into this frame

  dos_chdir(kUserDirectory);

  if (!term::startTerminalConsole()) return 1;
  rtl_console_attach_screen();
  {
    TTutorApp app;
    theApp = &app;
    app.run();
    textmode(C80);
    if (graphicsMode) vga_presenter_close();  // graphics mode ends: the window goes, the last frame is written
    dos_chdir(kProductDirectory);
  }
  rtl_console_attach_terminal();
  term::setConsole(nullptr);  // gives the terminal back as it was
  return 0;
}
