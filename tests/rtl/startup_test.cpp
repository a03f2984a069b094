// A DOS-style child program through pipes: its GB2312 output reaches the terminal as UTF-8 and
// UTF-8 typed into it arrives as GB2312, through stdio and through conio.
#include <gtest/gtest.h>

#include "run_child.h"

using testing_child::runChild;
using testing_child::TempDir;

namespace {

TEST(StartUp, StdioConvertsBothWays) {
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  // 你好 in, 输入:你好 out
  EXPECT_EQ(runChild(dir, {RTL_CHILD, "echo"}, "\xe4\xbd\xa0\xe5\xa5\xbd abc\n").out,
            "\xe8\xbe\x93\xe5\x85\xa5:\xe4\xbd\xa0\xe5\xa5\xbd abc\n");
  // scanf sees the GB2312 bytes: 中文 is four bytes
  EXPECT_EQ(runChild(dir, {RTL_CHILD, "scan"}, "\xe4\xb8\xad\xe6\x96\x87 ab\n").out, "4 2 ");
}

TEST(StartUp, PairSplitOverTwoWritesStaysOneCharacter) {
  TempDir dir;
  EXPECT_EQ(runChild(dir, {RTL_CHILD, "halves"}, "").out, "\xe4\xb8\xad|");
}

TEST(StartUp, ConioOutputIsConvertedToo) {
  TempDir dir;
  std::string out = runChild(dir, {RTL_CHILD, "cputs"}, "").out;
  EXPECT_NE(out.find("\xe4\xb8\xad\xe6\x96\x87"), std::string::npos) << out;
  EXPECT_EQ(out.find('\xd6'), std::string::npos) << "a GB2312 byte reached the terminal";
}

// Only a terminal's cursor is followed: into a pipe the text goes as written, with no line ends
// of the cursor's own at column 80.
TEST(StartUp, OutputIntoAPipeKeepsItsBytes) {
  TempDir dir;
  const std::string text = std::string(85, 'x') + "\na\tb\nabc\bX\n12345\rZ\n\xe4\xb8\xad\xe6\x96\x87\n" +
                           std::string(79, 'y') + "\xe4\xb8\xad\nvalues";
  std::string out = runChild(dir, {RTL_CHILD, "moves"}, "").out;
  EXPECT_NE(out.find(text), std::string::npos) << out;
}

TEST(StartUp, GetchDecodesTerminalKeys) {
  TempDir dir;
  // Up, a, Enter, F8, and 中 typed as UTF-8
  EXPECT_EQ(runChild(dir, {RTL_CHILD, "keys"}, "\x1b[Aa\r\x1b[19~\xe4\xb8\xad").out, "0 72 97 13 0 66 214 208 ");
}

}  // namespace
