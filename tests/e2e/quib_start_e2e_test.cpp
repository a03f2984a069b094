// Quib started from its staged drive in a real terminal: the Chinese menu bar and status line,
// a menu opened with Alt+letter, quitting with Alt+X, and the terminal given back as it was;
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

// Makes a folder current for the life of the object.
struct CurrentFolder {
  explicit CurrentFolder(const std::filesystem::path& folder) { std::filesystem::current_path(folder); }
  ~CurrentFolder() { std::filesystem::current_path(before); }
  std::filesystem::path before = std::filesystem::current_path();
};

TEST(QuibStart, AnyArgumentShowsTheStartUpPictureFirst) {
  e2e::DriveCopy drive(QUIB_DRIVE_DIR);
  ASSERT_TRUE(drive.ok());
  const Picture picture = readPicture(drive.path("Explore/QubVarno.bmp"));
  ASSERT_EQ(picture.width, 640u);
  ASSERT_EQ(picture.height, 480u);
  const std::string png = drive.root() + "/start.png";
  // The picture program loads its graphics driver from the current directory, so Quib is
  // started from its own folder, where the learner starts it.
  CurrentFolder inQuib(drive.path(""));
  e2e::TmuxSession t({drive.quib(), "graphics"},
                     {"QUIB_DRIVE=" + drive.root(), "QUIB_SOUND=none", "QUIB_VIDEO=png:" + png});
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
