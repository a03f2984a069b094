// The editor in a real terminal: a file opened with F3, a Chinese line typed as UTF-8 text, F2
// saves it, and the file holds the line's GB2312 bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "drive_copy.h"
#include "quib_steps.h"
#include "tmux_session.h"

namespace {

using e2e::readFile;

TEST(EditorE2E, OpenTypeChineseAndSaveWritesGb2312) {
  e2e::DriveCopy drive{QUIB_DRIVE_DIR};
  ASSERT_TRUE(drive.ok());
  const std::string path = drive.path("User/hello.c");
  e2e::TmuxSession t(drive.command(), {"QUIB_SOUND=none", "QUIB_VIDEO=none"});
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.waitFor("菜单")) << t.lastScreen();

  ASSERT_TRUE(e2e::openWithF3(t, path, "Open file"));
  // The window covers the desktop; its bottom frame row (with the indicator) lies below it.
  ASSERT_TRUE(t.waitFor("hello.c")) << t.lastScreen();

  // (A text that ends in ';' would lose it to tmux's command separator.)
  t.sendText("puts(\"你好\"); /* 中文 */");
  ASSERT_TRUE(t.waitFor("你好")) << t.lastScreen();
  t.sendKeys({"F2"});
  // 你好 and 中文 in GB2312
  const std::string expected = "puts(\"\xc4\xe3\xba\xc3\"); /* \xd6\xd0\xce\xc4 */";
  EXPECT_TRUE(t.waitUntil([&] { return readFile(path) == expected; })) << readFile(path);

  t.sendKeys({"M-x"});
  int status = -1;
  ASSERT_TRUE(t.waitExit(5000, &status)) << t.lastScreen();
  EXPECT_EQ(status, 0);
}

// A Chinese name typed in the file dialog names a UTF-8 file on the host, and the list shows a
// UTF-8 name made outside as its Chinese characters.
TEST(EditorE2E, ChineseFileNamesAreUtf8OnTheHost) {
  e2e::DriveCopy drive{QUIB_DRIVE_DIR};
  ASSERT_TRUE(drive.ok());
  { std::ofstream(drive.path("User/外面.c")) << "made outside\n"; }
  e2e::TmuxSession t(drive.command(), {"QUIB_SOUND=none", "QUIB_VIDEO=none"});
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.waitFor("菜单")) << t.lastScreen();

  t.sendKeys({"F3"});
  ASSERT_TRUE(t.waitFor("外面.c")) << t.lastScreen();  // in the list
  t.sendText("练习.c");
  t.sendKeys({"Enter"});
  ASSERT_TRUE(t.waitFor("User/练习.c")) << t.lastScreen();  // the title
  t.sendText("x");
  ASSERT_TRUE(t.waitFor("║x ")) << t.lastScreen();
  t.sendKeys({"F2"});
  const std::string path = drive.path("User/练习.c");
  EXPECT_TRUE(t.waitUntil([&] { return readFile(path) == "x"; })) << t.lastScreen();

  t.sendKeys({"M-x"});
  int status = -1;
  ASSERT_TRUE(t.waitExit(5000, &status)) << t.lastScreen();
  EXPECT_EQ(status, 0);
}

}  // namespace
