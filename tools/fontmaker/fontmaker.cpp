// Writes the 24 x 24 GB2312 font file: one 72-byte record per character, 94 records per GB2312
// row from 0xA1 0xA1 on, rows 0xA1 to 0xF7. A record holds 24 columns from left to right, 3 bytes
// each; in a column bit 7 of the first byte is the top pixel and bit 0 of the third byte the
// bottom one. Characters that GB2312 leaves unassigned, or that the font lacks, are blank records.
//
//   quib_fontmaker <font.ttf> <out.fon>
#include "common/font_face.h"
#include <ft2build.h>
#include FT_FREETYPE_H

#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kCell = 24;
constexpr int kRecordSize = 72;
constexpr int kFirstByte = 0xA1, kLastFirstByte = 0xF7;
constexpr int kSecondFirst = 0xA1, kSecondLast = 0xFE;
constexpr int kPerRow = kSecondLast - kSecondFirst + 1;  // 94

// The Unicode code point of a GB2312 pair, or 0 when GB2312 assigns nothing there.
char32_t unicodeOf(iconv_t cd, unsigned char b1, unsigned char b2) {
  char in[2] = {char(b1), char(b2)};
  char32_t out[2] = {0, 0};
  char* ip = in;
  char* op = reinterpret_cast<char*>(out);
  size_t il = sizeof in, ol = sizeof out;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &ip, &il, &op, &ol) == size_t(-1) || il != 0 || ol != sizeof out - 4) return 0;
  return out[0];
}

// Two GB2312 pairs that the C library's table maps to other code points than GB2312 fonts use:
// A1A4 "·" to U+30FB (katakana middle dot) and A1AA "—" to U+2015 (horizontal bar). The fonts
// hold them as U+00B7 and U+2014, so with the library's mapping their records came out blank.
char32_t fontCodeOf(unsigned char b1, unsigned char b2, char32_t libraryCode) {
  if (b1 == 0xA1 && b2 == 0xA4) return 0x00B7;
  if (b1 == 0xA1 && b2 == 0xAA) return 0x2014;
  return libraryCode;
}

// Renders one character into its record. The glyph stands on the baseline that the face's
// ascender puts into the cell, and what falls outside the 24 x 24 cell is cut.
void renderRecord(FT_Face face, int baseline, char32_t code, uint8_t* record) {
  const FT_UInt index = FT_Get_Char_Index(face, code);
  if (index == 0) return;
  if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) != 0) return;
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0) return;
  const FT_GlyphSlot g = face->glyph;
  const FT_Bitmap& bm = g->bitmap;
  const int left = g->bitmap_left;
  const int top = baseline - g->bitmap_top;
  for (unsigned y = 0; y < bm.rows; ++y) {
    const int r = top + int(y);
    if (r < 0 || r >= kCell) continue;
    const unsigned char* line = bm.buffer + std::ptrdiff_t(y) * bm.pitch;
    for (unsigned x = 0; x < bm.width; ++x) {
      const int c = left + int(x);
      if (c < 0 || c >= kCell || !(line[x / 8] & (0x80u >> (x % 8)))) continue;
      record[3 * c + r / 8] |= uint8_t(0x80u >> (r % 8));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <font.ttf> <out.fon>\n", argv[0]);
    return 2;
  }
  FT_Library lib;
  FT_Face face = openFontFace(argv[1], lib);
  if (!face) return 1;
  if (FT_Set_Pixel_Sizes(face, kCell, kCell) != 0) {
    std::fprintf(stderr, "%s: cannot scale the font to %d pixels\n", argv[1], kCell);
    return 1;
  }
  // The baseline: the ascender's share of the em, so that ascender and descender fill the cell.
  int baseline = kCell * 7 / 8;
  if (face->ascender > 0 && face->ascender - face->descender > 0)
    baseline = int((long(kCell) * face->ascender + (face->ascender - face->descender) / 2) /
                   (face->ascender - face->descender));

  iconv_t cd = iconv_open("UTF-32LE", "GB2312");
  if (cd == iconv_t(-1)) {
    std::perror("iconv_open GB2312");
    return 1;
  }

  const int rows = kLastFirstByte - kFirstByte + 1;
  std::vector<uint8_t> file(size_t(rows) * kPerRow * kRecordSize, 0);
  for (int b1 = kFirstByte; b1 <= kLastFirstByte; ++b1)
    for (int b2 = kSecondFirst; b2 <= kSecondLast; ++b2) {
      const char32_t code = fontCodeOf(uint8_t(b1), uint8_t(b2), unicodeOf(cd, uint8_t(b1), uint8_t(b2)));
      if (code == 0) continue;
      const size_t n = size_t(b1 - kFirstByte) * kPerRow + size_t(b2 - kSecondFirst);
      renderRecord(face, baseline, code, file.data() + n * kRecordSize);
    }
  iconv_close(cd);
  FT_Done_Face(face);
  FT_Done_FreeType(lib);

  const std::string tmp = std::string(argv[2]) + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    std::perror(tmp.c_str());
    return 1;
  }
  const bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
  if (std::fclose(f) != 0 || !ok || std::rename(tmp.c_str(), argv[2]) != 0) {
    std::perror(argv[2]);
    std::remove(tmp.c_str());
    return 1;
  }
  return 0;
}
