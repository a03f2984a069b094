// Quib started from its staged drive in a real terminal: the Chinese menu bar and status line,
// a menu opened with Alt+letter, quitting with Alt+X, and the terminal given back as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "drive_copy.h"
#include "tmux_session.h"

namespace {

TEST(QuibStart, ShowsChineseMenusOpensAMenuAndQuitsCleanly) {
  e2e::DriveCopy drive(QUIB_DRIVE_DIR);
  ASSERT_TRUE(drive.ok());
  e2e::TmuxSession t({drive.quib()}, {"QUIB_DRIVE=" + drive.root(), "QUIB_SOUND=none", "QUIB_VIDEO=none"});
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.waitFor("文件")) << t.lastScreen();
  const std::string top = t.line(0);
  for (const char* title : {"文件", "Sukro", "高级论题", "应用范例", "编程环境", "编辑控制", "系统"})
    EXPECT_NE(top.find(title), std::string::npos) << title << " missing in: " << top;
  EXPECT_TRUE(t.waitFor("菜单")) << t.lastScreen();  // the status line's last label
  EXPECT_EQ(t.format("#{alternate_on}"), "1");

  t.sendKeys({"M-v"});
  ASSERT_TRUE(t.waitFor("自由编程")) << t.lastScreen();
  EXPECT_TRUE(t.waitFor("运行 Ctrl+F9"));
  t.sendKeys({"Escape"});

  t.sendKeys({"M-x"});
  int status = -1;
  ASSERT_TRUE(t.waitExit(5000, &status)) << t.lastScreen();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(t.format("#{alternate_on}"), "0");
  EXPECT_EQ(t.format("#{mouse_any_flag}"), "0");
  // Shut-down wrote the course index back: the chapter and topic of this run survive.
  EXPECT_TRUE(std::filesystem::exists(drive.path("Book/QuibBook.Dat")));
}

TEST(QuibStart, AnyArgumentShowsTheStartUpPictureFirst) {
  e2e::DriveCopy drive(QUIB_DRIVE_DIR);
  ASSERT_TRUE(drive.ok());
  const std::string png = drive.root() + "/start.png";
  // The picture program loads its graphics driver from the current directory, so Quib is
  // started from its own folder, where the learner starts it.
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(drive.path(""));
  e2e::TmuxSession t({drive.quib(), "graphics"},
                     {"QUIB_DRIVE=" + drive.root(), "QUIB_SOUND=none", "QUIB_VIDEO=png:" + png});
  ASSERT_TRUE(t.started());
  // The picture program waits for a key once the frame is out.
  for (int i = 0; i < 50 && !std::filesystem::exists(png); ++i) t.waitFor("\x01", 100);
  EXPECT_TRUE(std::filesystem::exists(png)) << "the start-up picture was not shown";
  t.sendKeys({"Enter"});
  ASSERT_TRUE(t.waitFor("文件")) << t.lastScreen();
  t.sendKeys({"M-x"});
  int status = -1;
  ASSERT_TRUE(t.waitExit(5000, &status)) << t.lastScreen();
  EXPECT_EQ(status, 0);
  std::filesystem::current_path(cwd);
}

}  // namespace
