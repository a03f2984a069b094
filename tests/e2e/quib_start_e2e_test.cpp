// Quib started as ./quib starts it, from a throwaway copy of the staged drive in a real terminal:
// the Chinese menu bar and status line, the drive found from the program's own path whatever the
// current folder, a learner's first minutes (a lesson chosen, the open dialog, a program typed,
// saved and compiled, an example run and its source shown), the course index written back at
// Alt+X, and the terminal given back;
// started with an argument, the start-up picture first, pixel for pixel.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "drive_copy.h"
#include "support/png_frame.h"
#include "quib_steps.h"
#include "tmux_session.h"

namespace {

using e2e::readFile;
using e2e::kPrompt;
using e2e::storedLesson;

namespace fs = std::filesystem;

TEST(QuibStart, ShowsChineseMenusOpensAMenuAndQuitsCleanly) {
  e2e::DriveCopy drive(QUIB_DRIVE_DIR);
  ASSERT_TRUE(drive.ok());
  e2e::TmuxSession t(drive.command(), {"QUIB_SOUND=none", "QUIB_VIDEO=none"});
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
}

// The start-up picture as the screen shows it: for each pixel, the colour of its entry in the
// picture's colour table (a 4-bit, uncompressed BMP with its rows bottom first). The program
// that shows it loads the table into the screen's palette, which keeps 6 bits a colour.
struct Picture {
  unsigned width = 0, height = 0;
  std::vector<std::array<unsigned char, 3>> rgb;  // rows top down
};

Picture readPicture(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto u32 = [&](std::size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
  };
  Picture p;
  if (b.size() < 54 + 64 || b[0] != 'B' || b[1] != 'M' || u32(14) != 40 || b[28] != 4 || u32(30) != 0) return p;
  const unsigned width = u32(18), height = u32(22), rowBytes = (width * 4 + 31) / 32 * 4;
  const std::size_t data = u32(10);
  if (data + std::size_t(rowBytes) * height > b.size()) return p;
  p.width = width;
  p.height = height;
  for (unsigned y = 0; y < height; ++y) {
    const std::size_t row = data + std::size_t(rowBytes) * (height - 1 - y);
    for (unsigned x = 0; x < width; ++x) {
      const unsigned byte = std::uint8_t(b[row + x / 2]);
      const unsigned entry = 54 + 4 * (x % 2 == 0 ? byte >> 4 : byte & 15);
      p.rgb.push_back({std::uint8_t(b[entry + 2]), std::uint8_t(b[entry + 1]), std::uint8_t(b[entry])});
    }
  }
  return p;
}

// Pixels of the frame whose colour is not the picture's, at the palette's 6 bits. The program
// writes its "0" (the picture's compression) in the 8 x 8 cell at the top left, so that cell
// is left out. A frame that is not there or not of the picture's size differs everywhere.
std::size_t pixelsDiffering(const PngFrame& frame, const Picture& picture) {
  if (!frame.ok || frame.width != picture.width || frame.height != picture.height)
    return std::size_t(picture.width) * picture.height;
  std::size_t differing = 0;
  for (unsigned y = 0; y < picture.height; ++y)
    for (unsigned x = 0; x < picture.width; ++x) {
      if (x < 8 && y < 8) continue;
      const unsigned char* shown = frame.at(int(x), int(y));
      const auto& want = picture.rgb[std::size_t(y) * picture.width + x];
      for (int c = 0; c < 3; ++c)
        if (shown[c] >> 2 != want[c] >> 2) {
          ++differing;
          break;
        }
    }
  return differing;
}

// Started from its Quib folder, from another folder, and with a relative QUIB_DRIVE: the same
// running Quib on the same drive each time.
TEST(QuibStart, TheDriveIsFoundWhereverQuibIsStartedFrom) {
  struct Case {
    const char* name;
    const char* folder;          // the current folder at the start, below the drive
    const char* relativeDrive;   // QUIB_DRIVE, or null for none (as ./quib starts it)
  };
  const Case cases[] = {
      {"from its Quib folder", "Quib", nullptr},
      {"from another folder", "elsewhere", nullptr},
      {"with a relative QUIB_DRIVE", "Quib", ".."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    e2e::DriveCopy drive(QUIB_DRIVE_DIR);
    ASSERT_TRUE(drive.ok());
    const std::string folder = drive.root() + "/" + k.folder;
    fs::create_directories(folder);
    const std::string index = drive.path("Book/QuibBook.Dat");
    ASSERT_EQ(storedLesson(index), std::make_pair(0, 0));
    std::vector<std::string> env = {"QUIB_SOUND=none", "QUIB_VIDEO=none", "COMSPEC=/bin/sh"};
    if (k.relativeDrive) env.push_back(std::string("QUIB_DRIVE=") + k.relativeDrive);
    e2e::TmuxSession t(k.relativeDrive ? std::vector<std::string>{drive.quib()} : drive.command(), env,
                       80, 25, folder);
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.waitFor("菜单")) << t.lastScreen();
    EXPECT_EQ(t.format("#{cursor_flag}"), "0") << "a cursor on the bare desktop";

    // The lesson dialog lists the staged chapters; O starts chapter 3's lesson, Esc ends it.
    t.sendKeys({"M-3"});
    ASSERT_TRUE(t.waitFor("教程选择")) << t.lastScreen();
    for (const char* chapter : {"00语言概论", "02Ｃ程序设计初步", "09数据类型及转换"})
      EXPECT_NE(t.capture().find(chapter), std::string::npos) << chapter << "\n" << t.lastScreen();
    t.sendText("o");
    ASSERT_TRUE(t.waitFor("数据的输入与输出")) << t.lastScreen();
    t.sendKeys({"Escape"});
    ASSERT_TRUE(t.waitFor("░░░░░░░░")) << t.lastScreen();

    // F3 opens on the learner's folder.
    t.sendKeys({"F3"});
    ASSERT_TRUE(t.waitFor("Open file")) << t.lastScreen();
    const std::string user = fs::canonical(drive.path("User")).string() + "/*.*";
    EXPECT_TRUE(t.waitFor(user)) << user << "\n" << t.lastScreen();
    t.sendKeys({"Escape"});

    // A program typed into a new window, saved with F2 and compiled with F9.
    ASSERT_TRUE(e2e::openNewEditor(t));
    EXPECT_EQ(t.format("#{cursor_flag} #{cursor_x} #{cursor_y}"), "1 3 4") << "not at the editor's cursor";
    t.paste("#include <stdio.h>\rmain()\r{\rprintf(\"hi\\n\");\r}\r");
    ASSERT_TRUE(t.waitFor("printf(\"hi\\n\");")) << t.lastScreen();
    t.sendKeys({"F2"});
    ASSERT_TRUE(t.waitFor("存为")) << t.lastScreen();
    t.sendText("first.c");
    t.sendKeys({"Enter"});
    ASSERT_TRUE(t.waitUntil([&] { return fs::exists(drive.path("User/first.c")); }))
        << t.capture();
    ASSERT_TRUE(e2e::runToPrompt(t, "F9"));
    EXPECT_TRUE(fs::exists(drive.path("Obj/first.exe"))) << t.lastScreen();
    ASSERT_TRUE(e2e::backToDesktop(t));

    // An example runs from \Quib\Explore (Ctrl+C ends it) and then shows its source.
    t.sendKeys({"M-p"});
    ASSERT_TRUE(t.waitFor("标志符命名")) << t.lastScreen();
    t.sendText("2");
    ASSERT_TRUE(t.waitFor("请先看看程序的执行过")) << t.lastScreen();
    t.sendKeys({"Enter"});
    ASSERT_TRUE(t.waitFor("首字符只能是字母或下划线")) << t.lastScreen();
    t.sendKeys({"C-c"});
    ASSERT_TRUE(t.waitFor("Explore/Tesvo.c")) << t.lastScreen();

    // Alt+X writes the chosen lesson back into the drive's index.
    t.sendKeys({"M-x"});
    int status = -1;
    ASSERT_TRUE(t.waitExit(5000, &status)) << t.lastScreen();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(storedLesson(index), std::make_pair(2, 0));
  }
}

// Any argument shows the start-up picture first, also when Quib is started from a folder other
// than its own (the picture program loads its graphics driver from \Quib, its current directory).
TEST(QuibStart, AnyArgumentShowsTheStartUpPictureFirst) {
  e2e::DriveCopy drive(QUIB_DRIVE_DIR);
  ASSERT_TRUE(drive.ok());
  const Picture picture = readPicture(drive.path("Explore/QubVarno.bmp"));
  ASSERT_EQ(picture.width, 640u);
  ASSERT_EQ(picture.height, 480u);
  const std::string png = drive.root() + "/start.png";
  const std::string elsewhere = drive.root() + "/elsewhere";
  fs::create_directories(elsewhere);
  e2e::TmuxSession t(drive.command({"graphics"}), {"QUIB_SOUND=none", "QUIB_VIDEO=png:" + png}, 80, 25,
                     elsewhere);
  ASSERT_TRUE(t.started());
  // The picture program writes its frame while it waits for a key (an empty frame may come
  // first, when it enters graphics mode). Quib's own graphics mode, after the picture, starts
  // from a black frame, which must not count: only the picture's pixels do.
  std::size_t differing = 0;
  EXPECT_TRUE(t.waitUntil([&] { return (differing = pixelsDiffering(readPngFrame(png), picture)) == 0; }))
      << "the start-up frame differs from the picture in " << differing << " pixels";
  t.sendKeys({"Enter"});
  ASSERT_TRUE(t.waitFor("文件")) << t.lastScreen();
  t.sendKeys({"M-x"});
  int status = -1;
  ASSERT_TRUE(t.waitExit(5000, &status)) << t.lastScreen();
  EXPECT_EQ(status, 0);
}

}  // namespace
