// What Quib keeps when it must end without asking: the terminal went away (SIGHUP) or the system
// asked it to end (SIGTERM). Every modified editor's text goes to a recovery copy, written the
// safe way: beside its file as <name>.SAV, an untitled one as \Quib\User\NONAME<nn>.SAV. The
// course index is written back as at a normal end. The copies are listed in \Quib\Recover.lst,
// so that the next start can say in a message box where they are.
#pragma once
#include <string>
#include <vector>

// One recovery copy of one editor: where it went, or why it could not be written.
struct RecoveryCopy {
  std::string editorFile;  // the editor's file (host form), empty for an untitled text
  std::string copy;        // the host path of the copy; empty when none could be written
  std::string error;
};

// Writes a recovery copy of each modified editor window on the desktop (the clipboard aside).
// A copy that cannot go beside its file goes into \Quib\User.
std::vector<RecoveryCopy> keepUnsavedWork();

// Adds the copies to the list that the next start shows.
void recordRecoveryCopies(const std::vector<RecoveryCopy>& copies);
// The listed copies that still exist; the list is used up.
std::vector<std::string> takeRecoveryCopies();
// At start: a message box that names the recovery copies of an earlier run, if there are any.
void showRecoveryCopies();

// The line for standard error that names the copies (empty when there were none).
std::string recoveryLine(int signal, const std::vector<RecoveryCopy>& copies);

// Makes SIGHUP and SIGTERM end Quib in order: copies, course index, terminal, line.
void installOrderlyEnd();
