// The staged 24 x 24 font file: characters of the lesson titles have glyphs, among them the two
// punctuation marks whose code points the C library's GB2312 table gives otherwise than fonts.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// The 72-byte record of a GB2312 pair, or an empty string when the file does not hold it.
std::string record(unsigned char b1, unsigned char b2) {
  std::ifstream in(std::string(QUIB_DRIVE_DIR) + "/Quib/Book/boy24s.fon", std::ios::binary);
  in.seekg(std::streamoff((b1 - 0xA1) * 94 + (b2 - 0xA1)) * 72);
  std::string r(72, '\0');
  if (!in.read(r.data(), 72)) return {};
  return r;
}

bool blank(const std::string& r) { return r.find_first_not_of('\0') == std::string::npos; }

TEST(FontFile, PunctuationAndCharactersHaveGlyphs) {
  struct Case {
    unsigned char b1, b2;
    const char* what;
    bool drawn;
  } cases[] = {
      {0xA1, 0xA4, "A1A4 middle dot", true},  {0xA1, 0xAA, "A1AA dash", true},
      {0xA1, 0xA2, "A1A2 ideographic comma", true}, {0xB0, 0xA1, "B0A1 first character", true},
      {0xA1, 0xA1, "A1A1 ideographic space", false},
  };
  for (const Case& c : cases) {
    const std::string r = record(c.b1, c.b2);
    ASSERT_EQ(r.size(), 72u) << c.what;
    EXPECT_EQ(!blank(r), c.drawn) << c.what;
  }
  EXPECT_NE(record(0xA1, 0xA4), record(0xA1, 0xAA));
}

}  // namespace
