// The framework's 16-bit key codes as the PC BIOS delivered them (scan code high byte,
// character low byte), and the mapping from typed ASCII to them on a US keyboard.
#pragma once
#include <cstdint>

namespace term {

namespace key {
constexpr std::uint16_t Esc = 0x011B, Enter = 0x1C0D, Tab = 0x0F09, ShiftTab = 0x0F00,
                        Back = 0x0E08, CtrlEnter = 0x1C0A;
constexpr std::uint16_t Up = 0x4800, Down = 0x5000, Left = 0x4B00, Right = 0x4D00,
                        Home = 0x4700, End = 0x4F00, PgUp = 0x4900, PgDn = 0x5100,
                        Ins = 0x5200, Del = 0x5300;
constexpr std::uint16_t CtrlLeft = 0x7300, CtrlRight = 0x7400, CtrlHome = 0x7700,
                        CtrlEnd = 0x7500, CtrlPgUp = 0x8400, CtrlPgDn = 0x7600,
                        CtrlUp = 0x8D00, CtrlDown = 0x9100;
constexpr std::uint16_t CtrlIns = 0x0400, ShiftIns = 0x0500, CtrlDel = 0x0600, ShiftDel = 0x0700;
constexpr std::uint16_t AltX = 0x2D00;
}  // namespace key

// Function key n (1..12) with a modifier group: 0 plain, 1 Shift, 2 Ctrl, 3 Alt.
std::uint16_t functionKeyCode(int n, int group);
// The code typing this ASCII byte gives (printable, CR, Tab, BS, Esc, control characters);
// 0 for bytes that have none.
std::uint16_t asciiKeyCode(std::uint8_t ch);
// Alt held with this ASCII key (letters, digits, punctuation, Enter, Backspace, Tab, Esc); 0 if none.
std::uint16_t altKeyCode(std::uint8_t ch);
// The BIOS scan code of the key that types this ASCII character (0 if none).
std::uint8_t scanCodeOf(std::uint8_t ch);

}  // namespace term
