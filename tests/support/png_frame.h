// A PNG frame written by the VGA presenter, read back as RGB bytes for pixel checks.
#pragma once
#include <png.h>

#include <string>
#include <vector>

struct PngFrame {
  bool ok = false;
  unsigned width = 0, height = 0;
  std::vector<unsigned char> rgb;  // 3 bytes a pixel, rows top down
  const unsigned char* at(int x, int y) const { return &rgb[(std::size_t(y) * width + x) * 3]; }
  unsigned long color(int x, int y) const {
    const unsigned char* p = at(x, y);
    return (unsigned long)p[0] << 16 | p[1] << 8 | p[2];
  }
};

inline PngFrame readPngFrame(const std::string& path) {
  PngFrame f;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return f;
  image.format = PNG_FORMAT_RGB;
  f.width = image.width;
  f.height = image.height;
  f.rgb.resize(PNG_IMAGE_SIZE(image));
  f.ok = png_image_finish_read(&image, nullptr, f.rgb.data(), 0, nullptr) != 0;
  return f;
}
