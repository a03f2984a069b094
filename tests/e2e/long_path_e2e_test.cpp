// A drive under a host path of more than 200 bytes: a file opened by its DOS name, saved with its
// backup, compiled and run; an example's source; the closing question with the long name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "drive_copy.h"
#include "quib_steps.h"
#include "tmux_session.h"

namespace {

using e2e::readFile;
using e2e::kPrompt;

// Folders enough for the drive to lie more than 200 bytes deep.
std::string deepFolders() {
  std::string below;
  for (int i = 0; i < 6; ++i) below += (i ? "/" : "") + std::string("learner-folder-") + std::to_string(i) + std::string(20, 'x');
  return below;
}

TEST(LongPathE2E, OpenSaveCompileRunAnExampleAndTheClosingQuestion) {
  e2e::DriveCopy drive{QUIB_DRIVE_DIR, deepFolders()};
  ASSERT_TRUE(drive.ok());
  ASSERT_GT(drive.path("User/hello.c").size(), 200u);
  const std::string original = "#include <stdio.h>\r\nmain()\r\n{\r\nprintf(\"long %d\\n\", 6 * 7);\r\nreturn 0;\r\n}\r\n";
  { std::ofstream(drive.path("User/hello.c"), std::ios::binary) << original; }
  { std::ofstream(drive.path("Explore/Basko.c"), std::ios::binary) << "/* Basko source */\r\n"; }
  e2e::TmuxSession t(drive.command(), {"QUIB_SOUND=none", "QUIB_VIDEO=none", "COMSPEC=/bin/sh"});
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.waitFor("菜单")) << t.lastScreen();

  // The DOS name in any case opens the file that is there.
  ASSERT_TRUE(e2e::openWithF3(t, "HELLO.C", "Open file"));
  ASSERT_TRUE(t.waitFor("printf(\"long")) << t.lastScreen();
  EXPECT_NE(t.capture().find("/hello.c"), std::string::npos) << t.lastScreen();  // the title's end

  t.sendText("/* x */");
  ASSERT_TRUE(t.waitFor("/* x */#include")) << t.lastScreen();
  t.sendKeys({"F2"});
  const std::string saved = "/* x */" + original;
  EXPECT_TRUE(t.waitUntil([&] { return readFile(drive.path("User/hello.c")) == saved; })) << t.lastScreen();
  EXPECT_EQ(readFile(drive.path("User/hello.BAK")), original);

  ASSERT_TRUE(e2e::runToPrompt(t, "F9"));
  EXPECT_TRUE(std::filesystem::exists(drive.path("Obj/hello.exe"))) << t.lastScreen();
  ASSERT_TRUE(e2e::backToDesktop(t));
  t.sendKeys({"C-F9"});
  ASSERT_TRUE(t.waitFor("long 42")) << t.lastScreen();
  ASSERT_TRUE(t.waitFor(kPrompt)) << t.lastScreen();
  ASSERT_TRUE(e2e::backToDesktop(t));

  // The third example's program is not there; its source opens all the same, by its whole path.
  t.sendKeys({"M-p"});
  ASSERT_TRUE(t.waitFor("数制转换")) << t.lastScreen();
  t.sendText("3");
  ASSERT_TRUE(t.waitFor("提示")) << t.lastScreen();
  t.sendKeys({"Enter"});
  ASSERT_TRUE(t.waitFor("/* Basko source */")) << t.lastScreen();
  EXPECT_NE(t.capture().find("Basko.c"), std::string::npos) << t.lastScreen();

  // A change, then Alt+X: the question names the file by the end of its path and stays whole.
  t.sendText("y");
  ASSERT_TRUE(t.waitFor("y/* Basko")) << t.lastScreen();
  t.sendKeys({"M-x"});
  ASSERT_TRUE(t.waitFor("是否存盘?")) << t.lastScreen();
  const std::string screen = t.capture();
  EXPECT_NE(screen.find("已经被修改,是否存盘?"), std::string::npos) << screen;
  EXPECT_NE(screen.find("..."), std::string::npos) << screen;
  t.sendKeys({"Tab"});  // from 是 to 否: quit without saving
  t.sendKeys({"Enter"});
  int status = -1;
  ASSERT_TRUE(t.waitExit(5000, &status)) << t.lastScreen();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(readFile(drive.path("Explore/Basko.c")), "/* Basko source */\r\n");
}

}  // namespace
