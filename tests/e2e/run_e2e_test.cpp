// Compile and run of a learner's program in the staged Quib, end to end: a failed compile, a
// program that crashes, a name with two dots, and a terminal taller than the DOS screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <signal.h>
#include <cstdlib>

#include "drive_copy.h"
#include "quib_steps.h"
#include "tmux_session.h"

namespace {

using e2e::kPrompt;

class RunE2E : public ::testing::Test {
 protected:
  // wrapped: Quib runs under a shell that prints its exit status as "QUIB-AFTER <status>".
  void start(int rows = 25, bool wrapped = false) {
    ASSERT_TRUE(drive.ok());
    std::vector<std::string> argv{drive.quib()};
    if (wrapped) argv = {"sh", "-c", "\"$0\"; echo QUIB-AFTER $?", drive.quib()};
    t = std::make_unique<e2e::TmuxSession>(argv,
                                           std::vector<std::string>{"QUIB_DRIVE=" + drive.root(), "QUIB_SOUND=none",
                                                                    "QUIB_VIDEO=none", "COMSPEC=/bin/sh"},
                                           80, rows);
    ASSERT_TRUE(t->started());
    ASSERT_TRUE(t->waitFor("菜单")) << t->lastScreen();
  }
  // Writes the program into \Quib\User and opens it with F3.
  void open(const std::string& name, const std::string& text, const std::string& shown) {
    std::ofstream(drive.path("User/" + name), std::ios::binary) << text;
    ASSERT_TRUE(e2e::openWithF3(*t, name));
    ASSERT_TRUE(t->waitFor(shown)) << t->lastScreen();
  }
  // F9 or Ctrl+F9, and the screen when the prompt bar shows.
  std::string runToPrompt(const std::string& key) {
    EXPECT_TRUE(e2e::runToPrompt(*t, key));
    return t->capture();
  }
  void backToQuib() {
    ASSERT_TRUE(e2e::backToDesktop(*t));
  }

  e2e::DriveCopy drive{QUIB_DRIVE_DIR};
  std::unique_ptr<e2e::TmuxSession> t;
};

// The compiler's message names the file as the learner named it, on one line; the old program
// of that name is gone, so Ctrl+F9 says there is none instead of running it.
TEST_F(RunE2E, AFailedCompileShowsOneLineAndLeavesNoProgramToRun) {
  ASSERT_NO_FATAL_FAILURE(start());
  std::ofstream(drive.path("Obj/bad.exe")) << "#!/bin/sh\necho OLD-PROGRAM\n";
  std::filesystem::permissions(drive.path("Obj/bad.exe"), std::filesystem::perms::owner_all);
  ASSERT_NO_FATAL_FAILURE(open("bad.c", "#include <stdio.h>\nmain()\n{\n  int x = ;\n  printf(\"%d\", x)\n}\n", "int x = ;"));
  std::string screen = runToPrompt("F9");
  EXPECT_NE(screen.find("Error bad.c 4: expected expression before ';' token"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Error bad.c 5: expected ';' before '}' token"), std::string::npos) << screen;
  EXPECT_FALSE(std::filesystem::exists(drive.path("Obj/bad.exe")));
  ASSERT_NO_FATAL_FAILURE(backToQuib());
  screen = runToPrompt("C-F9");
  EXPECT_NE(screen.find("Bad command or file name"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("OLD-PROGRAM"), std::string::npos) << screen;
  ASSERT_NO_FATAL_FAILURE(backToQuib());
}

// A crash says what ended it above the prompt bar; a name with two dots runs.
TEST_F(RunE2E, ACrashIsNamedAndATwoDotNameRuns) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(open("ex3.5.c",
                               "#include <stdio.h>\nmain()\n{\n  int a = 7, b = 0;\n  printf(\"dividing\\n\");\n"
                               "  printf(\"%d\\n\", a / b);\n}\n",
                               "dividing"));
  runToPrompt("F9");
  ASSERT_TRUE(std::filesystem::exists(drive.path("Obj/ex3.5.exe")));
  ASSERT_NO_FATAL_FAILURE(backToQuib());
  std::string screen = runToPrompt("C-F9");
  EXPECT_EQ(t->line(0).find("dividing"), 0u) << screen;
  EXPECT_NE(screen.find("Divide error"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Bad command"), std::string::npos) << screen;
  EXPECT_NE(t->line(24).find(kPrompt), std::string::npos) << screen;
  ASSERT_NO_FATAL_FAILURE(backToQuib());
}

// In a terminal of 40 rows the output scrolls within the DOS screen's 25: its last lines stand
// above the prompt bar on row 25, and nothing shows below the bar.
TEST_F(RunE2E, ATallerTerminalKeepsTheOutputAboveThePromptBar) {
  ASSERT_NO_FATAL_FAILURE(start(40));
  ASSERT_NO_FATAL_FAILURE(open("many.c",
                               "#include <stdio.h>\nmain()\n{\n  int i;\n  for (i = 1; i <= 30; i++)\n"
                               "    printf(\"line %d\\n\", i);\n}\n",
                               "line %d"));
  runToPrompt("F9");
  ASSERT_NO_FATAL_FAILURE(backToQuib());
  std::string screen = runToPrompt("C-F9");
  EXPECT_NE(t->line(24).find(kPrompt), std::string::npos) << screen;
  EXPECT_EQ(t->line(23).find("line 30"), 0u) << screen;
  EXPECT_EQ(t->line(0).find("line 7"), 0u) << screen;
  for (int y = 25; y < 40; y++) EXPECT_EQ(t->line(y).find_first_not_of(' '), std::string::npos) << y << "\n" << screen;
  ASSERT_NO_FATAL_FAILURE(backToQuib());
}

// The DOS shell's hint stands on a line of its own, and EXIT in capitals ends the shell.
TEST_F(RunE2E, TheDosShellEndsWithExitInAnyCase) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_TRUE(e2e::openDosShell(*t));
  t->sendText("echo SHELL-$((6*7))");
  t->sendKeys({"Enter"});
  ASSERT_TRUE(t->waitFor("SHELL-42")) << t->lastScreen();
  EXPECT_EQ(t->line(0).find("echo"), std::string::npos) << t->lastScreen();  // the prompt is on the next line
  EXPECT_NE(t->line(1).find("echo SHELL"), std::string::npos) << t->lastScreen();
  t->sendText("EXIT");
  t->sendKeys({"Enter"});
  ASSERT_TRUE(t->waitFor("菜单")) << t->lastScreen();
}

// Quib's end leaves no child's output and no stale key prompt on the terminal, whether it ends by
// Alt+X or by SIGTERM, and the recovery line of a SIGTERM starts at the left edge.
TEST_F(RunE2E, TheEndLeavesNoChildsScreenBehind) {
  for (const bool bySignal : {false, true}) {
    SCOPED_TRACE(bySignal ? "SIGTERM" : "Alt+X");
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(open("out.c", "#include <stdio.h>\nmain()\n{\n  printf(\"CHILD-%d\\n\", 6 * 7);\n}\n",
                                 "CHILD-%d"));
    runToPrompt("F9");
    ASSERT_NO_FATAL_FAILURE(backToQuib());
    std::string screen = runToPrompt("C-F9");
    ASSERT_NE(screen.find("CHILD-42"), std::string::npos) << screen;
    ASSERT_NO_FATAL_FAILURE(backToQuib());
    if (bySignal) {
      t->sendKeys({"x"});  // a modified editor, so the end has a recovery copy to name
      ASSERT_TRUE(t->waitFor("x#include")) << t->lastScreen();
      const int quib = std::stoi(t->format("#{pane_pid}"));  // Quib is the pane's own process here
      ASSERT_GT(quib, 0);
      kill(quib, SIGTERM);
    } else {
      t->sendKeys({"M-x"});
    }
    ASSERT_TRUE(t->waitExit(10000)) << t->lastScreen();
    screen = t->capture();
    EXPECT_EQ(screen.find("CHILD-42"), std::string::npos) << screen;
    EXPECT_EQ(screen.find(kPrompt), std::string::npos) << screen;
    if (bySignal) {
      const std::string all = "\n" + t->captureWithHistory();
      EXPECT_NE(all.find("\nquib: asked to end (SIGTERM)"), std::string::npos) << all;
    }
    t.reset();
  }
}

// The endless program of the learner's, still running; 0 when it is gone.
int runningLoop() {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream cmd(entry.path() / "cmdline");
    std::string line;
    std::getline(cmd, line, '\0');
    if (line.size() > 9 && line.compare(line.size() - 9, 9, "/loop.exe") == 0) return std::atoi(entry.path().filename().c_str());
  }
  return 0;
}

// A closed terminal while a learner's program runs that never ends: the program is hung up too,
// so Quib keeps the typed text and ends instead of waiting for it for ever.
TEST_F(RunE2E, AClosedTerminalDuringAnEndlessProgramEndsBoth) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(open("loop.c", "#include <stdio.h>\nmain()\n{\n  puts(\"LOOPING\");\n  for (;;) ;\n}\n",
                               "for (;;)"));
  t->sendKeys({"x"});  // a change of the editor's, to be kept
  ASSERT_TRUE(t->waitFor("x#include")) << t->lastScreen();
  runToPrompt("F9");
  ASSERT_NO_FATAL_FAILURE(backToQuib());
  t->sendKeys({"C-F9"});
  ASSERT_TRUE(t->waitFor("LOOPING")) << t->lastScreen();
  t->closeTerminal();
  const std::string list = drive.path("Recover.lst");
  EXPECT_TRUE(t->waitUntil([&] { return e2e::readFile(list).find("loop.SAV") != std::string::npos; }));
  EXPECT_TRUE(t->waitUntil([] { return runningLoop() == 0; }));
  if (const int stray = runningLoop()) kill(stray, SIGKILL);
}

// SIGTERM while a learner's program runs (here one that never ends) or the DOS shell waits ends
// the child and then Quib, the orderly way.
TEST_F(RunE2E, SigtermDuringAChildEndsBoth) {
  for (const bool inShell : {false, true}) {
    SCOPED_TRACE(inShell ? "DOS shell" : "endless program");
    ASSERT_NO_FATAL_FAILURE(start(25, true));
    if (inShell) {
      ASSERT_TRUE(e2e::openDosShell(*t));
    } else {
      ASSERT_NO_FATAL_FAILURE(open("loop.c", "#include <stdio.h>\nmain()\n{\n  puts(\"LOOPING\");\n  for (;;) ;\n}\n",
                                   "for (;;)"));
      runToPrompt("F9");
      ASSERT_NO_FATAL_FAILURE(backToQuib());
      t->sendKeys({"C-F9"});
      ASSERT_TRUE(t->waitFor("LOOPING")) << t->lastScreen();
    }
    const int quib = e2e::childOfShell(*t);
    ASSERT_GT(quib, 0);
    kill(quib, SIGTERM);
    EXPECT_TRUE(t->waitFor("QUIB-AFTER 143", 10000)) << t->lastScreen();
    t.reset();
  }
}

}  // namespace
