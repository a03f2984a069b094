/*
 * Reads the terminal's screen cells back as raw bytes and attributes; text is searched row by row,
 * so wrapped text goes unfound.
 */
#include "scripted_console.h"

std::string screenRow(int y) {
  std::string s;
  for (int x = 0; x < term::kScreenCols; ++x) s += char(term::screen().get(x, y).ch);
  return s;
}

unsigned char screenAttr(int x, int y) { return term::screen().get(x, y).attr; }

bool screenHas(const std::string& text) {
  for (int y = 0; y < term::kScreenRows; ++y)
    if (screenRow(y).find(text) != std::string::npos) return true;
  return false;
}
