/*
 * Pins down how script lines are recognised, one table per kind of line: section headers, block
 * keywords, topic and chapter lines, and step numbers. Each test feeds its rows to the function
 * concerned and prints the failing line in quotes, so that blanks at its ends can be seen. Many
 * rows sit just on either side of the number of bytes that decides a match.
 */
#include "course/script_format.h"

#include <gtest/gtest.h>

#include <string>

#include "course/course_index.h"

namespace {

struct SectionCase {
  const char* line;
  SectionKind kind;
};

// The lesson, example, practice and question headers match as prefixes, so a title may follow
// them. [Program] and [Explore] must be the whole line; even one trailing blank makes the line
// ordinary.
TEST(ScriptFormat, SectionHeaders) {
  const SectionCase cases[] = {
      {"[Lesson]", SectionKind::lesson},
      {"[LESSON] \xb5\xda\xd2\xbb\xbf\xce", SectionKind::lesson},  // capitals, a title behind
      {"[lesson]", SectionKind::lesson},
      {"[Lesso", SectionKind::none},
      {"[Example]", SectionKind::example},
      {"[EXAMPLE]x", SectionKind::example},
      {"[Practice] more", SectionKind::practice},
      {"[Program]", SectionKind::program},
      {"[PROGRAM]", SectionKind::program},
      {"[Program] ", SectionKind::none},  // anything behind the keyword: an ordinary line
      {"[Program]x", SectionKind::none},
      {"[Explore]", SectionKind::explore},
      {"[Explore] ", SectionKind::none},
      {"[Question]?", SectionKind::question},
      {"[Questio", SectionKind::none},
      {" [Lesson]", SectionKind::none},
      {"", SectionKind::none},
      // Only a-z fold: a GB2312 byte whose value is a capital plus 0x20 does not match.
      {"\xdbLesson]", SectionKind::none},
  };
  for (const SectionCase& c : cases) {
    EXPECT_EQ(sectionOf(c.line), c.kind) << '"' << c.line << '"';
  }
}

struct KeywordCase {
  const char* line;
  ScriptKeyword kind;
};

// A short prefix settles the keyword: "'So" is enough for skSource, while "'En" is not enough for
// skEnd. "'Vt" needs its fourth byte, so "'Vta" counts and "'Vtx" does not.
TEST(ScriptFormat, BlockKeywords) {
  const KeywordCase cases[] = {
      {"'Source", skSource},
      {"'SOURCE", skSource},
      {"'So", skSource},
      {"'S", skOther},
      {"'FlowChart", skFlowChart},
      {"'VarTable", skVarTable},
      {"'Value", skVarTable},  // three bytes decide
      {"'Explain", skExplain},
      {"'Extra", skExplain},
      {"'DSourceStep", skDSourceStep},
      {"'DFlowChartStep", skDFlowChartStep},
      {"'Vtable", skVtable},
      {"'VTABLE", skVtable},
      {"'Vt", skOther},  // needs four bytes
      {"'Vtx", skOther},
      {"'Vupdate", skVupdate},
      {"'End", skEnd},
      {"'END", skEnd},  // ends a block in any case
      {"'end of it", skEnd},
      {"'En", skOther},
      {"End", skOther},
      {"", skOther},
      {"main()", skOther},
  };
  for (const KeywordCase& c : cases) {
    EXPECT_EQ(classifyScriptLine(c.line), c.kind) << '"' << c.line << '"';
  }
  // Fixes the numeric values too, so adding or reordering enumerators in a way that shifts them
  // fails here.
  EXPECT_EQ(skSource, 0x1001);
  EXPECT_EQ(skOther, 0x1007);
  EXPECT_EQ(skEnd, 0x1008);
  EXPECT_EQ(skVupdate, 0x100A);
}

struct TopicCase {
  const char* line;
  bool topic;
  const char* title;
};

// scriptTopicTitle skips seven bytes without checking what they are, so ".Chapter 1" gives "r 1";
// callers have to ask isScriptTopicLine first. A line shorter than seven bytes gives an empty
// title instead of a pointer past its end.
TEST(ScriptFormat, TopicLinesAndTitles) {
  const TopicCase cases[] = {
      {".Topic \xb1\xe4\xc1\xbf", true, "\xb1\xe4\xc1\xbf"},  // 变量
      {".TOPIC Loops", true, "Loops"},
      {".topicXLoops", true, "Loops"},  // the seventh byte is skipped whatever it is
      {".Topic ", true, ""},
      {".Topic", true, ""},
      {".Topi", false, ""},
      {"..Topic x", false, " x"},
      {".Chapter 1", false, "r 1"},
  };
  for (const TopicCase& c : cases) {
    EXPECT_EQ(isScriptTopicLine(c.line), c.topic) << '"' << c.line << '"';
    // The index class and the free function must agree on every row, or the index and the player
    // would see different topics.
    EXPECT_EQ(TCourseIndex::isTopicLine(c.line), c.topic ? 1 : 0) << '"' << c.line << '"';
    EXPECT_STREQ(scriptTopicTitle(c.line), c.title) << '"' << c.line << '"';
  }
  EXPECT_EQ(TCourseIndex::isChapterLine(".CHAPTER 3"), 1);
  EXPECT_EQ(TCourseIndex::isChapterLine(".chapterx"), 1);
  EXPECT_EQ(TCourseIndex::isChapterLine(".Chapte"), 0);
  EXPECT_EQ(TCourseIndex::isChapterLine(".Topic a"), 0);
}

struct NumberCase {
  const char* line;
  int value;
};

// Results are cut to 16 bits: 32768 becomes -32768 and 65537 becomes 1. The twenty nines give -1
// whether the number wraps, 10^20 being a multiple of 65536, or is clamped to the largest long,
// whose low 16 bits are all ones.
TEST(ScriptFormat, StepNumbersReadLikeAtoi) {
  const NumberCase cases[] = {
      {"0", 0},        {"12", 12},       {"  7", 7},       {"\t-3", -3},     {"+4", 4},
      {"5 6", 5},      {"9x", 9},        {"", 0},          {"x1", 0},        {"-", 0},
      {"- 1", 0},      {"32767", 32767}, {"-32768", -32768}, {"32768", -32768}, {"65537", 1},
      {"99999999999999999999", static_cast<std::int16_t>(0xFFFF)},
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(readStepNumber(c.line), c.value) << '"' << c.line << '"';
  }
}

}  // namespace
