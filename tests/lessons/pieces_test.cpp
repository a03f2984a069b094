// The pieces of a lesson that stand alone: the blank-blind comparison, the variable-table data
// lines, the memory-table row, the type names and the two tones of the typed-line check.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "course/lesson_window_helpers.h"
#include "course/lesson_windows.h"
#include "course/sound_effects.h"
#include "course/typed_line_check.h"
#include "lesson_kit.h"
#include "speaker/speaker.h"

namespace {

struct Comparison {
  const char* expected;
  const char* typed;
  short same;
};

// Blanks of the expected line may be left out or typed as other blanks, but typed blanks count as
// wrong where the expected line has none, except at the end. So "inta;" matches "int a;", while "a
// = b;" does not match "a=b;".
TEST(SameIgnoringBlanks, Table) {
  const Comparison cases[] = {
      {"int  a;", "int a;", 1},
      {"int a;", "inta;", 1},
      {"int a;", "int\ta;", 1},
      {"a=b;", "a = b;", 0},
      {"\tprintf(...);", "printf(...);", 1},
      {"\tprintf(...);", "    printf(...);", 1},
      {"}", "  }", 0},
      {"return 0;", "return 0;  ", 1},
      {"printf", "Printf", 0},
      {"", "  ", 1},
      {"main()", "main()x", 0},
      {"main()", "main(", 0},
      {"", "", 1},
      {"a b", "a  \t b", 1},
      {"\xc4\xe3\xba\xc3", "\xc4\xe3\xba\xc3", 1},          // 你好
      {"\xc4\xe3\xba\xc3", "\xc4\xe3 \xba\xc3", 0},         // no blank in the middle of a pair
  };
  for (const auto& c : cases)
    EXPECT_EQ(sameIgnoringBlanks(c.typed, c.expected), c.same)
        << "expected [" << c.expected << "] typed [" << c.typed << "]";
}

struct TableLine {
  const char* line;
  bool taken;
  const char* name;
  short size;
  const char* value;
};

// Adds n blanks and then cuts to n, so the result has exactly n characters: pad("42", 19) is "42"
// and 17 blanks.
std::string pad(const std::string& s, std::size_t n) { return (s + std::string(n, ' ')).substr(0, n); }

// Names are cut to nine characters and values to nineteen, and a value also ends at its first
// blank. A ten-character name keeps its size, but with eleven characters the size comes out as 0.
TEST(VariableLines, VtableTable) {
  const TableLine cases[] = {
      {"  sum,2,0", true, "sum", 2, "0"},
      {"abcdefghij,3,7", true, "abcdefghi", 3, "7"},
      {"abcdefghijk,3,7", true, "abcdefghi", 0, "7"},
      {"ch,1,'A' (a letter)", true, "ch", 1, "'A'"},
      {"x,-3,12345678901234567890123", true, "x", -3, "1234567890123456789"},
      {"\tt,1,5", true, "\tt", 1, "5"},  // a TAB is not skipped
      {"n,,5", false, "", 0, ""},        // the empty size swallows the second comma
      {"name,4", false, "", 0, ""},      // no second comma
      {"name", false, "", 0, ""},
      {"", false, "", 0, ""},
  };
  for (const auto& c : cases) {
    VariableLine v;
    ASSERT_EQ(parseVariableLine(c.line, v), c.taken) << c.line;
    // For a refused line only the answer counts; its name, size and value in the table are
    // fillers.
    if (!c.taken) continue;
    EXPECT_EQ(std::string(v.name), pad(c.name, 9)) << c.line;
    EXPECT_EQ(v.size, c.size) << c.line;
    EXPECT_EQ(std::string(v.value), pad(c.value, 19)) << c.line;
  }
}

// Rows count from 1, and row 0 ends the list: "1,5;0,3;2,4;" yields only the pair for row 1. The
// last semicolon may be missing, and a value stops at a blank, so "7 apples" gives "7".
TEST(VariableLines, VupdateTable) {
  struct Case {
    const char* line;
    std::vector<std::pair<short, std::string>> pairs;
  };
  const Case cases[] = {
      {"1,5;3,12;", {{1, "5"}, {3, "12"}}},
      {"1,5;3,12", {{1, "5"}, {3, "12"}}},
      {"2,7 apples;1,1;", {{2, "7"}, {1, "1"}}},
      {"0,5;", {}},
      {"", {}},
      {"1,5;0,3;2,4;", {{1, "5"}}},
      {"9,1;1,2;", {{9, "1"}, {1, "2"}}},
      {"1;2,5;", {{2, "5"}}},  // a pair without its comma is passed over
      {"1", {}},
      {"3,", {{3, ""}}},
      {"1,5; 2,6;", {{1, "5"}, {2, "6"}}},
  };
  for (const auto& c : cases) {
    auto got = parseVariableUpdates(c.line);
    // The sizes must agree before the loop, which indexes both lists with the same i.
    ASSERT_EQ(got.size(), c.pairs.size()) << c.line;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].row, c.pairs[i].first) << c.line;
      EXPECT_EQ(std::string(got[i].value), pad(c.pairs[i].second, 19)) << c.line;
    }
  }
}

// A row is 9 name columns, 8 cell columns and 19 value columns: 36 bytes, and the terminator makes
// 37. Each cell is a two-byte character, set to the right, so size 2 gives four blanks and two
// cells. Sizes above 4 show four cells, sizes of 0 or less none.
TEST(MemoryTable, RowShowsNameCellsAndValue) {
  const std::string cell = "\xa1\xf6";  // ■
  struct Case {
    short size;
    std::string cells;
  };
  const Case cases[] = {{1, "      " + cell},          {2, "    " + cell + cell},
                        {0, "        "},              {-5, "        "},
                        {4, cell + cell + cell + cell}, {7, cell + cell + cell + cell}};
  for (const auto& c : cases) {
    VariableRecord r;
    std::strcpy(r.name, "sum      ");
    r.size = c.size;
    std::strcpy(r.value, (pad("42", 19)).c_str());
    char row[37];
    formatVariableRow(row, r);
    EXPECT_EQ(std::string(row), "sum      " + c.cells + pad("42", 19)) << c.size;
  }
  // A value longer than its 19 columns is cut there, so the row ends within its buffer.
  VariableRecord r;
  std::strcpy(r.name, "v        ");
  r.size = 1;
  std::strcpy(r.value, "abcdefghijklmnopqrstuvwxyz");
  char row[37];
  formatVariableRow(row, r);
  EXPECT_EQ(std::strlen(row), 36u);
}

// The answer is 0 when the name is found, as with strcmp, not a truth value.
TEST(TypeNames, FoundOrNot) {
  EXPECT_EQ(findTypeName("long"), 0);
  EXPECT_EQ(findTypeName("int"), 0);
  EXPECT_EQ(findTypeName("unsigned"), 0);
  EXPECT_NE(findTypeName("char"), 0);
  EXPECT_NE(findTypeName(""), 0);
}

// The speaker's log: one "ms frequency" line per change.
std::vector<unsigned> playLogged(void (*effect)()) {
  TempFolder dir;
  const std::string log = dir.path() + "/sound.log";
  // Closing first makes the effect open the speaker anew with QUIB_SOUND set; closing again
  // afterwards finishes the log before it is read.
  speaker_close();
  setenv("QUIB_SOUND", ("log:" + log).c_str(), 1);
  effect();
  speaker_close();
  unsetenv("QUIB_SOUND");
  std::vector<unsigned> freqs;
  std::ifstream in(log);
  long ms;
  unsigned f;
  while (in >> ms >> f) freqs.push_back(f);
  return freqs;
}

// Off entries are dropped before counting. The checked values fit twenty pairs, one pitch falling
// from 1400 and one rising from 40: pair 19 sits at indexes 38 and 39 with 1400-19=1381 and
// 40+19=59. The single 20 comes last.
TEST(Sounds, SuccessPlaysFortyOneTonesEndingOff) {
  auto f = playLogged(soundSuccess);
  std::vector<unsigned> tones;
  for (unsigned x : f)
    if (x) tones.push_back(x);
  ASSERT_EQ(tones.size(), 41u);
  EXPECT_EQ(tones[0], 1400u);
  EXPECT_EQ(tones[1], 40u);
  EXPECT_EQ(tones[38], 1381u);
  EXPECT_EQ(tones[39], 59u);
  EXPECT_EQ(tones[40], 20u);
  EXPECT_EQ(f.back(), 0u);
  EXPECT_EQ(speaker_frequency(), 0u);
}

TEST(Sounds, ErrorRisesWithoutBreakAndEndsAt719) {
  auto f = playLogged(soundError);
  ASSERT_EQ(f.size(), 221u);  // 220 pitches, then off
  EXPECT_EQ(f.front(), 500u);
  // Index 219 holds the 220th pitch, 500+219=719, one step up per entry.
  EXPECT_EQ(f[219], 719u);
  EXPECT_EQ(f.back(), 0u);
}

TEST(Sounds, ShortEffectsLeaveTheSpeakerOff) {
  for (auto effect : {soundAlternating, soundChirp, soundSuccess}) {
    auto f = playLogged(effect);
    ASSERT_FALSE(f.empty());
    EXPECT_EQ(f.back(), 0u);
  }
  // soundAlternating switches the speaker off after each of its twenty notes.
  auto alt = playLogged(soundAlternating);
  // Twenty notes with an off entry after each make 40 entries: pitches at even indexes, zeros at
  // odd ones, so index 38 is the last note.
  ASSERT_EQ(alt.size(), 40u);
  EXPECT_EQ(alt[0], 500u);
  EXPECT_EQ(alt[1], 0u);
  EXPECT_EQ(alt[2], 60u);
  EXPECT_EQ(alt[38], 240u);
}

}  // namespace
