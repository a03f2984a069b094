// Quib's entry: fixes the drive, decides text or graphics mode, extends the search path that
// every child inherits, shows the start-up picture in graphics mode, makes the learner's working
// directory current and runs the application until it quits.
#include <conio.h>

#include <cstdio>

#include "dos/dos_dir.h"
#include "dos/dos_system.h"
#include "rtl/rtl_console.h"
#include "recovery.h"
#include "startup.h"
#include "terminal/console.h"
#include "terminal/terminal_console.h"
#include "tutor_app.h"
#include "tutor_state.h"
#include "vga/vga.h"

namespace {

const char kStartPictureCommand[] = "\\Quib\\Explore\\Imvo \\Quib\\Explore\\QubVarno.bmp";
const char kUserDirectory[] = "\\Quib\\User";
const char kProductDirectory[] = "\\Quib";

}  // namespace

int main(int argc, char** argv) {
  useProgramDrive(argv[0]);
  if (const std::string problem = driveProblem(); !problem.empty()) {
    std::fprintf(stderr, "quib: %s\n", problem.c_str());
    return 1;
  }

  graphicsMode = graphicsModeFor(argc);

  extendSearchPath();

  // The screen still belongs to the terminal here, so nothing is suspended around the picture.
  // The picture program loads its graphics driver from the current directory: it starts in
  // \Quib, where the learner starts Quib, whichever folder Quib was started from.
  if (graphicsMode) {
    dos_chdir(kProductDirectory);
    dos_system(kStartPictureCommand);
  }
  if (graphicsMode) vga_set_mode_12h();  // the lesson pager draws its titles into this frame

  dos_chdir(kUserDirectory);

  if (!term::startTerminalConsole()) return 1;
  rtl_console_attach_screen();
  installOrderlyEnd();
  {
    TTutorApp app;
    theApp = &app;
    showRecoveryCopies();
    app.run();
    textmode(C80);
    if (graphicsMode) vga_presenter_close();  // graphics mode ends: the window goes, the last frame is written
    dos_chdir(kProductDirectory);
  }
  rtl_console_attach_terminal();
  term::setConsole(nullptr);  // gives the terminal back as it was
  return 0;
}
