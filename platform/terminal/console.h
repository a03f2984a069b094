// The host side of the text screen: shows it and delivers input. One console serves the program:
// the ncurses terminal when Quib runs, the headless one in tests.
#pragma once
#include <memory>
#include <vector>

#include "input_event.h"
#include "text_screen.h"

namespace term {

class Console {
 public:
  virtual ~Console() = default;
  // Sends what changed on the screen since the last call, then waits up to timeoutMs for input.
  // Returns true and fills ev when an event came; false when the time ran out.
  virtual bool poll(InputEvent& ev, int timeoutMs) = 0;
  // Sends what changed on the screen now, without waiting.
  virtual void flush() = 0;
  // The next flush sends the whole screen.
  virtual void invalidate() = 0;
  // Gives the terminal back in its normal mode (around a child program) and takes it again.
  virtual void suspend() = 0;
  virtual void resume() = 0;
  virtual bool suspended() const = 0;
};

// The program's console; a headless one until a real one is installed.
Console& console();
// Installs a console (the old one is destroyed, restoring what it owned).
void setConsole(std::unique_ptr<Console> c);

// The BIOS Shift flags: the modifiers of the latest key event.
std::uint8_t shiftFlags();
void setShiftFlags(std::uint8_t flags);

// A console without a terminal: events come from a script, the screen is read directly.
class HeadlessConsole : public Console {
 public:
  void push(const InputEvent& ev);
  void pushKey(std::uint16_t keyCode, std::uint8_t shift = 0);
  // Queues the key codes that typing this text gives (ASCII and GB2312 bytes).
  void pushText(const char* text);
  bool poll(InputEvent& ev, int timeoutMs) override;
  void flush() override {}
  void invalidate() override {}
  void suspend() override { suspended_ = true; }
  void resume() override { suspended_ = false; }
  bool suspended() const override { return suspended_; }
  std::size_t pending() const { return queue_.size() - next_; }
  int polls() const { return polls_; }

 private:
  std::vector<InputEvent> queue_;
  std::size_t next_ = 0;
  bool suspended_ = false;
  int polls_ = 0;
};

}  // namespace term
