/*
 * Keeps the program's one console and its Shift flags, and plays scripted input. The first
 * console() call creates a headless console if none is installed. Pushed keys and text queue up as
 * events, and poll hands them out in order, updating the flags as each key or mouse press is
 * delivered.
 */
#include "console.h"

#include "bios_keys.h"

namespace term {

namespace {

std::unique_ptr<Console>& slot() {
  static std::unique_ptr<Console> c;
  return c;
}

std::uint8_t gShiftFlags = 0;

}  // namespace

Console& console() {
  auto& c = slot();
  if (!c) c = std::make_unique<HeadlessConsole>();
  return *c;
}

void setConsole(std::unique_ptr<Console> c) {
  auto& s = slot();
  s.reset();  // the old console gives back what it took before the new one takes it
  s = std::move(c);
}

std::uint8_t shiftFlags() { return gShiftFlags; }
void setShiftFlags(std::uint8_t flags) { gShiftFlags = flags; }

void HeadlessConsole::push(const InputEvent& ev) {
  // Once everything is read, the queue restarts at index 0 instead of growing with the script.
  if (next_ == queue_.size()) {
    queue_.clear();
    next_ = 0;
  }
  queue_.push_back(ev);
}

void HeadlessConsole::pushKey(std::uint16_t keyCode, std::uint8_t shift) {
  InputEvent ev;
  ev.kind = InputKind::Key;
  ev.keyCode = keyCode;
  ev.shiftState = shift;
  push(ev);
}

void HeadlessConsole::pushText(const char* text) {
  if (!text) return;
  for (const auto* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    std::uint8_t ch = *p;
    if (ch == '\n') {
      pushKey(key::Enter);
    } else if (ch >= 0x80) {
      pushKey(ch);  // one byte of a GB2312 pair: character code, scan code 0
    } else if (std::uint16_t code = asciiKeyCode(ch)) {
      // Byte 0x03 becomes 0x2E03 with the Ctrl flag; Tab, Enter, Backspace and Esc are keys of
      // their own.
      pushKey(code, ch < 0x20 && ch != 0x0D && ch != 0x09 && ch != 0x08 && ch != 0x1B ? kCtrlShift : 0);
    }
  }
}

bool HeadlessConsole::poll(InputEvent& ev, int /*timeoutMs*/) {
  ++polls_;
  if (next_ >= queue_.size()) return false;
  ev = queue_[next_++];
  if (ev.kind == InputKind::Key || ev.kind == InputKind::MouseDown) setShiftFlags(ev.shiftState);
  return true;
}

}  // namespace term
