// The programming environment in a real terminal: a program typed into a new editor window,
// saved under a name with F2, compiled with F9 and run with Ctrl+F9; the compiler's output,
// the program's Chinese output and the prompt bar are read off the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <signal.h>

#include "drive_copy.h"
#include "quib_steps.h"
#include "tmux_session.h"

namespace {

using e2e::kPrompt;

class EnvironmentE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(drive.ok());
    t = std::make_unique<e2e::TmuxSession>(
        drive.command(), std::vector<std::string>{"QUIB_SOUND=none", "QUIB_VIDEO=none", "COMSPEC=/bin/sh"});
    ASSERT_TRUE(t->started());
    ASSERT_TRUE(t->waitFor("菜单")) << t->lastScreen();
  }
  // Opens an untitled editor window through File > 新文件 and types the program into it;
  // waits until shown (a text of its last lines) is on the screen.
  void typeNewProgram(const std::string& text, const std::string& shown) {
    ASSERT_TRUE(e2e::openNewEditor(*t));
    t->paste(text);
    ASSERT_TRUE(t->waitFor(shown)) << t->lastScreen();
  }
  // F2 on an untitled window asks for a name.
  void saveAs(const std::string& name) {
    t->sendKeys({"F2"});
    ASSERT_TRUE(t->waitFor("存为")) << t->lastScreen();
    t->sendText(name);
    t->sendKeys({"Enter"});
    const std::string path = drive.path("User/" + name);
    ASSERT_TRUE(t->waitUntil([&] { return std::filesystem::exists(path); })) << t->lastScreen();
  }
  void quit() {
    t->sendKeys({"M-x"});
    int status = -1;
    ASSERT_TRUE(t->waitExit(5000, &status)) << t->lastScreen();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(t->format("#{alternate_on}"), "0");
  }

  e2e::DriveCopy drive{QUIB_DRIVE_DIR};
  std::unique_ptr<e2e::TmuxSession> t;
};

TEST_F(EnvironmentE2E, TypeSaveCompileAndRunAProgram) {
  ASSERT_NO_FATAL_FAILURE(typeNewProgram("#include <stdio.h>\rmain()\r{\rprintf(\"你好, Quib %d\\n\", 6 * 7);\rreturn 0;\r}\r", "return 0;"));
  ASSERT_NO_FATAL_FAILURE(saveAs("hello.c"));

  ASSERT_TRUE(e2e::runToPrompt(*t, "F9"));
  std::string screen = t->capture();
  EXPECT_NE(screen.find("Zumc"), std::string::npos) << screen;
  EXPECT_NE(t->line(24).find(kPrompt), std::string::npos) << screen;
  EXPECT_EQ(t->line(0).find("Zumc"), 0u) << screen;  // the compiler writes from the top-left corner
  EXPECT_TRUE(std::filesystem::exists(drive.path("Obj/hello.exe"))) << screen;
  EXPECT_EQ(t->format("#{alternate_on}"), "0");  // the terminal's own screen while the child runs
  ASSERT_TRUE(e2e::backToDesktop(*t));
  EXPECT_EQ(t->format("#{alternate_on}"), "1");

  t->sendKeys({"C-F9"});
  ASSERT_TRUE(t->waitFor("你好, Quib 42")) << t->lastScreen();
  ASSERT_TRUE(t->waitFor(kPrompt)) << t->lastScreen();
  EXPECT_EQ(t->line(0).find("你好, Quib 42"), 0u) << t->lastScreen();
  t->sendKeys({"Enter"});  // any key, not only the space bar
  ASSERT_TRUE(t->waitFor("菜单")) << t->lastScreen();
  EXPECT_EQ(t->capture().find(kPrompt), std::string::npos) << t->lastScreen();

  ASSERT_NO_FATAL_FAILURE(quit());
}

// A learner's program that never ends is stopped with Ctrl+C: the prompt bar follows and Quib
// carries on; a program that crashes does the same.
TEST_F(EnvironmentE2E, ProgramsEndedByCtrlCOrACrashReturnToThePromptBarAndToQuib) {
  ASSERT_NO_FATAL_FAILURE(typeNewProgram("#include <stdio.h>\rmain()\r{\rint *p = 0;\rprintf(\"looping\\n\");\rfflush(stdout);\r"
                 "while (getchar() != 'q') ;\r*p = 1;\r}\r", "*p = 1;"));
  ASSERT_NO_FATAL_FAILURE(saveAs("loop.c"));
  ASSERT_TRUE(e2e::runToPrompt(*t, "F9"));
  ASSERT_TRUE(e2e::backToDesktop(*t));

  // The program's line, not the source's printf("looping\n") still on the screen before it runs.
  t->sendKeys({"C-F9"});
  ASSERT_TRUE(t->waitFor("looping\n")) << t->lastScreen();
  t->sendKeys({"C-c"});
  ASSERT_TRUE(t->waitFor(kPrompt)) << t->lastScreen();
  ASSERT_TRUE(e2e::backToDesktop(*t));

  t->sendKeys({"C-F9"});
  ASSERT_TRUE(t->waitFor("looping\n")) << t->lastScreen();
  t->sendText("q");
  t->sendKeys({"Enter"});  // the null pointer write ends the program
  ASSERT_TRUE(t->waitFor(kPrompt)) << t->lastScreen();
  ASSERT_TRUE(e2e::backToDesktop(*t));
  ASSERT_NO_FATAL_FAILURE(quit());
}

// The DOS shell clears the screen, says how to come back and hands the terminal to the shell;
// EXIT brings Quib back. F1 runs the read-me program, which Esc ends.
TEST_F(EnvironmentE2E, DosShellAndReadmeHandTheTerminalOverAndComeBack) {
  ASSERT_TRUE(e2e::openDosShell(*t));
  EXPECT_EQ(t->line(0).find("键入 EXIT 可返回QUIB..."), 0u) << t->lastScreen();
  EXPECT_EQ(t->format("#{alternate_on}"), "0");
  t->sendText("cd / && echo SHELL-RAN-$((6*7))");
  t->sendKeys({"Enter"});
  ASSERT_TRUE(t->waitFor("SHELL-RAN-42")) << t->lastScreen();
  t->sendText("exit");
  t->sendKeys({"Enter"});
  ASSERT_TRUE(t->waitFor("菜单")) << t->lastScreen();
  EXPECT_EQ(t->capture().find("SHELL-RAN"), std::string::npos) << t->lastScreen();

  t->sendKeys({"F1"});
  ASSERT_TRUE(t->waitFor("使用说明")) << t->lastScreen();
  EXPECT_EQ(t->capture().find("F10 菜单"), std::string::npos) << t->lastScreen();
  t->sendKeys({"Escape"});
  ASSERT_TRUE(t->waitFor("F10 菜单")) << t->lastScreen();
  ASSERT_NO_FATAL_FAILURE(quit());
}

// Quib ended by SIGTERM while the prompt bar waits for its key gives the terminal back in its
// normal mode (the wait had made it raw).
TEST(EnvironmentE2ESignals, TerminatedAtThePromptBarLeavesTheTerminalUsable) {
  e2e::DriveCopy drive(QUIB_DRIVE_DIR);
  ASSERT_TRUE(drive.ok());
  std::ofstream(drive.path("User/h.c")) << "#include <stdio.h>\nmain() { printf(\"hi\\n\"); }\n";
  e2e::TmuxSession t({"env", "-u", "QUIB_DRIVE", "sh", "-c",
                      "\"$0\"; echo; stty -a | tr ' ;' '\\n\\n' | grep -E '^-?(icanon|echo)$' | tr '\\n' ' '; "
                      "echo QUIB-AFTER",
                      drive.quib()},
                     {"QUIB_SOUND=none", "QUIB_VIDEO=none"});
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.waitFor("菜单")) << t.lastScreen();
  ASSERT_TRUE(e2e::openWithF3(t, "h.c"));
  ASSERT_TRUE(t.waitFor("printf")) << t.lastScreen();
  ASSERT_TRUE(e2e::runToPrompt(t, "F9"));
  // The shell's child is Quib.
  const int quib = e2e::childOfShell(t);
  ASSERT_GT(quib, 0);
  kill(quib, SIGTERM);
  ASSERT_TRUE(t.waitFor("QUIB-AFTER")) << t.lastScreen();
  const std::string s = t.capture();
  EXPECT_NE(s.find("icanon echo QUIB-AFTER"), std::string::npos) << s;
}

}  // namespace
