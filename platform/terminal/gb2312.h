// GB2312 <-> Unicode for single characters, from one table built with iconv on first use.
#pragma once
#include <cstdint>

namespace term {

// True when the two bytes are a GB2312 pair by range (first 0xA1-0xF7, second 0xA1-0xFE).
constexpr bool isGbLead(std::uint8_t b) { return b >= 0xA1 && b <= 0xF7; }
constexpr bool isGbTrail(std::uint8_t b) { return b >= 0xA1 && b <= 0xFE; }

// The Unicode character of a GB2312 pair; 0 when the pair has none (an empty code point).
char32_t gbToUnicode(std::uint8_t lead, std::uint8_t trail);
// The GB2312 pair of a Unicode character; false when GB2312 lacks it (and for ASCII).
bool unicodeToGb(char32_t cp, std::uint8_t& lead, std::uint8_t& trail);

}  // namespace term
