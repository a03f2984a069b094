// A fixture for tests of the application shell: a scripted console, an application that keeps a
// record of the commands reaching its event handler, and a launcher that records the child
// programs that would run instead of running them.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "environment.h"
#include "framework/tv.h"
#include "scripted_console.h"
#include "tutor_app.h"
#include "tutor_state.h"

// The application, recording every command that reaches handleEvent. With swallowTutorCommands
// set, the tutor's own commands (100 and up) are recorded and dropped, so that a key test does
// not open the dialog or start the lesson that the command would bring.
class RecordingApp : public TTutorApp {
 public:
  // The most derived class builds the virtual base, so the tutor's factories go here too.
  RecordingApp()
      : TProgInit(&TTutorApp::initStatusLine, &TTutorApp::initMenuBar, &TProgram::initDeskTop) {}
  void handleEvent(TEvent& event) override {
    if (event.what == evCommand) {
      commands.push_back(event.message.command);
      if (swallowTutorCommands && event.message.command >= 100) {
        clearEvent(event);
        return;
      }
    }
    TTutorApp::handleEvent(event);
  }

  std::vector<ushort> commands;
  bool swallowTutorCommands = false;
};

// Replaces the child launcher for one test: command lines are recorded, nothing runs.
class LauncherRecorder {
 public:
  LauncherRecorder() : saved_(childLauncher()) {
    childLauncher().system = [this](const char* line) {
      lines.emplace_back(line ? line : "");
      return 0;
    };
    childLauncher().shell = [this] {
      ++shells;
      return 0;
    };
  }
  ~LauncherRecorder() { childLauncher() = saved_; }
  LauncherRecorder(const LauncherRecorder&) = delete;
  LauncherRecorder& operator=(const LauncherRecorder&) = delete;

  std::vector<std::string> lines;
  int shells = 0;

 private:
  ChildLauncher saved_;
};

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.reset();
    launcher.reset();
    auto c = std::make_unique<ScriptedConsole>();
    console = c.get();
    term::setConsole(std::move(c));
    soundOn = 1;
    setCurrentProgram(nullptr);
    launcher = std::make_unique<LauncherRecorder>();
  }
  void TearDown() override {
    app.reset();
    theApp = nullptr;
    launcher.reset();
    term::setConsole(std::make_unique<term::HeadlessConsole>());
  }

  // A fresh console, launcher and state for the next case of a table.
  void fresh() {
    TearDown();
    SetUp();
  }

  // Builds the application without running it.
  RecordingApp& build() {
    app = std::make_unique<RecordingApp>();
    theApp = app.get();
    return *app;
  }
  // Builds the application (unless built) and runs it until it quits; when the steps have run
  // out the console answers Alt+X.
  void run() {
    if (!app) build();
    app->run();
  }
  void step(std::function<void(ScriptedConsole&)> f) { console->steps.push_back(std::move(f)); }

  // A left click: press and release at one cell.
  static void click(ScriptedConsole& c, int x, int y, std::uint8_t buttons = term::kLeftButton) {
    term::InputEvent e;
    e.kind = term::InputKind::MouseDown;
    e.x = short(x);
    e.y = short(y);
    e.buttons = buttons;
    c.push(e);
    e.kind = term::InputKind::MouseUp;
    e.buttons = 0;
    c.push(e);
  }

  ScriptedConsole* console = nullptr;
  std::unique_ptr<RecordingApp> app;
  std::unique_ptr<LauncherRecorder> launcher;
};

// The column of text in a screen row, or -1.
inline int columnOf(int row, const std::string& text) {
  const auto at = screenRow(row).find(text);
  return at == std::string::npos ? -1 : int(at);
}

// The first screen row that holds text, or -1.
inline int rowOf(const std::string& text) {
  for (int y = 0; y < term::kScreenRows; ++y)
    if (columnOf(y, text) >= 0) return y;
  return -1;
}
