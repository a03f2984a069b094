#include "bios_keys.h"

namespace term {

namespace {

// Scan codes of the US keyboard for each printable ASCII character (0x20..0x7E).
constexpr std::uint8_t kPrintableScan[95] = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28,  //  !"#$%&'
    0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  // ()*+,-./
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,  // 01234567
    0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // 89:;<=>?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // @ABCDEFG
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // HIJKLMNO
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // PQRSTUVW
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // XYZ[\]^_
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // `abcdefg
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // hijklmno
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // pqrstuvw
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,        // xyz{|}~
};

}  // namespace

std::uint8_t scanCodeOf(std::uint8_t ch) {
  if (ch >= 0x20 && ch <= 0x7E) return kPrintableScan[ch - 0x20];
  return 0;
}

std::uint16_t functionKeyCode(int n, int group) {
  if (n < 1 || n > 12 || group < 0 || group > 3) return 0;
  if (n <= 10) {
    static constexpr std::uint8_t base[4] = {0x3B, 0x54, 0x5E, 0x68};
    return static_cast<std::uint16_t>((base[group] + n - 1) << 8);
  }
  static constexpr std::uint8_t f11[4] = {0x85, 0x87, 0x89, 0x8B};
  return static_cast<std::uint16_t>((f11[group] + n - 11) << 8);
}

std::uint16_t asciiKeyCode(std::uint8_t ch) {
  switch (ch) {
    case 0x0D: return key::Enter;
    case 0x0A: return 0x240A;  // Ctrl+J
    case 0x09: return key::Tab;
    case 0x08:
    case 0x7F: return key::Back;
    case 0x1B: return key::Esc;
    case 0x00: return 0x0300;  // Ctrl+2 / Ctrl+Space
    case 0x1C: return 0x2B1C;  // Ctrl+Backslash
    case 0x1D: return 0x1B1D;  // Ctrl+]
    case 0x1E: return 0x071E;  // Ctrl+6
    case 0x1F: return 0x0C1F;  // Ctrl+-
    default: break;
  }
  if (ch >= 0x01 && ch <= 0x1A)  // Ctrl+letter: the letter's scan code, the control character
    return static_cast<std::uint16_t>(scanCodeOf(static_cast<std::uint8_t>('a' + ch - 1)) << 8 | ch);
  if (ch >= 0x20 && ch <= 0x7E) return static_cast<std::uint16_t>(scanCodeOf(ch) << 8 | ch);
  return 0;
}

std::uint16_t altKeyCode(std::uint8_t ch) {
  if (ch >= 'A' && ch <= 'Z') ch = static_cast<std::uint8_t>(ch - 'A' + 'a');
  switch (ch) {
    case 0x0D: return 0x1C00;
    case 0x08:
    case 0x7F: return 0x0E00;
    case 0x09: return 0xA500;
    case 0x1B: return 0x0100;
    case ' ': return 0x3920;
    default: break;
  }
  if (ch >= 0x01 && ch <= 0x1A)  // Ctrl+Alt+letter arrives as ESC and a control character
    return static_cast<std::uint16_t>(scanCodeOf(static_cast<std::uint8_t>('a' + ch - 1)) << 8);
  if (ch > 0x20 && ch <= 0x7E) {
    std::uint8_t sc = scanCodeOf(ch);
    // The top row (digits, minus, equals) has its own Alt codes: Alt+1 0x7800 ... Alt+= 0x8300.
    if (sc >= 0x02 && sc <= 0x0D) return static_cast<std::uint16_t>((sc + 0x76) << 8);
    return static_cast<std::uint16_t>(sc << 8);
  }
  return 0;
}

}  // namespace term
