// A test that runs the whole application over a scripted console: steps look at the screen and
// push keys whenever the script runs dry, also inside modal loops; run() returns when it quits.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "scripted_console.h"
#include "tutor_app.h"
#include "tutor_state.h"

class AppScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto c = std::make_unique<ScriptedConsole>();
    console = c.get();
    term::setConsole(std::move(c));
    setCurrentProgram(nullptr);
  }
  void TearDown() override { term::setConsole(std::make_unique<term::HeadlessConsole>()); }

  void run() {
    TTutorApp app;
    theApp = &app;
    app.run();
    theApp = nullptr;
  }
  void step(std::function<void(ScriptedConsole&)> f) { console->steps.push_back(std::move(f)); }

  ScriptedConsole* console = nullptr;
};
