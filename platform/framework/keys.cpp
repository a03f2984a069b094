/*
 * Converts between characters and Alt key codes, which have a zero low byte and a scan code in the
 * high byte, by indexing strings that list the letter rows.
 */
#include "keys.h"

#include <cctype>
#include <cstring>

namespace {

// Scan codes of the letter keys of the PC keyboard, by row.
constexpr const char* kRow1 = "QWERTYUIOP";  // 0x10..0x19
constexpr const char* kRow2 = "ASDFGHJKL";   // 0x1E..0x26
constexpr const char* kRow3 = "ZXCVBNM";     // 0x2C..0x32

}  // namespace

char getAltChar(ushort keyCode) {
  if ((keyCode & 0xFF) != 0) return 0;
  int scan = keyCode >> 8;
  if (scan == 0x02) return ' ';
  if (scan >= 0x10 && scan <= 0x19) return kRow1[scan - 0x10];
  if (scan >= 0x1E && scan <= 0x26) return kRow2[scan - 0x1E];
  if (scan >= 0x2C && scan <= 0x32) return kRow3[scan - 0x2C];
  // Digits run from 1 upwards, with 0 after 9: 0x7A gives '3'.
  if (scan >= 0x78 && scan <= 0x80) return char('1' + scan - 0x78);
  if (scan == 0x81) return '0';
  return 0;
}

ushort getAltCode(char ch) {
  int c = std::toupper(static_cast<unsigned char>(ch));
  if (c == ' ') return 0x0200;
  if (c >= '1' && c <= '9') return ushort((0x78 + c - '1') << 8);
  if (c == '0') return 0x8100;
  const char* rows[] = {kRow1, kRow2, kRow3};
  const int bases[] = {0x10, 0x1E, 0x2C};
  for (int r = 0; r < 3; ++r) {
    // strchr would find the row's own NUL for c = 0, hence the test.
    const char* p = c ? std::strchr(rows[r], c) : nullptr;
    // 'd' is at index 2 of the second row: 0x1E + 2 gives 0x2000.
    if (p) return ushort((bases[r] + (p - rows[r])) << 8);
  }
  return 0;
}

char hotKeyOf(const char* s) {
  if (!s) return 0;
  const char* p = std::strchr(s, '~');
  if (!p || p[1] == 0 || p[1] == '~') return 0;
  return char(std::toupper(static_cast<unsigned char>(p[1])));
}
