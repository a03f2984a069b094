// What the host terminal can do, read once from its terminfo entry: cursor moves, insert and
// delete character, colours, the screen modes. The painter builds its output from these strings.
#pragma once
#include <string>

namespace term {

struct TerminalCaps {
  // Loads the entry of the terminal type name (the TERM value). False, with a message in *err,
  // when the type is unknown. A terminal that cannot place the cursor has no cup.
  bool load(const char* name, std::string* err = nullptr);

  // Parameterised strings, expanded with tiparm; empty when the terminal lacks them.
  std::string cup, hpa, cuf, cub, ich, dch, setaf, setab;
  // Plain strings.
  std::string cuf1, cub1, cr, ich1, dch1, clear, sgr0, bold, rev, civis, cnorm, smcup, rmcup;
  bool autoMargin = false;  // writing the last column wraps ...
  bool eatNewline = false;  // ... but only with the next character (xenl)
  int colours = 0;

  // The expansions, "" when the capability is missing.
  std::string moveTo(int y, int x) const;
  std::string column(int x) const;
  std::string right(int n) const;
  std::string left(int n) const;
  std::string insertChars(int n) const;
  std::string deleteChars(int n) const;
  std::string foreground(int c) const;
  std::string background(int c) const;
};

}  // namespace term
