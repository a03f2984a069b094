// The build-time tools' one way to open the font they render with.
#pragma once
#include <cstdio>

#include <ft2build.h>
#include FT_FREETYPE_H

// Opens the font file; on failure prints why and returns null.
inline FT_Face openFontFace(const char* path, FT_Library& lib) {
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&lib) != 0 || FT_New_Face(lib, path, 0, &face) != 0) {
    std::fprintf(stderr, "%s: cannot load the font\n", path);
    return nullptr;
  }
  return face;
}
