// Course index files byte by byte, for fixtures and for checking what was written.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

// Builds and reads little-endian index records as strings, so that a test can state the expected
// file as bytes. The header, chapter and topic builders join 16-bit, 32-bit and fixed-width text
// pieces in file order, and the two readers turn the bytes at an offset back into signed numbers.
inline std::string le16(int v) {
  auto u = static_cast<std::uint16_t>(v);
  return std::string{static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
}

inline std::string le32(std::int32_t v) {
  auto u = static_cast<std::uint32_t>(v);
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>((u >> (8 * i)) & 0xFF);
  return s;
}

// Cuts long text and pads short text with zeros to exactly size bytes. Text that fills the field
// gets no closing zero.
inline std::string field(const std::string& text, std::size_t size) {
  std::string f = text.substr(0, size);
  f.resize(size, '\0');
  return f;
}

inline std::string header(int chapters, int chapterSize = 84, int topicSize = 86) {
  return le16(chapters) + le16(chapterSize) + le16(topicSize);
}

inline std::string chapterBytes(const std::string& text, const std::string& path, int topicCount,
                                int reserved = 0) {
  // 40 + 40 + 2 + 2 = 84 bytes, the default chapterSize in header.
  return field(text, 40) + field(path, 40) + le16(reserved) + le16(topicCount);
}

inline std::string topicBytes(const std::string& text, std::int32_t pos, int reserved = 0) {
  // 80 + 4 + 2 = 86 bytes, the default topicSize.
  return field(text, 80) + le32(pos) + le16(reserved);
}

inline std::int16_t read16(const std::string& s, std::size_t at) {
  // The unsigned char casts stop a byte such as 0xFF from being sign-extended over the other half.
  return static_cast<std::int16_t>(static_cast<unsigned char>(s[at]) | (static_cast<unsigned char>(s[at + 1]) << 8));
}

inline std::int32_t read32(const std::string& s, std::size_t at) {
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + i])) << (8 * i);
  return static_cast<std::int32_t>(u);
}
