// The terminal's key sequences become BIOS key codes, byte sequence by byte sequence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keydecode.h"

namespace {

struct KeyCase {
  std::string bytes;
  bool final;
  size_t used;  // 0: more bytes needed
  std::vector<unsigned short> keys;
};

TEST(KeyDecode, Table) {
  const KeyCase cases[] = {
      {"a", false, 1, {0x0061}},
      {"\r", false, 1, {0x1C0D}},
      {"\x7f", false, 1, {0x0E08}},
      {"\t", false, 1, {0x0F09}},
      {"\x1b[A", false, 3, {0x4800}},
      {"\x1bOB", false, 3, {0x5000}},
      {"\x1b[C", false, 3, {0x4D00}},
      {"\x1b[D", false, 3, {0x4B00}},
      {"\x1b[H", false, 3, {0x4700}},
      {"\x1b[4~", false, 4, {0x4F00}},
      {"\x1b[2~", false, 4, {0x5200}},
      {"\x1b[3~", false, 4, {0x5300}},
      {"\x1b[5~", false, 4, {0x4900}},
      {"\x1b[6~", false, 4, {0x5100}},
      {"\x1bOP", false, 3, {0x3B00}},
      {"\x1b[[A", false, 4, {0x3B00}},   // Linux console F1
      {"\x1b[19~", false, 5, {0x4200}},  // F8
      {"\x1b[21~", false, 5, {0x4400}},  // F10
      {"\x1b[24~", false, 5, {0x8600}},  // F12
      {"\x1b[20;5~", false, 7, {0x6600}},  // Ctrl+F9
      {"\x1b[21;5~", false, 7, {0x6700}},  // Ctrl+F10
      {"\x1b[1;2P", false, 6, {0x5400}},   // Shift+F1
      {"\x1b[1;3R", false, 6, {0x6A00}},   // Alt+F3
      {"\x1b[1;5D", false, 6, {0x7300}},   // Ctrl+Left
      {"\x1b[Z", false, 3, {0x0F00}},      // Shift+Tab
      {"\x1bx", false, 2, {0x2D00}},       // Alt+X
      {"\x1b" "1", false, 2, {0x7800}},    // Alt+1
      {"\x1b", false, 0, {}},              // maybe the start of a sequence
      {"\x1b", true, 1, {0x011B}},         // the wait ran out: Esc
      {"\x1b[", false, 0, {}},
      {"\x1b[1;5", false, 0, {}},
      {"\x1b[1;5", true, 5, {}},           // cut short: dropped
      {"\x1b[99~", false, 5, {}},          // unknown: dropped whole
      {"\x1b\x1b[A", false, 1, {0x011B}},  // Esc, then Up on the next call
      {"\xe4\xb8\xad", false, 3, {0x00D6, 0x00D0}},  // 中 as its GB2312 bytes
      {"\xef\xbc\xa3", false, 3, {0x00A3, 0x00C3}},  // the full-width C
      {"\xe2\x82\xac", false, 3, {0x003F}},          // not in GB2312
      {"\xe4\xb8", false, 0, {}},
      {"\xe4" "a", false, 1, {0x003F}},              // broken: '?', then the 'a'
      {"\xff", false, 1, {0x003F}},
  };
  for (const auto& c : cases) {
    unsigned short keys[2] = {0, 0};
    int count = -1;
    size_t used = rtl_decode_key(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size(),
                                 c.final, keys, &count);
    std::string what = "bytes ";
    for (unsigned char b : c.bytes) what += std::to_string(b) + " ";
    EXPECT_EQ(used, c.used) << what;
    if (used == 0) continue;
    ASSERT_EQ(count, (int)c.keys.size()) << what;
    for (int i = 0; i < count; ++i) EXPECT_EQ(keys[i], c.keys[i]) << what;
  }
}

}  // namespace
