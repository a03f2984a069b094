// The lines of a course book: keyword comparison, section headers, topic lines, the block
// keywords of a section body and the step numbers of the step blocks.
//
// Every comparison folds the ASCII letters a-z only; every other byte (GB2312 bytes among them)
// must be equal, and two bytes are never taken as one character. All functions take a
// zero-terminated line as the line reader leaves it (no line feed, no carriage return) and never
// read past its terminating zero.
#pragma once

#include <cstddef>
#include <cstdint>

// True when the first n bytes of line equal those of keyword, ignoring the case of a-z. A keyword
// shorter than n takes part with its terminating zero, so keywordMatch(line, "[Program]", 10)
// holds only for a line that ends right after the keyword.
bool keywordMatch(const char* line, const char* keyword, std::size_t n);

// The keyword of a line inside a section body. The keywords are tested in this order on their
// first three or four bytes, and the first match decides.
enum ScriptKeyword : std::uint16_t {
  skSource = 0x1001,          // "'So"  'Source
  skFlowChart = 0x1002,       // "'Fl"  'FlowChart
  skVarTable = 0x1003,        // "'Va"  'VarTable (no section reads it)
  skExplain = 0x1004,         // "'Ex"  'Explain
  skDSourceStep = 0x1005,     // "'DS"  'DSourceStep
  skDFlowChartStep = 0x1006,  // "'DF"  'DFlowChartStep
  skOther = 0x1007,           // any other line
  skEnd = 0x1008,             // "'End" ends a block; at section level it ends the body
  skVtable = 0x1009,          // "'Vta" 'Vtable
  skVupdate = 0x100A,         // "'Vup" 'Vupdate
};
ScriptKeyword classifyScriptLine(const char* line);

// Section headers, tested by the player in this order after the topic line.
bool isLessonHeader(const char* line);    // "[Lesson]", first 8 bytes
bool isExampleHeader(const char* line);   // "[Example]", first 9 bytes
bool isPracticeHeader(const char* line);  // "[Practice]", first 10 bytes
bool isProgramHeader(const char* line);   // "[Program]" and nothing behind it
bool isExploreHeader(const char* line);   // "[Explore]" and nothing behind it
bool isQuestionHeader(const char* line);  // "[Question]", first 10 bytes

enum class SectionKind { none, lesson, example, practice, program, explore, question };
// The first header that the line matches, in the player's order; none for any other line.
SectionKind sectionOf(const char* line);

// A topic line begins with ".topic" in any case, whatever follows. Its title is the rest of the
// line after the first seven bytes (the keyword and one separator); a line of seven bytes or fewer
// has an empty title. The result points into line.
bool isScriptTopicLine(const char* line);
const char* scriptTopicTitle(const char* line);

// A number of a 'DFlowChartStep or 'DSourceStep block: leading white space, an optional sign,
// then decimal digits up to the first other byte; 0 when there are none. The value is that of a
// signed 16-bit int: digits beyond its range wrap as 16-bit arithmetic does.
std::int16_t readStepNumber(const char* line);
