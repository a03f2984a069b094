#include "graphics_window.h"

#include <deque>

#include "rtl/rtl_console.h"
#include "terminal/console.h"
#include "vga/vga.h"

namespace {

// As many keys as the BIOS type-ahead buffer held; more are dropped.
constexpr std::size_t kMaxWaitingKeys = 16;
std::deque<ushort> waitingKeys;

void windowKey(unsigned short biosKey) {
  // While the terminal is given back (a compile's or run's prompt bar waits for any key), the
  // key belongs to that wait.
  if (term::console().suspended()) {
    rtl_key_inject(biosKey);
    return;
  }
  if (waitingKeys.size() < kMaxWaitingKeys) waitingKeys.push_back(biosKey);
}

}  // namespace

void attachGraphicsWindow() {
  waitingKeys.clear();
  vga_set_window_handlers(windowKey, vga_window_hide);
}

bool takeGraphicsWindowKey(TEvent& event) {
  if (waitingKeys.empty()) return false;
  event = TEvent();
  event.what = evKeyDown;
  event.keyDown.keyCode = waitingKeys.front();
  waitingKeys.pop_front();
  return true;
}
