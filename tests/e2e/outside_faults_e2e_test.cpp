// Quib when the world outside it misbehaves: stopped and continued at the prompt bar, a named
// pipe opened with F3, a terminal that cannot move its cursor, a drive that is none.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "drive_copy.h"
#include "quib_steps.h"
#include "tmux_session.h"

namespace {

using e2e::readFile;
using e2e::kPrompt;

namespace fs = std::filesystem;

// Quib finds its drive from its own path, as ./quib starts it.
const std::vector<std::string> kQuibEnv = {"QUIB_SOUND=none", "QUIB_VIDEO=none"};

// Runs argv, then prints its exit status after "QUIB-AFTER".
std::vector<std::string> thenStatus(const std::vector<std::string>& argv) {
  std::vector<std::string> out = {"sh", "-c", "\"$@\"; echo QUIB-AFTER $?", "sh"};
  out.insert(out.end(), argv.begin(), argv.end());
  return out;
}

// Quib with two modified editors (h.c opened and changed, and an untitled text) and the lesson
// dialog of chapter 3 opened and cancelled, so that the stored chapter changes.
void startWithUnsavedWork(e2e::TmuxSession& t) {
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.waitFor("菜单")) << t.lastScreen();
  t.sendKeys({"M-3"});
  ASSERT_TRUE(t.waitFor("教程选择")) << t.lastScreen();
  t.sendKeys({"Escape"});
  ASSERT_TRUE(t.waitFor("菜单")) << t.lastScreen();
  ASSERT_TRUE(e2e::openWithF3(t, "h.c"));
  ASSERT_TRUE(t.waitFor("old line")) << t.lastScreen();
  t.sendText("new ");
  ASSERT_TRUE(t.waitFor("new old line")) << t.lastScreen();
  ASSERT_TRUE(e2e::openNewEditor(t));
  t.sendText("中文 untitled");
  t.sendKeys({"Enter"});
  t.sendText("second");
  ASSERT_TRUE(t.waitFor("second")) << t.lastScreen();
}

// What the run ended by a signal must have left: the two copies, byte for byte, the original file
// untouched, the index written back; and the next start names the copies in a box.
void expectWorkKeptAndShownAtTheNextStart(const e2e::DriveCopy& drive) {
  EXPECT_EQ(readFile(drive.path("User/h.SAV")), "new old line\r\n");
  EXPECT_EQ(readFile(drive.path("User/h.c")), "old line\r\n");
  EXPECT_EQ(readFile(drive.path("User/NONAME00.SAV")), "\xd6\xd0\xce\xc4 untitled\r\nsecond");
  EXPECT_EQ(e2e::storedLesson(drive.path("Book/QuibBook.Dat")).first, 2);

  e2e::TmuxSession next(drive.command(), kQuibEnv);
  ASSERT_TRUE(next.started());
  ASSERT_TRUE(next.waitFor("未存盘的文本存在")) << next.lastScreen();
  std::string s = next.capture();
  EXPECT_NE(s.find("h.SAV"), std::string::npos) << s;
  EXPECT_NE(s.find("NONAME00.SAV"), std::string::npos) << s;
  next.sendKeys({"Enter"});
  ASSERT_TRUE(next.waitFor("菜单")) << next.lastScreen();
  EXPECT_EQ(next.capture().find("未存盘的文本存在"), std::string::npos) << next.lastScreen();
  next.sendKeys({"M-x"});
  ASSERT_TRUE(next.waitExit(5000)) << next.lastScreen();
}

// SIGTERM: the copies are written before the terminal is given back, one line on standard error
// names them, and Quib ends by the signal.
TEST(OutsideFaults, SigtermKeepsEveryModifiedEditorAndTheLessonPlace) {
  e2e::DriveCopy drive(QUIB_DRIVE_DIR);
  ASSERT_TRUE(drive.ok());
  std::ofstream(drive.path("User/h.c"), std::ios::binary) << "old line\r\n";
  e2e::TmuxSession t({"env", "-u", "QUIB_DRIVE", "sh", "-c", "\"$0\"; echo QUIB-AFTER $?", drive.quib()}, kQuibEnv);
  ASSERT_NO_FATAL_FAILURE(startWithUnsavedWork(t));
  const int quib = e2e::childOfShell(t);
  ASSERT_GT(quib, 0);
  ASSERT_EQ(kill(quib, SIGTERM), 0);
  ASSERT_TRUE(t.waitFor("QUIB-AFTER")) << t.lastScreen();
  std::string s = t.captureWithHistory();
  std::erase(s, '\n');
  EXPECT_NE(s.find("quib: asked to end (SIGTERM): unsaved text kept in "), std::string::npos) << s;
  EXPECT_NE(s.find(drive.path("User/h.SAV")), std::string::npos) << s;
  EXPECT_NE(s.find(drive.path("User/NONAME00.SAV")), std::string::npos) << s;
  EXPECT_NE(s.find("QUIB-AFTER 143"), std::string::npos) << s;
  EXPECT_EQ(t.format("#{alternate_on}"), "0");
  expectWorkKeptAndShownAtTheNextStart(drive);
}

// The terminal window closed under Quib (SIGHUP, and the terminal gone): the same copies.
TEST(OutsideFaults, ClosingTheTerminalKeepsEveryModifiedEditorAndTheLessonPlace) {
  e2e::DriveCopy drive(QUIB_DRIVE_DIR);
  ASSERT_TRUE(drive.ok());
  std::ofstream(drive.path("User/h.c"), std::ios::binary) << "old line\r\n";
  e2e::TmuxSession t(drive.command(), kQuibEnv);
  ASSERT_NO_FATAL_FAILURE(startWithUnsavedWork(t));
  t.closeTerminal();
  // Quib ends on its own once the copies are written; its list of them is written last.
  const std::string list = drive.path("Recover.lst");
  ASSERT_TRUE(t.waitUntil([&] { return readFile(list).find("NONAME00.SAV") != std::string::npos; }));
  expectWorkKeptAndShownAtTheNextStart(drive);
}

// Stopped (as by a job-control shell) while the prompt bar waits for its key, and brought back
// with fg: the shell had a normal terminal, the bar is drawn again on the bottom row, and a
// single Space, with no Enter after it, ends the wait.
TEST(OutsideFaults, StopAndContinueAtThePromptBar) {
  e2e::DriveCopy drive(QUIB_DRIVE_DIR);
  ASSERT_TRUE(drive.ok());
  std::ofstream(drive.path("User/h.c")) << "#include <stdio.h>\nmain() { printf(\"hi\\n\"); }\n";
  std::vector<std::string> env = kQuibEnv;
  env.insert(env.end(), {"PS1=QUIB$ ", "ENV="});
  e2e::TmuxSession t({"env", "-u", "QUIB_DRIVE", "sh", "-i"}, env);
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.waitFor("QUIB$")) << t.lastScreen();
  t.sendText(drive.quib());
  t.sendKeys({"Enter"});
  ASSERT_TRUE(t.waitFor("菜单")) << t.lastScreen();
  ASSERT_TRUE(e2e::openWithF3(t, "h.c"));
  ASSERT_TRUE(t.waitFor("printf")) << t.lastScreen();
  t.sendKeys({"F9"});
  ASSERT_TRUE(t.waitUntil([&] { return t.line(24).find(kPrompt) != std::string::npos; }, 20000)) << t.lastScreen();

  const int quib = e2e::childOfShell(t);
  ASSERT_GT(quib, 0);
  ASSERT_EQ(kill(quib, SIGTSTP), 0);
  ASSERT_TRUE(t.waitUntil([&] { return t.line(24).find("QUIB$") != std::string::npos; })) << t.lastScreen();
  t.sendText("stty -a | grep -c -- -icanon");
  t.sendKeys({"Enter"});
  ASSERT_TRUE(t.waitFor("\n0\n", 3000)) << t.lastScreen();  // the shell has a normal terminal
  t.sendText("fg");
  t.sendKeys({"Enter"});
  ASSERT_TRUE(t.waitUntil([&] { return t.line(24).find(kPrompt) != std::string::npos; })) << t.lastScreen();
  ASSERT_TRUE(e2e::backToDesktop(t));
  EXPECT_EQ(t.format("#{alternate_on}"), "1");
  t.sendKeys({"M-x"});
  ASSERT_TRUE(t.waitFor("QUIB$")) << t.lastScreen();
}

// F3 on a named pipe that nobody writes: the read error comes at once and Quib goes on.
TEST(OutsideFaults, OpeningANamedPipeGivesTheReadError) {
  e2e::DriveCopy drive(QUIB_DRIVE_DIR);
  ASSERT_TRUE(drive.ok());
  ASSERT_EQ(mkfifo(drive.path("User/pipe.c").c_str(), 0600), 0);
  e2e::TmuxSession t(drive.command(), kQuibEnv);
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.waitFor("菜单")) << t.lastScreen();
  ASSERT_TRUE(e2e::openWithF3(t, "pipe.c"));
  ASSERT_TRUE(t.waitFor("读文件出错!")) << t.lastScreen();
  t.sendKeys({"Enter"});
  // Keys work on: the system menu opens.
  t.sendKeys({"M-s"});
  ASSERT_TRUE(t.waitFor("关于")) << t.lastScreen();
  t.sendKeys({"Escape"});
  t.sendKeys({"M-x"});
  int status = -1;
  ASSERT_TRUE(t.waitExit(5000, &status)) << t.lastScreen();
  EXPECT_EQ(status, 0);
}

// Terminals that cannot show the screen and drives that are none: a message that says why, and
// exit status 1, with the terminal left as it was.
TEST(OutsideFaults, TerminalsAndDrivesThatCannotServeAreRefusedWithAMessage) {
  e2e::DriveCopy drive(QUIB_DRIVE_DIR);
  ASSERT_TRUE(drive.ok());
  const std::string noQuib = drive.path("User");  // a folder without Quib/ in it
  const std::string aFile = drive.path("Book/QuibBook.Dat");
  struct Case {
    std::vector<std::string> env;
    const char* says;
  };
  const Case cases[] = {
      {{"TERM=dumb"}, "cannot move its cursor"},
      {{"TERM=quib-no-such-terminal"}, "unknown terminal type"},
      {{"QUIB_DRIVE=" + noQuib}, "holds no folder Quib"},
      {{"QUIB_DRIVE=" + aFile}, "is not a folder"},
      {{"QUIB_DRIVE=/"}, "holds no folder Quib"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> env = c.env;
    env.insert(env.end(), {"QUIB_SOUND=none", "QUIB_VIDEO=none"});
    const bool namesDrive = c.env[0].rfind("QUIB_DRIVE=", 0) == 0;
    e2e::TmuxSession t(thenStatus(namesDrive ? std::vector<std::string>{drive.quib()} : drive.command()), env);
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.waitFor("QUIB-AFTER")) << c.says << "\n" << t.lastScreen();
    std::string s = t.captureWithHistory();
    std::erase(s, '\n');  // the message wraps at the right edge
    EXPECT_NE(s.find(c.says), std::string::npos) << s;
    EXPECT_NE(s.find("QUIB-AFTER 1"), std::string::npos) << s;
    EXPECT_EQ(t.format("#{alternate_on}"), "0");
  }
}


// F2 on a private file keeps it private, and F2 on a symbolic link writes the file it names,
// with the backup beside that file; the link stays a link.
TEST(OutsideFaults, SavingKeepsAFilesModeAndWritesThroughALink) {
  e2e::DriveCopy drive(QUIB_DRIVE_DIR);
  ASSERT_TRUE(drive.ok());
  fs::create_directories(drive.path("Keep"));
  std::ofstream(drive.path("User/secret.c"), std::ios::binary) << "secret\r\n";
  fs::permissions(drive.path("User/secret.c"), fs::perms::owner_read | fs::perms::owner_write);
  std::ofstream(drive.path("Keep/target.c"), std::ios::binary) << "target\r\n";
  fs::create_symlink(drive.path("Keep/target.c"), drive.path("User/link.c"));
  e2e::TmuxSession t(drive.command(), kQuibEnv);
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.waitFor("菜单")) << t.lastScreen();
  for (const char* name : {"secret.c", "link.c"}) {
    ASSERT_TRUE(e2e::openWithF3(t, name));
    ASSERT_TRUE(t.waitFor(std::string(name) == "link.c" ? "target" : "secret")) << t.lastScreen();
    t.sendText("new ");
    t.sendKeys({"F2"});
    const std::string written = drive.path(std::string(name) == "link.c" ? "Keep/target.c" : "User/secret.c");
    ASSERT_TRUE(t.waitUntil([&] { return readFile(written).rfind("new ", 0) == 0; })) << name << "\n" << t.lastScreen();
  }
  EXPECT_EQ(fs::status(drive.path("User/secret.c")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(readFile(drive.path("User/secret.BAK")), "secret\r\n");
  EXPECT_TRUE(fs::is_symlink(drive.path("User/link.c")));
  EXPECT_EQ(readFile(drive.path("Keep/target.c")), "new target\r\n");
  EXPECT_EQ(readFile(drive.path("Keep/target.BAK")), "target\r\n");
  EXPECT_FALSE(fs::exists(drive.path("User/link.BAK")));
  t.sendKeys({"M-x"});
  ASSERT_TRUE(t.waitExit(5000)) << t.lastScreen();
}

}  // namespace
