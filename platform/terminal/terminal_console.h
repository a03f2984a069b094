// The console that shows the text screen in the host terminal (ncursesw) and reads its input.
//
//   std::string err;
//   auto c = term::makeTerminalConsole(&err);   // takes the terminal
//   if (!c) { std::fprintf(stderr, "%s\n", err.c_str()); return 1; }
//   term::setConsole(std::move(c));             // the program's console from now on
//   ... run; destroying the console (setConsole(nullptr), or the end of the program) gives
//   the terminal back.
//
// Or simply: if (!term::startTerminalConsole()) return 1;   (prints the message itself)
//
// While it runs: the 80 x 25 screen shows in the top-left corner; the terminal is raw (Ctrl+C,
// Ctrl+Q, Ctrl+S, Ctrl+Z are keys, no flow control); bracketed paste and SGR mouse reports are on.
// The terminal is given back on normal exit, on an uncaught exception or abort, and on SIGINT,
// SIGTERM, SIGHUP, SIGQUIT (then the signal takes its usual course). SIGTSTP gives it back and
// stops; on SIGCONT it is taken again and redrawn. End of input (the terminal went away) counts
// as SIGHUP.
//
// A terminal smaller than 80 x 25 shows a message in Chinese and English until it has grown.
// Esc at that message: at start, makeTerminalConsole gives the terminal back and returns null
// (error "cancelled"; the caller exits with status 1); while the program runs, poll() delivers
// the quit key Alt+X (0x2D00), so that the program closes the way it always does and asks about
// unsaved work. Other input is ignored while the message shows.
//
// Ending in order. Once setEndWork has been called, SIGHUP and SIGTERM no longer end the program
// inside their handler: the handler notes the signal and wakes the console's wait, and the wait
// (poll(), or whoever calls actOnEndSignal) then runs the work in ordinary context while the
// screen is still the program's, gives the terminal back, prints the line the work returned (if
// any) on standard error, and ends the process by that signal. Repeats of either signal change
// nothing meanwhile (a closed terminal sends SIGHUP more than once); SIGINT and SIGQUIT still end
// the program at once.
//
// The locale: the character type becomes UTF-8 (the user's, else C.UTF-8); only LC_CTYPE is
// touched. Without any UTF-8 locale makeTerminalConsole fails with a message.
#pragma once
#include <memory>
#include <string>

#include "console.h"

namespace term {

std::unique_ptr<Console> makeTerminalConsole(std::string* error = nullptr);

// makeTerminalConsole + setConsole; on failure prints the message to stderr and returns false.
bool startTerminalConsole();

// What to save before the program ends by SIGHUP or SIGTERM; returns the line for standard
// error (empty: none). Null: those signals end the program at once again.
using EndWork = std::string (*)(int signal);
void setEndWork(EndWork work);

// Runs the orderly end now if SIGHUP or SIGTERM was noted; returns only when none was. For waits
// that do not go through poll() (a key wait of the run-time library while the terminal is lent
// out); does nothing when no terminal console runs.
void actOnEndSignal();

// The message the terminal shows while it is smaller than 80 x 25 (UTF-8).
extern const char* const kTooSmallMessage;

}  // namespace term
