// A headless console for application tests: scripted input, and a step that runs whenever the
// script has run dry, so a test can look at the screen inside a modal loop and then go on.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "terminal/console.h"

class ScriptedConsole : public term::HeadlessConsole {
 public:
  // Steps run one after another, each once, when the queue is empty; when none is left the
  // console answers Alt+X (quit), so a run always ends.
  std::vector<std::function<void(ScriptedConsole&)>> steps;
  bool poll(term::InputEvent& ev, int timeoutMs) override {
    // A zero timeout only asks whether an event is waiting: no step runs for it.
    if (timeoutMs == 0) return HeadlessConsole::poll(ev, 0);
    if (pending() == 0) {
      if (next_ < steps.size()) {
        auto step = steps[next_++];
        step(*this);
      } else if (++dryPolls_ > 3) {
        pushKey(0x2D00);  // Alt+X
        dryPolls_ = 0;
      }
    }
    return HeadlessConsole::poll(ev, timeoutMs);
  }

 private:
  std::size_t next_ = 0;
  int dryPolls_ = 0;
};

// Text of one screen row, bytes as they stand (GB2312 pairs as two bytes).
std::string screenRow(int y);
// Attribute of a cell.
unsigned char screenAttr(int x, int y);
// True when the screen holds the bytes of text somewhere.
bool screenHas(const std::string& text);
