// The host side of the text screen: shows it and delivers input. One console serves the program:
// the ncurses terminal when Quib runs, the headless one in tests.
#pragma once
#include <chrono>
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
  // An event that comes ms of real time after this call. Until it has come, a poll with a
  // timeout really sleeps (till the event or the timeout), as a terminal's would; without such
  // events a poll never waits, so a script that has run dry ends at once.
  void pushAfter(int ms, const InputEvent& ev);
  bool poll(InputEvent& ev, int timeoutMs) override;
  void flush() override {}
  void invalidate() override {}
  void suspend() override { suspended_ = true; }
  void resume() override { suspended_ = false; }
  bool suspended() const override { return suspended_; }
  std::size_t pending() const { return queue_.size() - next_; }
  int polls() const { return polls_; }
  int wakeUps() const { return wakeUps_; }  // the polls that slept

 private:
  struct Timed {
    std::chrono::steady_clock::time_point at;
    InputEvent ev;
  };
  bool take(InputEvent& ev);
  std::vector<Timed> timed_;
  int wakeUps_ = 0;
  std::vector<InputEvent> queue_;
  std::size_t next_ = 0;
  bool suspended_ = false;
  int polls_ = 0;
};

}  // namespace term
