/*
 * Recognises the lines of a lesson script by how they begin and reads the numbers in them. All the
 * recognisers rest on keywordMatch, which ignores ASCII case, and none of them changes the line or
 * keeps any state.
 */
#include "course/script_format.h"

namespace {

// Folds only A to Z, so bytes of Chinese text stay as they are whatever the locale.
unsigned char foldAscii(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

bool isBlank(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

struct KeywordRule {
  const char* keyword;
  std::size_t length;
  ScriptKeyword kind;
};

// The first match wins. No entry is the beginning of another, so their order is free now, but a
// shorter one such as "'V" would have to come last.
constexpr KeywordRule keywordRules[] = {
    {"'So", 3, skSource},      {"'Fl", 3, skFlowChart},   {"'Va", 3, skVarTable},
    {"'Ex", 3, skExplain},     {"'DS", 3, skDSourceStep}, {"'DF", 3, skDFlowChartStep},
    {"'Vta", 4, skVtable},     {"'Vup", 4, skVupdate},    {"'End", 4, skEnd},
};

}  // namespace

bool keywordMatch(const char* line, const char* keyword, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char a = foldAscii(static_cast<unsigned char>(line[i]));
    unsigned char b = foldAscii(static_cast<unsigned char>(keyword[i]));
    // A line shorter than the keyword differs at its terminating zero, so nothing beyond it is
    // read.
    if (a != b) return false;
    if (a == 0) return true;  // both ended together
  }
  return true;
}

ScriptKeyword classifyScriptLine(const char* line) {
  for (const KeywordRule& rule : keywordRules) {
    if (keywordMatch(line, rule.keyword, rule.length)) return rule.kind;
  }
  return skOther;
}

bool isLessonHeader(const char* line) { return keywordMatch(line, "[Lesson]", 8); }
bool isExampleHeader(const char* line) { return keywordMatch(line, "[Example]", 9); }
bool isPracticeHeader(const char* line) { return keywordMatch(line, "[Practice]", 10); }
// This keyword has nine characters, so a length of 10 compares the terminating zero too:
// "[Program] x" is no header, while "[Example] x" is one. [Explore] works the same way.
bool isProgramHeader(const char* line) { return keywordMatch(line, "[Program]", 10); }
bool isExploreHeader(const char* line) { return keywordMatch(line, "[Explore]", 10); }
bool isQuestionHeader(const char* line) { return keywordMatch(line, "[Question]", 10); }

SectionKind sectionOf(const char* line) {
  if (isLessonHeader(line)) return SectionKind::lesson;
  if (isExampleHeader(line)) return SectionKind::example;
  if (isPracticeHeader(line)) return SectionKind::practice;
  if (isProgramHeader(line)) return SectionKind::program;
  if (isExploreHeader(line)) return SectionKind::explore;
  if (isQuestionHeader(line)) return SectionKind::question;
  return SectionKind::none;
}

bool isScriptTopicLine(const char* line) { return keywordMatch(line, ".topic", 6); }

const char* scriptTopicTitle(const char* line) {
  for (int i = 0; i < 7; ++i) {
    if (line[i] == '\0') return line + i;  // seven bytes or fewer: empty title
  }
  // In ".topic Loops" the title starts at index 7; the byte after the keyword is skipped whatever
  // it is.
  return line + 7;
}

std::int16_t readStepNumber(const char* line) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(line);
  while (isBlank(*p)) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  std::uint16_t value = 0;  // unsigned so that wrapping is defined
  while (*p >= '0' && *p <= '9') value = static_cast<std::uint16_t>(value * 10u + (*p++ - '0'));
  if (negative) value = static_cast<std::uint16_t>(0u - value);
  // Without digits the result is 0. Large numbers wrap: "40000" gives -25536.
  return static_cast<std::int16_t>(value);
}
