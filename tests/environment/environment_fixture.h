// A throwaway copy of the staged drive and a fresh application on the scripted console for each
// test; the current directory starts in the copy's \Quib\User. What the children and the console
// write to the terminal while the application is suspended can be captured.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "dos/dos_path.h"
#include "dos/dos_system.h"
#include "environment.h"
#include "support/drive_environment.h"
#include "rtl/rtl_console.h"
#include "scripted_console.h"
#include "tutor_app.h"
#include "tutor_state.h"

namespace fs = std::filesystem;

class EnvironmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path staged = fs::path(QUIB_DRIVE_DIR) / "Quib";
    if (!fs::exists(staged / "Bin/VarnoIns.Cfg") || !fs::exists(staged / "Lib/Quibrtl.lib"))
      GTEST_SKIP() << "the tools are not staged in " << staged;
    root = drive.begin("quibenv");
    ASSERT_FALSE(root.empty());
    quib = root / "Quib";
    fs::copy(staged, quib, fs::copy_options::recursive);
    fs::current_path(quib / "User");
    savedLauncher = childLauncher();

    auto c = std::make_unique<ScriptedConsole>();
    console = c.get();
    term::setConsole(std::move(c));
    rtl_console_attach_screen();
    setCurrentProgram(nullptr);
    app = std::make_unique<TTutorApp>();
    theApp = app.get();
  }

  void TearDown() override {
    if (root.empty()) return;
    app.reset();
    theApp = nullptr;
    term::setConsole(std::make_unique<term::HeadlessConsole>());
    childLauncher() = savedLauncher;
    drive.end();
  }

  // Runs f with standard output and standard error going to a file, as both go to the terminal;
  // returns what was written (children included).
  template <class F>
  std::string captureTerminal(F f) {
    fflush(stdout);
    std::string name = (root / "terminal.XXXXXX").string();
    int fd = mkstemp(name.data());
    fflush(stderr);
    int saved = dup(1), savedErr = dup(2);
    dup2(fd, 1);
    dup2(fd, 2);
    f();
    fflush(stdout);
    fflush(stderr);
    dup2(saved, 1);
    dup2(savedErr, 2);
    close(saved);
    close(savedErr);
    std::ifstream in(name, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    close(fd);
    unlink(name.c_str());
    return text;
  }

  // A command that waits for a key at its prompt bar: the key is queued first.
  template <class F>
  std::string withKey(F f) {
    rtl_key_inject(0x3920);  // Space
    return captureTerminal(f);
  }

  void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
  void step(std::function<void(ScriptedConsole&)> f) { console->steps.push_back(std::move(f)); }

  DriveEnvironment drive;
  fs::path root, quib;
  ChildLauncher savedLauncher;
  ScriptedConsole* console = nullptr;
  std::unique_ptr<TTutorApp> app;
};
