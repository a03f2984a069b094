// The pager on the headless screen: a scripted console, the run-time library's console writing
// into the text screen, an application as theApp, settled by one idle step and drawn once so
// that rows 1 and 25 hold the menu bar and the status line before the pager runs.
#pragma once
#include <gtest/gtest.h>

#include <conio.h>

#include <functional>
#include <memory>
#include <string>

#include "course/text_pager.h"
#include "rtl/rtl_console.h"
#include "scripted_console.h"
#include "terminal/text_screen.h"
#include "tutor_app.h"
#include "tutor_state.h"

class PagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    term::setConsole(std::make_unique<ScriptedConsole>());
    rtl_console_attach_screen();
    textattr(0x07);
    graphicsMode = 0;
    app = std::make_unique<TTutorApp>();
    theApp = app.get();
    app->idle();  // settled, as in the running program: the new command set is broadcast
    app->redraw();
    app->idle();  // as the running program has done before any lesson
  }
  void TearDown() override {
    theApp = nullptr;
    app.reset();
    graphicsMode = 0;
    term::setConsole(std::make_unique<term::HeadlessConsole>());
  }

  // A step runs when the pager waits for input with nothing queued: it looks at the screen and
  // queues keys. Once the steps are used up, Esc ends the pager, so a pager that fails to return
  // where a test expects it shows up as a result of 283.
  void step(std::function<void(ScriptedConsole&)> f) { steps.push_back(std::move(f)); }
  void keys(std::initializer_list<std::uint16_t> codes) {
    step([v = std::vector<std::uint16_t>(codes)](ScriptedConsole& c) {
      for (auto k : v) c.pushKey(k);
    });
  }
  // Runs the pager on a console of its own that plays the steps given since the last call.
  short page(const std::string& text, const std::string& title = "") {
    auto c = std::make_unique<ScriptedConsole>();
    c->steps = std::move(steps);
    c->steps.push_back([](ScriptedConsole& sc) { sc.pushKey(0x011B); });
    steps.clear();
    term::setConsole(std::move(c));
    return pageLessonText(title.c_str(), text.c_str());
  }

  std::vector<std::function<void(ScriptedConsole&)>> steps;
  std::unique_ptr<TTutorApp> app;
};

// 1-based console coordinates, as the pager writes them.
inline term::Cell cell(int column, int row) { return term::screen().get(column - 1, row - 1); }
// Bytes of a row from a 1-based column on.
inline std::string rowText(int row, int column = 1, int count = -1) {
  std::string s = screenRow(row - 1).substr(column - 1);
  return count < 0 ? s : s.substr(0, count);
}
// n lines "line 1\n" ... "line n\n".
inline std::string lines(int first, int last) {
  std::string s;
  for (int i = first; i <= last; ++i) s += "line " + std::to_string(i) + "\n";
  return s;
}

constexpr std::uint16_t kEsc = 0x011B, kEnter = 0x1C0D, kPgDn = 0x5100, kPgUp = 0x4900;
