// What the host console delivers: keys already in the framework's 16-bit BIOS key codes
// (scan code high byte, character low byte), and mouse actions in screen cells.
#pragma once
#include <cstdint>

namespace term {

enum class InputKind : std::uint8_t { None, Key, MouseDown, MouseUp, MouseMove };

// BIOS keyboard flag bits (the byte at 0040:0017).
enum ShiftBits : std::uint8_t {
  kRightShift = 0x01,
  kLeftShift = 0x02,
  kCtrlShift = 0x04,
  kAltShift = 0x08,
};

// Mouse button bits.
enum ButtonBits : std::uint8_t { kLeftButton = 0x01, kRightButton = 0x02 };

struct InputEvent {
  InputKind kind = InputKind::None;
  std::uint16_t keyCode = 0;     // Key: scan << 8 | character
  std::uint8_t shiftState = 0;   // ShiftBits held with this event
  std::int16_t x = 0, y = 0;     // mouse position in cells
  std::uint8_t buttons = 0;      // ButtonBits held (MouseDown: the ones pressed)
  bool doubleClick = false;      // MouseDown that completes a double click
};

}  // namespace term
