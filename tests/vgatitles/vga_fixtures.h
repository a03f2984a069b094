// Small fixtures for the VGA drawing tests: a temporary folder, font files and 16-colour BMPs
// made in it, the adapter set back to a fresh 640 x 480 mode, and looks at its memory.
#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "vga/vga.h"

struct TempDir {
  std::string path;
  TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/quib-vga-XXXXXX";
    if (mkdtemp(tmpl.data())) path = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  std::string file(const std::string& name) const { return path + "/" + name; }
};

using GlyphPixels = std::vector<std::pair<int, int>>;  // (glyph row, glyph column)

// A font file of `records` records of 72 bytes; record n holds the pixels that pixelsOf(n) names.
inline void writeFont(const std::string& path, int records, const std::function<GlyphPixels(int)>& pixelsOf) {
  std::vector<unsigned char> data(std::size_t(records) * 72, 0);
  for (int n = 0; n < records; ++n)
    for (auto [r, c] : pixelsOf(n)) data[std::size_t(n) * 72 + 3 * c + r / 8] |= std::uint8_t(0x80 >> (r % 8));
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
}

// Record n of the font: the GB2312 pair's bytes.
inline std::string gbPair(int n) { return {char(0xA1 + n / 94), char(0xA1 + n % 94)}; }

inline void put16(std::string& b, std::uint32_t v) {
  b += char(v & 0xFF);
  b += char((v >> 8) & 0xFF);
}
inline void put32(std::string& b, std::uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

// The 54 header bytes of a BMP with the pixel rows right after a 16-entry colour table.
inline std::string bmpHeader(std::int32_t width, std::int32_t height, int bitCount, std::uint32_t dataSize) {
  std::string b;
  const std::uint32_t offBits = 54 + 64;
  put16(b, 0x4D42);
  put32(b, offBits + dataSize);
  put32(b, 0);
  put32(b, offBits);
  put32(b, 40);
  put32(b, std::uint32_t(width));
  put32(b, std::uint32_t(height));
  put16(b, 1);
  put16(b, std::uint16_t(bitCount));
  put32(b, 0);
  put32(b, dataSize);
  put32(b, 2835);
  put32(b, 2835);
  put32(b, 16);
  put32(b, 0);
  b += std::string(64, '\0');  // the colour table, which the drawing does not read
  return b;
}

// A 4-bit BMP from rows given top first, one value 0-15 per pixel; every stored row is padded
// to whole 32-bit words with `pad` bytes.
inline std::string bmp16(const std::vector<std::vector<int>>& rowsTopDown, unsigned char pad = 0xFF) {
  const int width = rowsTopDown.empty() ? 0 : int(rowsTopDown[0].size());
  const int height = int(rowsTopDown.size());
  const int stored = ((width * 4 + 31) / 32) * 4;
  std::string data;
  for (int s = height - 1; s >= 0; --s) {
    std::string row;
    for (int x = 0; x < width; x += 2) {
      const int hi = rowsTopDown[s][x], lo = x + 1 < width ? rowsTopDown[s][x + 1] : 0;
      row += char((hi << 4) | lo);
    }
    row.resize(std::size_t(stored), char(pad));
    data += row;
  }
  return bmpHeader(width, height, 4, std::uint32_t(data.size())) + data;
}

inline void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// The adapter in a fresh 640 x 480 mode, shown by the presenter that QUIB_VIDEO names.
inline void freshVga(const std::string& video = "none") {
  vga_presenter_close();
  setenv("QUIB_VIDEO", video.c_str(), 1);
  vga_set_mode_12h();
}

// All four planes, for checking that nothing changed.
inline std::vector<unsigned char> planesSnapshot() {
  std::vector<unsigned char> s;
  s.reserve(4 * VGA_PLANE_SIZE);
  for (int p = 0; p < 4; ++p)
    for (unsigned o = 0; o < VGA_PLANE_SIZE; ++o) s.push_back(vga_plane_byte(p, o));
  return s;
}

// The graphics controller register at index, as a program reads it.
inline unsigned gcRegister(unsigned index) {
  outportb(0x3CE, (unsigned char)index);
  return inportb(0x3CF);
}
inline void setGcRegister(unsigned index, unsigned value) { outport(0x3CE, (value << 8) | index); }
inline unsigned mapMask() {
  outportb(0x3C4, 2);
  return inportb(0x3C5);
}
inline void setMapMask(unsigned value) { outport(0x3C4, (value << 8) | 2); }

// Pixels of the given colour in a rectangle, inclusive.
inline int countColour(int top, int left, int bottom, int right, int colour) {
  int n = 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) n += vga_pixel(x, y) == colour;
  return n;
}
