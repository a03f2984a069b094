// Writes the start-up picture: 640 x 480, 16 colours, 4 bits a pixel, uncompressed BMP, with the
// product's name drawn large from a TrueType font. The colour table holds the standard 16
// colours, so the picture looks the same whether a viewer takes its palette or the screen's.
//
//   quib_startpic <font.ttf> <out.bmp>
#include "common/font_face.h"
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 640, kHeight = 480;

// The 16 colours of the screen's standard palette, as 8-bit red, green, blue.
constexpr uint8_t kColours[16][3] = {
    {0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
    {170, 0, 0},     {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
    {85, 85, 85},    {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
    {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255}};

struct Canvas {
  std::vector<uint8_t> px = std::vector<uint8_t>(kWidth * kHeight, 0);
  void set(int x, int y, int c) {
    if (x >= 0 && y >= 0 && x < kWidth && y < kHeight) px[y * kWidth + x] = (uint8_t)c;
  }
  int at(int x, int y) const { return px[y * kWidth + x]; }
};

struct Glyph {
  int left, top, width, rows, advance;
  std::vector<uint8_t> on;  // width * rows, 1 where the glyph covers the pixel
};

bool loadGlyph(FT_Face face, char32_t code, Glyph& g) {
  if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) return false;
  const FT_Bitmap& bm = face->glyph->bitmap;
  g.left = face->glyph->bitmap_left;
  g.top = face->glyph->bitmap_top;
  g.width = (int)bm.width;
  g.rows = (int)bm.rows;
  g.advance = (int)(face->glyph->advance.x >> 6);
  g.on.assign((size_t)g.width * g.rows, 0);
  for (int y = 0; y < g.rows; ++y)
    for (int x = 0; x < g.width; ++x) g.on[(size_t)y * g.width + x] = bm.buffer[y * bm.pitch + x] >= 128;
  return true;
}

void put16(std::string& b, uint32_t v) {
  b += (char)(v & 0xFF);
  b += (char)((v >> 8) & 0xFF);
}
void put32(std::string& b, uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

std::string encodeBmp(const Canvas& c) {
  const uint32_t rowBytes = kWidth / 2, offBits = 14 + 40 + 16 * 4;
  std::string b;
  put16(b, 0x4D42);
  put32(b, offBits + rowBytes * kHeight);
  put16(b, 0);
  put16(b, 0);
  put32(b, offBits);
  put32(b, 40);
  put32(b, kWidth);
  put32(b, kHeight);
  put16(b, 1);
  put16(b, 4);
  put32(b, 0);  // uncompressed
  put32(b, rowBytes * kHeight);
  put32(b, 2835);  // 72 dots per inch
  put32(b, 2835);
  put32(b, 16);
  put32(b, 16);
  for (const auto& rgb : kColours) {
    b += (char)rgb[2];
    b += (char)rgb[1];
    b += (char)rgb[0];
    b += '\0';
  }
  for (int y = kHeight - 1; y >= 0; --y)  // bottom row first
    for (int x = 0; x < kWidth; x += 2) b += (char)(c.at(x, y) << 4 | c.at(x + 1, y));
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <font.ttf> <out.bmp>\n", argv[0]);
    return 2;
  }
  FT_Library lib;
  FT_Face face = openFontFace(argv[1], lib);
  if (!face) return 1;
  FT_Set_Pixel_Sizes(face, 0, 104);

  // ＣSukro软件: the full-width C, the Latin name, and "software".
  const char32_t name[] = {0xFF23, U'S', U'u', U'k', U'r', U'o', 0x8F6F, 0x4EF6};
  std::vector<Glyph> glyphs;
  int width = 0, top = 0, bottom = 0;
  for (char32_t code : name) {
    Glyph g;
    if (!loadGlyph(face, code, g)) {
      std::fprintf(stderr, "%s: no glyph for U+%04X\n", argv[1], (unsigned)code);
      return 1;
    }
    width += g.advance;
    top = std::max(top, g.top);
    bottom = std::max(bottom, g.rows - g.top);
    glyphs.push_back(std::move(g));
  }

  Canvas c;
  // a frame of the sixteen colours, one band each, round the edge
  for (int i = 0; i < 16; ++i)
    for (int x = i * 40; x < i * 40 + 40; ++x)
      for (int y = 0; y < 12; ++y) {
        c.set(x, y, i);
        c.set(639 - x, 479 - y, i);
      }

  // the name centred, each character in its own bright colour over a shadow of its dark one
  const int baseline = (kHeight - (top + bottom)) / 2 + top;
  int penX = (kWidth - width) / 2;
  const int bright[] = {12, 14, 10, 11, 9, 13, 14, 12};
  for (size_t n = 0; n < glyphs.size(); ++n) {
    const Glyph& g = glyphs[n];
    const int colour = bright[n % 8], shadow = colour - 8;
    for (int pass = 0; pass < 2; ++pass) {
      const int shift = pass == 0 ? 4 : 0;
      for (int y = 0; y < g.rows; ++y)
        for (int x = 0; x < g.width; ++x)
          if (g.on[(size_t)y * g.width + x])
            c.set(penX + g.left + x + shift, baseline - g.top + y + shift, pass == 0 ? shadow : colour);
    }
    penX += g.advance;
  }
  // a line of every colour under the name
  for (int x = 80; x < 560; ++x)
    for (int y = baseline + bottom + 24; y < baseline + bottom + 30; ++y) c.set(x, y, 1 + (x - 80) * 15 / 480);

  std::ofstream out(argv[2], std::ios::binary);
  const std::string bytes = encodeBmp(c);
  out.write(bytes.data(), (std::streamsize)bytes.size());
  if (!out) {
    std::fprintf(stderr, "%s: cannot write the picture\n", argv[2]);
    return 1;
  }
  FT_Done_Face(face);
  FT_Done_FreeType(lib);
  return 0;
}
