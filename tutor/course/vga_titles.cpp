// Pixels, boxes, large characters and 16-colour pictures in the VGA's 640 x 480 mode.
#include "vga_titles.h"

#include <conio.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "dos/dos_path.h"
#include "vga/vga.h"

// Draws pixels, filled boxes, enlarged font characters and 16-colour pictures through the VGA's
// registers and display memory. A title goes from drawBigTitle, which opens the font file and
// splits the text into two-byte characters, to drawBigGlyph, which reads one font record and plots
// its dots. Glyphs and pictures both end in putPixel, which clips each dot; vgaFillBox clips the
// box first and writes whole bytes. The registers are shared state, so both writers put back the
// mask and mode they change.
const char* fontFilePath = "\\Quib\\Book\\boy24s.fon";

namespace {

// Index ports; the data port of each is the one above it.
constexpr unsigned kGcIndex = 0x3CE, kSeqIndex = 0x3C4;
constexpr unsigned kSetReset = 0, kEnableSetReset = 1, kMode = 5, kBitMask = 8;
constexpr unsigned kMapMask = 2;
constexpr int kWidth = 640, kHeight = 480, kBytesPerRow = 80;

constexpr int kGlyphSize = 24;
constexpr int kRecordSize = 72;

unsigned char readRegister(unsigned indexPort, unsigned index) {
  outportb(indexPort, static_cast<unsigned char>(index));
  return inportb(indexPort + 1);
}

void writeRegister(unsigned indexPort, unsigned index, unsigned value) {
  outport(indexPort, ((value & 0xFF) << 8) | index);
}

bool onScreen(int row, int column) { return row >= 0 && row < kHeight && column >= 0 && column < kWidth; }

unsigned byteOffset(int row, int column) {
  return static_cast<std::uint16_t>(row * kBytesPerRow + column / 8);
}

// The pixel routine in full-width numbers, so that a position computed far off the screen is
// skipped rather than wrapped back onto it.
void putPixel(int row, int column, int colour) {
  disable();
  if (onScreen(row, column)) {
    const unsigned char savedMask = readRegister(kGcIndex, kBitMask);
    const unsigned char savedMode = readRegister(kGcIndex, kMode);
    // Column 13 lies in byte 1 of its row and gives 0x80 >> 5 = 0x04. In write mode 2 the low four
    // bits of the written byte are the colour, one bit per plane; the planes reached still depend
    // on the sequencer's map mask, which is not set here.
    writeRegister(kGcIndex, kBitMask, 0x80u >> (column % 8));
    writeRegister(kGcIndex, kMode, 0x02);  // write mode 2, read mode 0
    const unsigned offset = byteOffset(row, column);
    (void)vga_read(offset);  // loads the latches, which keep the byte's other seven pixels
    vga_write(offset, static_cast<unsigned char>(colour));
    writeRegister(kGcIndex, kBitMask, savedMask);
    writeRegister(kGcIndex, kMode, savedMode);
  }
  enable();
}

}  // namespace

void vgaPutPixel(short row, short column, short colour) { putPixel(row, column, colour); }

void TTextPager::vgaFillBox(short top, short left, short bottom, short right, short colour) {
  disable();
  const unsigned char savedEnable = readRegister(kGcIndex, kEnableSetReset);
  const unsigned char savedMask = readRegister(kGcIndex, kBitMask);
  const unsigned char savedMode = readRegister(kGcIndex, kMode);
  const unsigned char savedMapMask = readRegister(kSeqIndex, kMapMask);

  // What lies off the screen is cut away; the edge masks follow the edges that remain.
  const int t = top < 0 ? 0 : top;
  const int b = bottom >= kHeight ? kHeight - 1 : bottom;
  const int l = left < 0 ? 0 : left;
  const int r = right >= kWidth ? kWidth - 1 : right;
  // Both box edges are inclusive. Left edge 13 gives 0x07 (pixels 13 to 15) and right edge 18
  // gives 0xE0 (pixels 16 to 18).
  const unsigned char leftMask = static_cast<unsigned char>(0xFFu >> (l % 8));
  const unsigned char rightMask = static_cast<unsigned char>(0xFFu << (7 - r % 8));

  writeRegister(kGcIndex, kMode, 0x00);  // write mode 0
  writeRegister(kGcIndex, kSetReset, static_cast<unsigned>(colour));
  writeRegister(kGcIndex, kEnableSetReset, 0x0F);
  writeRegister(kSeqIndex, kMapMask, 0x0F);
  // An inverted box, or one wholly off the screen, draws nothing, but the registers below are
  // still restored.
  if (t <= b && l <= r) {
    const int first = l / 8, last = r / 8;
    for (int row = t; row <= b; ++row)
      for (int byte = first; byte <= last; ++byte) {
        unsigned char m = 0xFF;
        // A box inside one byte needs both masks: columns 10 to 13 give 0x3F & 0xFC = 0x3C.
        if (byte == first) m &= leftMask;
        if (byte == last) m &= rightMask;
        writeRegister(kGcIndex, kBitMask, m);
        const unsigned offset = static_cast<std::uint16_t>(row * kBytesPerRow + byte);
        (void)vga_read(offset);
        vga_write(offset, 0xFF);  // Set/Reset gives all four planes
      }
  }
  writeRegister(kGcIndex, kBitMask, savedMask);
  writeRegister(kGcIndex, kMode, savedMode);
  writeRegister(kGcIndex, kEnableSetReset, savedEnable);
  // Set/Reset was not saved: it holds colour after the call.
  writeRegister(kGcIndex, kSetReset, static_cast<unsigned>(colour));
  writeRegister(kSeqIndex, kMapMask, savedMapMask);
  enable();
}

short TTextPager::drawBigGlyph(short row, short column, long code, short colour, short scale,
                               short underline, int handle) {
  // The mask drops the top bit of both bytes and the sign extension of code. Bytes B0 A1 give
  // 0x3021 - 0x2121 = 0x0F00, so n = 15 x 94 + 0 = 1410, at file offset 101520.
  const long d = (code & 0x7F7F) - 0x2121;
  const long n = (d >> 8) * 94 + (d & 0xFF);
  unsigned char record[kRecordSize];
  if (n < 0 || handle < 0) return -1;
  const off_t at = static_cast<off_t>(n) * kRecordSize;
  if (lseek(handle, at, SEEK_SET) != at) return -1;
  // Seeking past the end of a file succeeds, so a code beyond the font's last record is caught
  // here, by the short read.
  if (read(handle, record, sizeof record) != static_cast<ssize_t>(sizeof record)) return -1;

  // Column-major record to a row-major bitmap, bit 7 of a row's first byte on the left.
  unsigned char bitmap[kGlyphSize][3] = {};
  // The dot at column 10, row 9 comes from record[31], bit 0x40, and goes to bitmap[9][1], bit
  // 0x20.
  for (int c = 0; c < kGlyphSize; ++c)
    for (int r = 0; r < kGlyphSize; ++r)
      if (record[3 * c + r / 8] & (0x80u >> (r % 8))) bitmap[r][c / 8] |= static_cast<unsigned char>(0x80u >> (c % 8));

  for (int r = 0; r < kGlyphSize; ++r)
    for (int c = 0; c < kGlyphSize; ++c) {
      if (!(bitmap[r][c / 8] & (0x80u >> (c % 8)))) continue;
      for (int i = 0; i < scale; ++i)
        for (int j = 0; j < scale; ++j)
          putPixel(row + r * scale + i, column + c * scale + j, colour);
    }
  if (underline) {
    // At row 100 and scale 2 the glyph takes rows 100 to 147 and the underline, one pixel high at
    // any scale, is row 148.
    const int y = row + kGlyphSize * scale;
    for (int x = column; x < column + kGlyphSize * scale; ++x) putPixel(y, x, colour);
  }
  return 0;
}

short TTextPager::drawBigTitle(short row, short column, const char* title, short colour, short scale) {
  const std::string path = dos::hostPath(fontFilePath);
  const int handle = path.empty() ? -1 : open(path.c_str(), O_RDONLY);
  short result = 0;
  bool underline = false, half = false;
  int k = 0;
  for (const char* p = title; *p; ++p) {
    // The mark underlines the next character only and takes no room in the title. It must stand
    // before a character, not between its two bytes, because the second byte looks back at p[-1].
    if (*p == '&') {
      underline = true;
      continue;
    }
    half = !half;
    if (half) continue;
    // This byte ends a character; the byte before it in the title starts it.
    const auto first = static_cast<unsigned char>(p[-1]), second = static_cast<unsigned char>(*p);
    const long code = static_cast<short>(first * 256 + second);
    // Characters stand 32 x scale apart, leaving 8 x scale blank after the 24 dots. A font that
    // did not open shows up here as -1 at the first character, so an empty title returns 0 even
    // then.
    result = drawBigGlyph(row, short(column + 32 * k * scale), code, colour, scale, underline, handle);
    if (result == -1) break;
    ++k;
    underline = false;
  }
  if (handle >= 0) close(handle);
  return result;
}

namespace {

// Two lines of a failure message on standard output, then a key.
void failWith(const char* message, const char* path) {
  std::fputs(message, stdout);
  std::fputc('\n', stdout);
  std::fputs(path, stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
  getch();
}

std::uint32_t le16(const unsigned char* p) { return p[0] | (p[1] << 8); }
std::uint32_t le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}

}  // namespace

short drawBmp16(short column, short row, const char* path) {
  const std::string host = dos::hostPath(path);
  FILE* f = host.empty() ? nullptr : std::fopen(host.c_str(), "rb");
  if (!f) {
    failWith("Cannot Open file,Any key to contiue!", path);
    return -1;
  }
  unsigned char header[54];
  if (std::fread(header, 1, sizeof header, f) != sizeof header || le16(header) != 0x4D42 ||
      le16(header + 28) != 4) {
    std::fclose(f);
    failWith("not 16 color BMPfile,Any key to continue!", path);
    return -2;
  }
  const std::uint32_t offBits = le32(header + 10);
  const std::int32_t width = static_cast<std::int32_t>(le32(header + 18));
  const std::int16_t height = static_cast<std::int16_t>(le16(header + 22));
  // Stored rows are padded to a multiple of four bytes: width 5 uses 3 bytes and stores 4, so one
  // byte is skipped after each row.
  const std::int64_t stored = ((std::int64_t(width) * 4 + 31) / 32) * 4;
  const std::int64_t used = width > 0 ? (std::int64_t(width) + 1) / 2 : 0;

  // Rows are stored bottom-up. A picture whose data ends early keeps what was drawn.
  bool more = std::fseek(f, long(offBits), SEEK_SET) == 0;
  for (int s = height - 1; more && s >= 0; --s) {
    const int y = row + s;
    for (std::int64_t i = 0; i < used; ++i) {
      const int byte = std::fgetc(f);
      if (byte == EOF) {
        more = false;
        break;
      }
      const std::int64_t x = column + 2 * i;
      // Bytes right of the screen are still read, so that the file position stays in step with the
      // rows.
      if (x < kWidth) {
        putPixel(y, int(x), byte >> 4);
        // With an odd width the last low half-byte is padding.
        if (2 * i + 1 < width) putPixel(y, int(x + 1), byte & 0x0F);
      }
    }
    if (more && stored > used && std::fseek(f, long(stored - used), SEEK_CUR) != 0) more = false;
  }
  std::fclose(f);
  return 0;
}
