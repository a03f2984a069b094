#include "gb2312.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace term {

namespace {

// 87 lead values by 94 trail values give 8178 slots.
constexpr int kLeads = 0xF7 - 0xA1 + 1;
constexpr int kTrails = 0xFE - 0xA1 + 1;

// The Unicode character of each pair, row by row, made with iconv when the program was built.
constexpr char32_t kToUnicode[kLeads * kTrails] = {
#include "gb2312_table.inc"
};

// The other way, sorted by character; made on first use (typed Chinese text).
const std::vector<std::pair<char32_t, std::uint16_t>>& toGb() {
  static const auto table = [] {
    std::vector<std::pair<char32_t, std::uint16_t>> t;
    t.reserve(kLeads * kTrails);
    for (int i = 0; i < kLeads * kTrails; ++i)
      if (kToUnicode[i]) t.emplace_back(kToUnicode[i], static_cast<std::uint16_t>((0xA1 + i / kTrails) << 8 | (0xA1 + i % kTrails)));
    // A character that two pairs map to keeps its first pair.
    std::stable_sort(t.begin(), t.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    t.erase(std::unique(t.begin(), t.end(), [](const auto& a, const auto& b) { return a.first == b.first; }), t.end());
    return t;
  }();
  return table;
}

}  // namespace

char32_t gbToUnicode(std::uint8_t lead, std::uint8_t trail) {
  if (!isGbLead(lead) || !isGbTrail(trail)) return 0;
  return kToUnicode[(lead - 0xA1) * kTrails + (trail - 0xA1)];
}

bool unicodeToGb(char32_t cp, std::uint8_t& lead, std::uint8_t& trail) {
  if (cp < 0x80) return false;
  const auto& t = toGb();
  auto it = std::lower_bound(t.begin(), t.end(), cp, [](const auto& e, char32_t c) { return e.first < c; });
  if (it == t.end() || it->first != cp) return false;
  lead = static_cast<std::uint8_t>(it->second >> 8);
  trail = static_cast<std::uint8_t>(it->second & 0xFF);
  return true;
}

}  // namespace term
