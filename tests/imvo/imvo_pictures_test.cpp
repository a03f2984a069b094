// Imvo on pictures that ImageMagick writes: each picture is made by convert in the test's own
// folder, shown by the staged Imvo.exe as the tutor's start-up runs it (its command line through
// the command interpreter, from \Quib, which holds the driver file; a key on standard input), and
// the frame it leaves (QUIB_VIDEO=png) is compared pixel for pixel with what this test's own
// reader of the file expects.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "dos/dos_path.h"
#include "dos/dos_system.h"
#include "support/png_frame.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const char kConvert[] = "/usr/bin/convert";  // the real ImageMagick, not a stand-in elsewhere on PATH
const fs::path kStaged = fs::path(QUIB_DRIVE_DIR) / "Quib";

// Runs what in a child process of its own group, in folder cwd, with standard input from
// inputFile and standard output and error into outputFile. Gives the child's exit status, -1 for
// a signal, -2 when it (and whatever it started) had to be killed after limitSeconds.
int runChild(const std::function<int()>& what, const std::string& cwd, const std::string& inputFile,
             const std::string& outputFile, int limitSeconds) {
  pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    int in = open(inputFile.c_str(), O_RDONLY);
    int out = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || chdir(cwd.c_str()) != 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(out, 2);
    _exit(what());
  }
  if (pid < 0) return -3;
  setpgid(pid, pid);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      kill(-pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -2;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// ---- what the screen should show, worked out from the file alone ----

struct File {
  std::string b;
  unsigned byte(std::size_t at) const { return at < b.size() ? (unsigned char)b[at] : 0u; }
  uint32_t u16(std::size_t at) const { return byte(at) | byte(at + 1) << 8; }
  uint32_t u32(std::size_t at) const { return u16(at) | u16(at + 2) << 16; }
};

// The pixel values (0 to 15) of the 640 x 480 screen.
struct Screen {
  std::vector<int> v = std::vector<int>(640 * 480, 0);
  void plot(long x, long y, unsigned c) {
    if (x >= 0 && x < 640 && y >= 0 && y < 480) v[std::size_t(y) * 640 + std::size_t(x)] = int(c & 15);
  }
};

// The frame of a picture: its pixels as the screen shows them, and how much of the top left
// the compression's name covers (left out of the comparison).
struct Expected {
  std::vector<unsigned long> rgb;  // 640 x 480, top down
  int textWidth = 0;
  // A bit count that is not drawn: every pixel shows the one colour of pixel value 0, whatever
  // colour registers were loaded for it.
  bool uniform = false;
  std::string problem;  // the file is not what the reader can work out
};

// The 16 colours of the 640 x 480 mode before a program changes the palette.
const unsigned long kStandard[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                     0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                     0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

Expected expect(const File& f) {
  Expected e;
  const uint32_t off = f.u32(10), width = f.u32(18), height = f.u32(22), comp = f.u32(30);
  const unsigned bits = f.u16(28);
  // the colour table: 2, 16 or 256 entries, always read right after the 40-byte header
  const unsigned entries = bits <= 8 ? 1u << bits : 0u;
  e.uniform = bits != 1 && bits != 4 && bits != 8 && bits != 24;
  if (54 + 4 * entries > f.b.size()) e.problem = "the file is shorter than its colour table";
  Screen s;
  if (comp == 0) {
    const uint32_t rowBytes = (width * bits + 31) / 32 * 4;
    const uint32_t rows = height < 480 ? height : 480;
    if (off + std::size_t(rowBytes) * rows > f.b.size()) e.problem = "the file is shorter than its rows";
    for (uint32_t i = 0; i < rows; ++i) {
      const std::size_t row = off + std::size_t(i) * rowBytes;
      const long y = 479 - long(i);
      for (uint32_t x = 0; x < width && x < 640; ++x) {
        switch (bits) {
          case 1:
            if (f.byte(row + x / 8) & (0x80u >> (x % 8))) s.plot(x, y, 1);
            break;
          case 4:
            s.plot(x, y, x % 2 == 0 ? f.byte(row + x / 2) >> 4 : f.byte(row + x / 2));
            break;
          case 8:
            s.plot(x, y, f.byte(row + x));
            break;
          case 24:
            s.plot(x, y, f.byte(row + 3 * x));  // blue
            break;
        }
      }
      // an odd 4-bit row also shows the low half of its last byte, right of the picture
      if (bits == 4 && width % 2 == 1 && width < 640) s.plot(width, y, f.byte(row + width / 2));
    }
    e.textWidth = 8;  // "0"
  } else if (comp == 1 || comp == 2) {
    // RLE8 or RLE4: pairs of a count and a colour, or 0 and an escape
    std::size_t at = off;
    long x = 0, y = 479;
    bool ended = false;
    auto pixel = [&](unsigned n, unsigned c) {
      if (comp == 1) return c;
      return n % 2 == 0 ? c >> 4 : c & 15;
    };
    while (at + 1 < f.b.size() && !ended) {
      const unsigned count = f.byte(at), c = f.byte(at + 1);
      at += 2;
      if (count != 0) {
        for (unsigned n = 0; n < count; ++n) s.plot(x + n, y, pixel(n, c));
        x += count;
      } else if (c == 0) {
        x = 0;
        --y;
      } else if (c == 1) {
        ended = true;
      } else if (c == 2) {
        x += f.byte(at);
        y -= f.byte(at + 1);
        at += 2;
      } else {
        const unsigned bytes = comp == 1 ? c : (c + 1) / 2;
        for (unsigned n = 0; n < c; ++n)
          s.plot(x++, y, comp == 1 ? f.byte(at + n) : pixel(n, f.byte(at + n / 2)));
        at += bytes + bytes % 2;
      }
    }
    if (!ended) e.problem = "the stream has no end-of-picture mark";
    e.textWidth = 7 * 8;  // "BI_RLE8" or "BI_RLE4"
  }
  // A pixel value shows through its colour register: 0-5 and 7 their own, 6 register 20,
  // 8-15 registers 56-63. Registers the colour table reaches hold its entry at 6 bits.
  unsigned long shown[16];
  for (int v = 0; v < 16; ++v) {
    const unsigned reg = v == 6 ? 20u : v >= 8 ? unsigned(48 + v) : unsigned(v);
    if (reg >= entries) {
      shown[v] = kStandard[v];
      continue;
    }
    const std::size_t q = 54 + 4 * reg;
    unsigned long rgb = 0;
    for (unsigned part : {f.byte(q + 2), f.byte(q + 1), f.byte(q)}) {  // red, green, blue
      const unsigned six = part >> 2;
      rgb = rgb << 8 | (six << 2 | six >> 4);
    }
    shown[v] = rgb;
  }
  for (int value : s.v) e.rgb.push_back(shown[value]);
  return e;
}

// ---- the pictures ----

struct Picture {
  const char* name;
  std::vector<std::string> make;  // convert's arguments before the output file
  const char* format;             // BMP3 (the 40-byte header) or BMP (a longer one)
  // what the file must turn out to be, so that the case tests what it says
  uint32_t width, height, headerSize;
  unsigned bits;
  uint32_t compress;
};

std::vector<std::string> plasma(const char* size, std::vector<std::string> more) {
  std::vector<std::string> a = {"-seed", "7", "-size", size, "plasma:fractal"};  // the same picture each time
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

const std::vector<std::string> kPalette16 = {"-colors", "16", "-type", "Palette", "-compress", "None"};
const std::vector<std::string> kPalette256 = {"-colors", "256", "-type", "Palette", "-compress", "None"};
const std::vector<std::string> kRle8 = {"-colors", "256", "-type", "Palette", "-compress", "RLE"};
const std::vector<std::string> kTrueColour = {"-type", "TrueColor", "-compress", "None"};
const std::vector<std::string> kMonochrome = {"-monochrome"};

const Picture kPictures[] = {
    // the screen's own size, each kind of pixel
    {"Gradient4Bit", {"-size", "640x480", "gradient:red-blue", "-colors", "16", "-type", "Palette"}, "BMP3", 640, 480, 40, 4, 0},
    {"Plasma4Bit", plasma("640x480", kPalette16), "BMP3", 640, 480, 40, 4, 0},
    {"Plasma8Bit", plasma("640x480", kPalette256), "BMP3", 640, 480, 40, 8, 0},
    {"Plasma8BitRle", plasma("640x480", kRle8), "BMP3", 640, 480, 40, 8, 1},
    {"Gradient8BitRle", {"-size", "640x480", "gradient:red-blue", "-colors", "16", "-compress", "RLE"}, "BMP3", 640, 480, 40, 8, 1},
    {"Plasma24Bit", plasma("640x480", kTrueColour), "BMP3", 640, 480, 40, 24, 0},
    {"Plasma1Bit", plasma("640x480", kMonochrome), "BMP3", 640, 480, 40, 1, 0},
    {"TwoColours1Bit", plasma("640x480", {"-colors", "2", "-type", "Palette"}), "BMP3", 640, 480, 40, 1, 0},
    // smaller than the screen: the rest stays colour 0
    {"Small8Bit", plasma("200x100", kPalette256), "BMP3", 200, 100, 40, 8, 0},
    {"Small8BitRle", plasma("120x90", kRle8), "BMP3", 120, 90, 40, 8, 1},
    {"OnePixel24Bit", plasma("1x1", kTrueColour), "BMP3", 1, 1, 40, 24, 0},
    // larger: the rows above the top and the columns right of the screen are cut off
    {"Large4Bit", plasma("800x600", kPalette16), "BMP3", 800, 600, 40, 4, 0},
    {"Large8Bit", plasma("1024x768", kPalette256), "BMP3", 1024, 768, 40, 8, 0},
    {"Large8BitRle", plasma("800x600", kRle8), "BMP3", 800, 600, 40, 8, 1},
    {"Large24Bit", plasma("1000x700", kTrueColour), "BMP3", 1000, 700, 40, 24, 0},
    {"Large1Bit", plasma("900x500", kMonochrome), "BMP3", 900, 500, 40, 1, 0},
    {"Wide24Bit", plasma("1400x40", kTrueColour), "BMP3", 1400, 40, 40, 24, 0},
    {"TallNarrow8Bit", plasma("3x2000", kPalette256), "BMP3", 3, 2000, 40, 8, 0},
    {"OneColumn8BitRle", plasma("1x480", kRle8), "BMP3", 1, 480, 40, 8, 1},
    // odd widths: rows padded to 4 bytes
    {"Odd4Bit", plasma("333x77", kPalette16), "BMP3", 333, 77, 40, 4, 0},
    {"Odd8Bit", plasma("321x123", kPalette256), "BMP3", 321, 123, 40, 8, 0},
    {"Odd8BitRle", plasma("75x40", kRle8), "BMP3", 75, 40, 40, 8, 1},
    {"Odd24Bit", plasma("101x50", kTrueColour), "BMP3", 101, 50, 40, 24, 0},
    {"Odd1Bit", plasma("37x20", kMonochrome), "BMP3", 37, 20, 40, 1, 0},
    {"Odd4BitAtTheEdge", plasma("639x10", kPalette16), "BMP3", 639, 10, 40, 4, 0},
    // the newer, longer headers: the colour table is still taken from right after 40 bytes
    {"Header124Bytes4Bit", plasma("640x480", kPalette16), "BMP", 640, 480, 124, 4, 0},
    {"Header124Bytes8BitRle", plasma("640x480", kRle8), "BMP", 640, 480, 124, 8, 1},
    {"Header124Bytes24Bit", plasma("640x480", kTrueColour), "BMP", 640, 480, 124, 24, 0},
    {"Header108Bytes1Bit", plasma("640x480", kMonochrome), "BMP", 640, 480, 108, 1, 0},
    // 32 bits with an alpha channel (bit fields, compression 3): nothing is drawn
    {"Alpha32BitBitFields", plasma("640x480", {"-type", "TrueColorAlpha"}), "BMP", 640, 480, 124, 32, 3},
};

void PrintTo(const Picture& p, std::ostream* os) { *os << p.name; }

class ImvoPictures : public ::testing::TestWithParam<Picture> {
 protected:
  void SetUp() override {
    if (access(kConvert, X_OK) != 0)
      GTEST_SKIP() << kConvert << " is missing: these tests need ImageMagick (apt-get install imagemagick)";
    ASSERT_TRUE(fs::exists(kStaged / "Explore/Imvo.exe")) << "Imvo.exe is not staged in " << kStaged;
    // A drive of the test's own: Imvo.exe and the picture in \Quib\Explore, the driver in \Quib,
    // where the tutor's start-up runs it from.
    fs::create_directories(dir.dir() / "Quib/Explore");
    fs::copy_file(kStaged / "Explore/Imvo.exe", dir.dir() / "Quib/Explore/Imvo.exe");
    fs::copy_file(kStaged / "Bgi/EGAVGA.BGI", dir.dir() / "Quib/EGAVGA.BGI");
    dir.write("key.txt", "\r");
  }

  std::string picture() const { return dir.file("Quib/Explore/picture.bmp"); }

  // Makes the picture with convert; gives its bytes.
  std::string make(const Picture& p) {
    std::vector<std::string> argv = {kConvert};
    argv.insert(argv.end(), p.make.begin(), p.make.end());
    argv.push_back(std::string(p.format) + ":" + picture());
    const int status = runChild(
        [&] {
          // any temporary files of convert's own stay in the test's folder too
          setenv("MAGICK_TEMPORARY_PATH", dir.path().c_str(), 1);
          setenv("TMPDIR", dir.path().c_str(), 1);
          std::vector<char*> args;
          for (std::string& a : argv) args.push_back(a.data());
          args.push_back(nullptr);
          execv(kConvert, args.data());
          return 127;
        },
        dir.path(), dir.file("key.txt"), dir.file("convert.txt"), 120);
    EXPECT_EQ(status, 0) << dir.read("convert.txt");
    return dir.read("Quib/Explore/picture.bmp");
  }

  // Shows the picture as the tutor's start-up does: the command line through the command
  // interpreter from \Quib, the name in another case than on the drive. Gives the frame left.
  PngFrame show(int* status) {
    const std::string png = dir.file("frame.png");
    *status = runChild(
        [&] {
          setenv("QUIB_VIDEO", ("png:" + png).c_str(), 1);
          setenv("QUIB_SOUND", "none", 1);
          setenv("QUIB_DRIVE", dir.path().c_str(), 1);
          dos_set_drive_root(dir.path().c_str());
          return dos_system("\\Quib\\Explore\\Imvo \\Quib\\Explore\\Picture.Bmp");
        },
        dir.file("Quib"), dir.file("key.txt"), dir.file("imvo.txt"), 60);
    return readPngFrame(png);
  }

  TempFolder dir{"quib-imvo"};
};

std::string hex(unsigned long v) {
  std::ostringstream o;
  o << std::hex << v;
  return o.str();
}

TEST_P(ImvoPictures, TheFrameIsThePictureAsImvoDrawsIt) {
  const Picture& p = GetParam();
  File f{make(p)};
  ASSERT_GE(f.b.size(), 54u);
  ASSERT_EQ(f.b.substr(0, 2), "BM");
  // the picture is the kind the case is about
  EXPECT_EQ(f.u32(14), p.headerSize);
  EXPECT_EQ(f.u32(18), p.width);
  EXPECT_EQ(f.u32(22), p.height);
  EXPECT_EQ(f.u16(28), p.bits);
  ASSERT_EQ(f.u32(30), p.compress);

  const Expected want = expect(f);
  ASSERT_EQ(want.problem, "");
  int status = 0;
  const PngFrame frame = show(&status);
  ASSERT_EQ(status, 0) << "Imvo ended badly (128 and more: a signal; -2: killed after a minute): " << dir.read("imvo.txt");
  EXPECT_EQ(dir.read("imvo.txt"), "");
  ASSERT_TRUE(frame.ok) << "no frame";
  ASSERT_EQ(frame.width, 640u);
  ASSERT_EQ(frame.height, 480u);
  std::size_t differing = 0;
  std::string first;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      if (y < 8 && x < want.textWidth) continue;  // the compression's name, written over the picture
      const unsigned long got = frame.color(x, y);
      const unsigned long expected = want.uniform ? frame.color(639, 479) : want.rgb[std::size_t(y) * 640 + x];
      if (got != expected && ++differing <= 5)
        first += " (" + std::to_string(x) + "," + std::to_string(y) + ") " + hex(got) + " not " + hex(expected);
    }
  EXPECT_EQ(differing, 0u) << "pixels differ, first:" << first;
}

INSTANTIATE_TEST_SUITE_P(Kinds, ImvoPictures, ::testing::ValuesIn(kPictures),
                         [](const testing::TestParamInfo<Picture>& i) { return std::string(i.param.name); });

}  // namespace
