/*
 * Converts between GB2312 byte pairs and Unicode through a table filled by asking iconv about each
 * possible pair. The first lookup builds it, and both directions then read the same unchanging
 * data. If iconv cannot open the conversion, the table stays empty and lookups find nothing.
 */
#include "gb2312.h"

#include <iconv.h>

#include <array>
#include <unordered_map>

namespace term {

namespace {

// 87 lead values by 94 trail values give 8178 slots.
constexpr int kLeads = 0xF7 - 0xA1 + 1;
constexpr int kTrails = 0xFE - 0xA1 + 1;

struct Table {
  std::array<char32_t, kLeads * kTrails> toUnicode{};
  std::unordered_map<char32_t, std::uint16_t> toGb;

  Table() {
    iconv_t cd = iconv_open("UTF-32LE", "GB2312");
    if (cd == reinterpret_cast<iconv_t>(-1)) return;
    for (int l = 0; l < kLeads; ++l) {
      for (int t = 0; t < kTrails; ++t) {
        char in[2] = {static_cast<char>(0xA1 + l), static_cast<char>(0xA1 + t)};
        unsigned char out[8] = {};
        char* ip = in;
        char* op = reinterpret_cast<char*>(out);
        size_t il = 2, ol = sizeof out;
        // Resets the converter, so a rejected pair leaves no state behind for the next.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // One UTF-32 character uses 4 of the 8 output bytes; other results leave the slot 0.
        if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || ol != 4) continue;
        char32_t cp = out[0] | out[1] << 8 | out[2] << 16 | static_cast<char32_t>(out[3]) << 24;
        toUnicode[l * kTrails + t] = cp;
        toGb.emplace(cp, static_cast<std::uint16_t>((0xA1 + l) << 8 | (0xA1 + t)));
      }
    }
    iconv_close(cd);
  }
};

const Table& table() {
  static const Table t;
  return t;
}

}  // namespace

char32_t gbToUnicode(std::uint8_t lead, std::uint8_t trail) {
  if (!isGbLead(lead) || !isGbTrail(trail)) return 0;
  // B0 A1 is slot 15 * 94 + 0 = 1410.
  return table().toUnicode[(lead - 0xA1) * kTrails + (trail - 0xA1)];
}

bool unicodeToGb(char32_t cp, std::uint8_t& lead, std::uint8_t& trail) {
  if (cp < 0x80) return false;
  const auto& m = table().toGb;
  auto it = m.find(cp);
  if (it == m.end()) return false;
  lead = static_cast<std::uint8_t>(it->second >> 8);
  trail = static_cast<std::uint8_t>(it->second & 0xFF);
  return true;
}

}  // namespace term
