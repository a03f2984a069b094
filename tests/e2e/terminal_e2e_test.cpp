// The terminal console in a real terminal: what shows, what keys arrive, and that the terminal
// is left usable on every way out.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "tmux_session.h"

namespace {

// Runs the demo, then reports the terminal modes and the demo's exit status. (The blank echo
// first: dash loses the first line it prints after a child died of SIGINT.)
std::vector<std::string> demoThenStty() {
  return {"sh", "-c", "\"$0\"; st=$?; echo; stty -a | tr ' ;' '\\n\\n' | grep -E '^-?(icanon|echo|ixon)$' | tr '\\n' ' '; "
                      "echo; echo QUIB-AFTER $st",
          QUIB_SCREEN_DEMO};
}

void expectTerminalUsable(e2e::TmuxSession& t) {
  ASSERT_TRUE(t.waitFor("QUIB-AFTER")) << t.lastScreen();
  std::string s = t.capture();
  EXPECT_NE(s.find(" icanon"), std::string::npos) << s;
  EXPECT_EQ(s.find("-icanon"), std::string::npos) << s;
  EXPECT_EQ(s.find("-echo"), std::string::npos) << s;
  EXPECT_EQ(s.find("-ixon"), std::string::npos) << s;
  EXPECT_EQ(t.format("#{alternate_on}#{mouse_any_flag}#{mouse_button_flag}#{mouse_sgr_flag}"), "0000");
}

int demoPid(e2e::TmuxSession& t) {
  std::string s = t.capture();
  auto p = s.find("pid ");
  return p == std::string::npos ? 0 : std::atoi(s.c_str() + p + 4);
}

}  // namespace

TEST(TerminalE2E, ShowsChineseAndFramesAndQuitsOnEsc) {
  e2e::TmuxSession t(demoThenStty());
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.waitFor("Esc quits")) << t.lastScreen();
  EXPECT_EQ(t.format("#{mouse_sgr_flag}#{mouse_button_flag}"), "11");
  EXPECT_NE(t.line(2).find("中文测试 C 语言"), std::string::npos) << t.lastScreen();
  EXPECT_EQ(t.line(0).rfind("╔═", 0), 0u) << t.lastScreen();
  EXPECT_NE(t.line(24).find("═╝"), std::string::npos) << t.lastScreen();

  // Keys reach the program as BIOS codes, Ctrl+Q and Ctrl+S among them (no flow control).
  const std::pair<std::vector<std::string>, const char*> keys[] = {
      {{"F10"}, "key 4400"}, {{"C-q"}, "key 1011"}, {{"C-s"}, "key 1F13"}, {{"C-c"}, "key 2E03"},
      {{"S-F6"}, "key 5900"}, {{"C-F9"}, "key 6600"}, {{"M-f"}, "key 2100"}, {{"DC"}, "key 5300"},
  };
  for (const auto& [k, want] : keys) {
    t.sendKeys(k);
    EXPECT_TRUE(t.waitFor(want, 3000)) << k[0] << "\n" << t.lastScreen();
  }
  // Pasted text is typed text only: neither the ESC nor the F10 sequence in it acts.
  t.paste("\x1b\x1b[21~\x1bx");
  EXPECT_TRUE(t.waitFor("key 2D78", 3000)) << t.lastScreen();  // the last pasted character, x
  EXPECT_FALSE(t.exited());
  t.sendText("中");
  EXPECT_TRUE(t.waitFor("key 00D0", 3000)) << t.lastScreen();  // the second byte of D6 D0

  t.sendKeys({"Escape"});
  expectTerminalUsable(t);
  EXPECT_TRUE(t.waitFor("QUIB-AFTER 0"));
}

TEST(TerminalE2E, SuspendGivesTheTerminalToAChildAndResumeRedraws) {
  e2e::TmuxSession t(demoThenStty());
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.waitFor("Esc quits")) << t.lastScreen();
  t.sendKeys({"F5"});
  ASSERT_TRUE(t.waitFor("CHILD-RAN")) << t.lastScreen();
  EXPECT_EQ(t.format("#{alternate_on}#{mouse_any_flag}"), "00");
  t.sendText("ok");
  EXPECT_TRUE(t.waitFor("\nok", 3000)) << t.lastScreen();  // echoed: the child has a normal terminal
  t.sendKeys({"Enter"});
  ASSERT_TRUE(t.waitFor("GOT-ok", 3000)) << t.lastScreen();
  ASSERT_TRUE(t.waitFor("Esc quits")) << t.lastScreen();
  EXPECT_EQ(t.capture().find("GOT-ok"), std::string::npos) << t.lastScreen();
  EXPECT_NE(t.line(2).find("中文测试"), std::string::npos) << t.lastScreen();
  EXPECT_EQ(t.format("#{mouse_sgr_flag}#{mouse_button_flag}"), "11");
  t.sendKeys({"C-q"});
  EXPECT_TRUE(t.waitFor("key 1011", 3000)) << t.lastScreen();
  t.sendKeys({"Escape"});
  expectTerminalUsable(t);
}

TEST(TerminalE2E, ALocaleThatIsNotUtf8SwitchesToCUtf8) {
  e2e::TmuxSession t(demoThenStty(), {"LANG=C", "LC_ALL=C"});
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.waitFor("Esc quits")) << t.lastScreen();
  EXPECT_NE(t.line(2).find("中文测试 C 语言"), std::string::npos) << t.lastScreen();
  EXPECT_EQ(t.line(0).rfind("╔═", 0), 0u) << t.lastScreen();
  t.sendKeys({"Escape"});
  expectTerminalUsable(t);
}

TEST(TerminalE2E, TooSmallWaitsForTheTerminalToGrow) {
  e2e::TmuxSession t(demoThenStty(), {}, 80, 24);
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.waitFor("Terminal too small")) << t.lastScreen();
  EXPECT_NE(t.capture().find("终端窗口太小"), std::string::npos);
  t.resize(80, 25);
  ASSERT_TRUE(t.waitFor("Esc quits")) << t.lastScreen();
  EXPECT_NE(t.line(2).find("中文测试"), std::string::npos) << t.lastScreen();
  t.resize(60, 25);  // shrinking while it runs shows the message again
  ASSERT_TRUE(t.waitFor("Terminal too small")) << t.lastScreen();
  t.resize(100, 30);
  ASSERT_TRUE(t.waitFor("Esc quits")) << t.lastScreen();
  t.sendKeys({"Escape"});
  expectTerminalUsable(t);
}

TEST(TerminalE2E, EscAtTheTooSmallMessageQuits) {
  e2e::TmuxSession t(demoThenStty(), {}, 70, 20);
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.waitFor("Terminal too small")) << t.lastScreen();
  t.sendKeys({"Escape"});
  expectTerminalUsable(t);
  EXPECT_TRUE(t.waitFor("QUIB-AFTER 1")) << t.lastScreen();
}

TEST(TerminalE2E, SignalsGiveTheTerminalBack) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    e2e::TmuxSession t(demoThenStty());
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.waitFor("Esc quits")) << t.lastScreen();
    int pid = demoPid(t);
    ASSERT_GT(pid, 0) << t.lastScreen();
    ASSERT_EQ(kill(pid, sig), 0);
    expectTerminalUsable(t);
    EXPECT_TRUE(t.waitFor("QUIB-AFTER " + std::to_string(128 + sig))) << sig << "\n" << t.lastScreen();
  }
}

TEST(TerminalE2E, StopAndContinueRedraws) {
  // An interactive shell with job control, as a user has it: the stopped program gives the
  // terminal back to the shell, and fg brings it back redrawn.
  e2e::TmuxSession t({"sh", "-i"}, {"PS1=QUIB$ ", "ENV="});
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.waitFor("QUIB$")) << t.lastScreen();
  t.sendText(QUIB_SCREEN_DEMO);
  t.sendKeys({"Enter"});
  ASSERT_TRUE(t.waitFor("Esc quits")) << t.lastScreen();
  int pid = demoPid(t);
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, SIGTSTP), 0);
  ASSERT_TRUE(t.waitFor("QUIB$")) << t.lastScreen();
  EXPECT_EQ(t.format("#{alternate_on}#{mouse_any_flag}"), "00");
  t.sendText("stty -a | grep -c -- -icanon");
  t.sendKeys({"Enter"});
  EXPECT_TRUE(t.waitFor("\n0\n", 3000)) << t.lastScreen();  // the shell has a normal terminal
  t.sendText("fg");
  t.sendKeys({"Enter"});
  ASSERT_TRUE(t.waitFor("Esc quits")) << t.lastScreen();
  EXPECT_NE(t.line(2).find("中文测试"), std::string::npos) << t.lastScreen();
  EXPECT_EQ(t.line(0).rfind("╔═", 0), 0u) << t.lastScreen();
  t.sendKeys({"F10"});
  EXPECT_TRUE(t.waitFor("key 4400", 3000)) << t.lastScreen();
  t.sendKeys({"Escape"});
  ASSERT_TRUE(t.waitFor("QUIB$")) << t.lastScreen();
  EXPECT_EQ(t.format("#{alternate_on}#{mouse_any_flag}"), "00");
}
