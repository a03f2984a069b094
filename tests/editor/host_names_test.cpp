// File names between Quib (GB2312) and the host (UTF-8), and the file editor that uses them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "editor_fixture.h"

namespace {

// 练习 is C1B7 CFB0 in GB2312, E7BB83 E4B9A0 in UTF-8.
const std::string kGb = "\xc1\xb7\xcf\xb0";
const std::string kUtf8 = "\xe7\xbb\x83\xe4\xb9\xa0";

TEST(HostNames, ConvertBothWaysAndKeepWhatTheOtherSideLacks) {
  struct Case {
    const char* name;
    std::string quib, host;
  };
  const std::vector<Case> cases = {
      {"ASCII", "/a/B.c", "/a/B.c"},
      {"Chinese", "/u/" + kGb + ".c", "/u/" + kUtf8 + ".c"},
      {"Chinese folder and file", "/" + kGb + "/" + kGb, "/" + kUtf8 + "/" + kUtf8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(hostName(c.quib), c.host);
    EXPECT_EQ(quibName(c.host), c.quib);
  }
  // 丂 (U+4E02) has no GB2312 pair and a broken sequence is no UTF-8: both stay as their bytes.
  EXPECT_EQ(quibName("a\xe4\xb8\x82.c"), "a\xe4\xb8\x82.c");
  EXPECT_EQ(quibName("x\xe7\xbb.c"), "x\xe7\xbb.c");
  // A byte that pairs with nothing goes to the host as it is.
  EXPECT_EQ(hostName("a\xc1" "b"), "a\xc1" "b");
}

TEST(HostNames, AHostNameKeptRawStillOpens) {
  TempFolder dir;
  // The first two bytes of 丂 would read as a GB2312 pair.
  const std::string raw = dir.file("a\xe4\xb8\x82.c");
  EXPECT_NE(hostName(quibName(raw)), raw);  // while there is no such file
  dir.write("a\xe4\xb8\x82.c", "x");
  EXPECT_EQ(hostName(quibName(raw)), raw);
}

class ChineseFileNames : public ::testing::Test {
 protected:
  void SetUp() override { DialogRecorder::install(); }
  TempFolder dir;
};

TEST_F(ChineseFileNames, SavingAGb2312NameMakesAUtf8HostFile) {
  auto ed = std::make_unique<TFileEditor>(TRect(0, 0, 40, 10), nullptr, nullptr, nullptr,
                                          dir.file(kGb + ".c").c_str());
  EXPECT_EQ(std::string(ed->fileName), dir.file(kGb + ".c"));  // the title shows GB2312
  typeText(*ed, "one");
  ASSERT_TRUE(ed->save());
  typeText(*ed, "two");
  ASSERT_TRUE(ed->save());
  EXPECT_EQ(dir.read(kUtf8 + ".c"), "onetwo");
  EXPECT_EQ(dir.read(kUtf8 + ".BAK"), "one");
  EXPECT_FALSE(std::filesystem::exists(dir.file(kGb + ".c")));
  // And it opens again under its GB2312 name.
  auto again = std::make_unique<TFileEditor>(TRect(0, 0, 40, 10), nullptr, nullptr, nullptr,
                                             dir.file(kGb + ".c").c_str());
  EXPECT_EQ(textOf(*again), "onetwo");
  EXPECT_TRUE(DialogRecorder::calls.empty());
}

}  // namespace
