// Tesvo through a pipe: the words typed and the rule that each one breaks, exactly as shown.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <string>
#include <vector>

#include "../rtl/run_child.h"

namespace {

const char* const kResults[] = {
    "无错误！",
    "1  首字符只能是字母或下划线！",
    "2  常、变量只能由字母、下划线和数字构成！",
    "3  常、变量标识不能用Ｃ语言关键字！",
    "4  常、变量标识不能用Ｃ语言函数！",
};
const std::string kHeading = std::string("C语言标志符的命名要遵守以下原则:\n") + kResults[1] + "\n" + kResults[2] +
                             "\n" + kResults[3] + "\n" + kResults[4] + "\n\n";
const std::string kPrompt = "\n\n请输入一个标志符(Q退出) :";

struct Shown {
  std::string word;
  int result;
};

// What the screen shows after the heading for these results, ending with the next prompt.
std::string expected(const std::vector<Shown>& shown) {
  std::string s = kHeading;
  for (const auto& w : shown) s += kPrompt + "\n" + w.word + "   " + kResults[w.result];
  return s + kPrompt;
}

std::string afterClear(const std::string& out) {
  auto at = out.find("C语言");
  return at == std::string::npos ? out : out.substr(at);
}

testing_child::ChildResult run(const std::string& input) {
  testing_child::TempDir dir;
  return testing_child::runChild(dir, {TESVO_EXE}, input);
}

TEST(Tesvo, WordsAndTheRulesTheyBreak) {
  const std::vector<Shown> table = {
      {"int", 3},    {"define", 3}, {"printf", 4}, {"struct", 3},  {"3abc", 1},    {"a-b", 2},
      {"_abc", 0},   {"a1", 0},     {"main", 0},   {"INT", 0},     {"strtol", 0},  {"toupper", 0},
      {"strlol", 4}, {"tollpper", 4}, {"math", 4}, {"dos", 4},     {"get", 4},     {"pragma", 3},
      {"exit", 4},   {"中文", 1},   {"a中", 2},
  };
  std::string input;
  for (const auto& w : table) input += w.word + "\n";
  auto r = run(input + "Q1\n");
  EXPECT_EQ(afterClear(r.out), expected(table));
}

TEST(Tesvo, SeveralWordsOnOneLineEachGetTheirOwnPrompt) {
  // Every white-space character that ends a word for "%s" ends it here too, so the word after
  // it is read, not dropped with the tail of a long word.
  for (const char* gap : {" ", "\t", "\v", "\f", "\r", " \t\f "}) {
    SCOPED_TRACE(testing::PrintToString(gap));
    auto r = run(std::string("abc") + gap + "int" + gap + "x9\nquit\n");
    EXPECT_EQ(afterClear(r.out), expected({{"abc", 0}, {"int", 3}, {"x9", 0}}));
  }
}

TEST(Tesvo, WordsBeginningWithQEndWithoutAResult) {
  for (const char* stop : {"q", "Q1", "quit", "Quib"}) {
    auto r = run(std::string(stop) + "\nint\n");
    EXPECT_EQ(afterClear(r.out), expected({})) << stop;
  }
}

TEST(Tesvo, LongWordsAreCutTo31CharactersAndTheRestIsDropped) {
  const std::string a31(31, 'a');
  // the 32nd character on would be "qzz": dropped, so the program goes on to the next word
  auto r = run(a31 + "qzz " + std::string(200, 'b') + "\nint\nq\n");
  EXPECT_EQ(afterClear(r.out), expected({{a31, 0}, {std::string(31, 'b'), 0}, {"int", 3}}));
}

TEST(Tesvo, EndOfInputEndsTheProgramCleanly) {
  for (const char* input : {"", "abc", "abc\n", "   \n\n"}) {
    auto r = run(input);
    ASSERT_TRUE(WIFEXITED(r.status)) << "input \"" << input << "\"";
    std::vector<Shown> shown;
    if (std::string(input).find("abc") != std::string::npos) shown.push_back({"abc", 0});
    EXPECT_EQ(afterClear(r.out), expected(shown)) << "input \"" << input << "\"";
  }
}

}  // namespace
