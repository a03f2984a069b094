/*
 * Copies one terminfo entry into plain strings, flags and a colour count, then expands the
 * parameterised strings on request. Loading borrows the library's current-terminal pointer and
 * puts the earlier one back on success and failure alike, so the expansions depend only on the
 * copies.
 */
#include "terminal_caps.h"

#include <fcntl.h>
#include <unistd.h>

// The few terminfo calls used here; the library's term.h would bring a macro for every
// capability name (lines, columns, ...) into every file that includes it.
extern "C" {
// C linkage carries no parameter types: a declaration that differs from the library's would still
// link.
int setupterm(const char*, int, int*);
char* tigetstr(const char*);
int tigetnum(const char*);
int tigetflag(const char*);
char* tiparm(const char*, ...);
void* set_curterm(void*);
int del_curterm(void*);
}

namespace term {

namespace {

// tigetstr gives null for an absent capability and -1 for a name that is not a string capability;
// both become "".
std::string str(const char* name) {
  char* v = tigetstr(name);
  if (!v || v == reinterpret_cast<char*>(-1)) return {};
  return v;
}

// The result of tiparm lives in a buffer the library reuses, so it is copied before another call
// can overwrite it.
std::string expand(const std::string& cap, int a) {
  if (cap.empty()) return {};
  const char* r = tiparm(cap.c_str(), a);
  return r ? r : "";
}

std::string expand(const std::string& cap, int a, int b) {
  if (cap.empty()) return {};
  const char* r = tiparm(cap.c_str(), a, b);
  return r ? r : "";
}

}  // namespace

bool TerminalCaps::load(const char* name, std::string* err) {
  int fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);  // the entry only: no size from a terminal
  int status = 0;
  void* before = set_curterm(nullptr);
  // With a status pointer setupterm returns an error; with null it would print a message and exit
  // the program.
  int rc = setupterm(name, fd, &status);
  if (fd >= 0) ::close(fd);
  if (rc != 0) {
    set_curterm(before);
    if (err) *err = std::string("unknown terminal type \"") + (name ? name : "") + "\"";
    return false;
  }
  cup = str("cup");
  hpa = str("hpa");
  cuf = str("cuf");
  cub = str("cub");
  ich = str("ich");
  dch = str("dch");
  setaf = str("setaf");
  setab = str("setab");
  cuf1 = str("cuf1");
  cub1 = str("cub1");
  cr = str("cr");
  ich1 = str("ich1");
  dch1 = str("dch1");
  clear = str("clear");
  sgr0 = str("sgr0");
  bold = str("bold");
  rev = str("rev");
  civis = str("civis");
  cnorm = str("cnorm");
  smcup = str("smcup");
  rmcup = str("rmcup");
  autoMargin = tigetflag("am") > 0;
  eatNewline = tigetflag("xenl") > 0;
  colours = tigetnum("colors");
  // A missing number comes back negative, so a monochrome entry ends up with 0.
  if (colours < 0) colours = 0;
  // tiparm needs no loaded entry; the strings are ours now.
  del_curterm(set_curterm(before));
  return true;
}

// Row first, both counted from 0: on xterm moveTo(4, 9) gives ESC [5;10H, the entry itself adding
// the 1.
std::string TerminalCaps::moveTo(int y, int x) const { return expand(cup, y, x); }
std::string TerminalCaps::column(int x) const { return expand(hpa, x); }
std::string TerminalCaps::right(int n) const { return expand(cuf, n); }
std::string TerminalCaps::left(int n) const { return expand(cub, n); }
// Having ich1 alone covers only n == 1; insertChars(3) is then "".
std::string TerminalCaps::insertChars(int n) const {
  if (n == 1 && !ich1.empty()) return ich1;
  return expand(ich, n);
}
std::string TerminalCaps::deleteChars(int n) const {
  if (n == 1 && !dch1.empty()) return dch1;
  return expand(dch, n);
}
std::string TerminalCaps::foreground(int c) const { return expand(setaf, c); }
std::string TerminalCaps::background(int c) const { return expand(setab, c); }

}  // namespace term
