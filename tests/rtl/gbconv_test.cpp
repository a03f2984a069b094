// GB2312 out as UTF-8 with the lead byte held for its partner; UTF-8 in as GB2312.
#include <gtest/gtest.h>

#include <string>

#include "gbconv.h"

namespace {

std::string out(const std::string& gb, bool flush = false) {
  gb_out s{};
  std::string r;
  char tmp[GB_OUT_MAX];
  for (unsigned char b : gb) r.append(tmp, gb_out_feed(&s, b, tmp));
  if (flush) r.append(tmp, gb_out_flush(&s, tmp));
  return r;
}

std::string in(const std::string& utf) {
  utf_in s{};
  std::string r;
  unsigned char tmp[4];
  for (unsigned char b : utf) r.append(reinterpret_cast<char*>(tmp), utf_in_feed(&s, b, tmp));
  return r;
}

TEST(GbConv, OutgoingText) {
  const struct {
    std::string gb, utf8;
  } cases[] = {
      {"abc", "abc"},
      {"\xd6\xd0\xce\xc4", "\xe4\xb8\xad\xe6\x96\x87"},  // 中文
      {"\xa3\xc3\xa3\xa1", "\xef\xbc\xa3\xef\xbc\x81"},  // Ｃ！
      {"\xa6\xa1", "\xce\x91 "},                        // Greek capital alpha: narrow, so a blank follows
      {"\xd6x", "?x"},                                  // a lead byte that pairs with nothing
      {"\x80\xa0", "??"},
      {"\xa2\xa1", "??"},                               // a pair that GB2312 leaves empty
  };
  for (const auto& c : cases) EXPECT_EQ(out(c.gb), c.utf8) << c.gb;
  EXPECT_EQ(out("a\xd6"), "a") << "the lead byte waits for its partner";
  EXPECT_EQ(out("a\xd6", true), "a?");
}

TEST(GbConv, IncomingText) {
  EXPECT_EQ(in("int x;"), "int x;");
  EXPECT_EQ(in("\xe4\xb8\xad\xe6\x96\x87"), "\xd6\xd0\xce\xc4");
  EXPECT_EQ(in("\xe2\x82\xac"), "?");   // the euro sign is not in GB2312
  EXPECT_EQ(in("\xe4" "a"), "?a");
  EXPECT_EQ(in("\xf0\x9f\x98\x80"), "?");  // outside the basic plane
}

}  // namespace
