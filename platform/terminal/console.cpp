/*
 * Keeps the program's one console and the latest Shift flags, and plays scripted input without a
 * terminal. Pushed events wait in a queue, delayed ones in a list sorted by due time. A poll hands
 * them out through take, which also updates the Shift flags, and sleeps only while a delayed event
 * is outstanding.
 */
#include "console.h"

#include "bios_keys.h"

#include <algorithm>
#include <thread>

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

// A null c empties the slot, so the next console() makes a headless one. References from earlier
// calls dangle.
void setConsole(std::unique_ptr<Console> c) {
  auto& s = slot();
  s.reset();  // the old console gives back what it took before the new one takes it
  s = std::move(c);
}

std::uint8_t shiftFlags() { return gShiftFlags; }
void setShiftFlags(std::uint8_t flags) { gShiftFlags = flags; }

void HeadlessConsole::push(const InputEvent& ev) {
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
      // Byte 0x01 gives 0x1E01 with the Ctrl flag; Enter, Tab, Backspace and Esc have their own
      // keys and carry none.
      pushKey(code, ch < 0x20 && ch != 0x0D && ch != 0x09 && ch != 0x08 && ch != 0x1B ? kCtrlShift : 0);
    }
  }
}

void HeadlessConsole::pushAfter(int ms, const InputEvent& ev) {
  Timed t{std::chrono::steady_clock::now() + std::chrono::milliseconds(ms), ev};
  // Events due at the same instant keep their call order.
  auto at = std::upper_bound(timed_.begin(), timed_.end(), t,
                             [](const Timed& a, const Timed& b) { return a.at < b.at; });
  timed_.insert(at, t);
}

bool HeadlessConsole::take(InputEvent& ev) {
  // Queued events go first, even when a delayed one is due.
  if (next_ < queue_.size()) {
    ev = queue_[next_++];
  } else if (!timed_.empty() && std::chrono::steady_clock::now() >= timed_.front().at) {
    ev = timed_.front().ev;
    timed_.erase(timed_.begin());
  } else {
    return false;
  }
  if (ev.kind == InputKind::Key || ev.kind == InputKind::MouseDown) setShiftFlags(ev.shiftState);
  return true;
}

bool HeadlessConsole::poll(InputEvent& ev, int timeoutMs) {
  ++polls_;
  if (take(ev)) return true;
  if (timed_.empty() || timeoutMs == 0) return false;
  auto until = timed_.front().at;
  // A negative timeout waits for the first delayed event, however far off.
  if (timeoutMs > 0) until = std::min(until, std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs));
  std::this_thread::sleep_until(until);
  ++wakeUps_;
  return take(ev);
}

}  // namespace term
