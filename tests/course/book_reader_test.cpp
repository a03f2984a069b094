/*
 * Checks how a course book is read: as lines cut to the fixed lesson line buffer or kept whole,
 * from stored byte offsets, and as the text of one lesson. Most books are built straight from a
 * string of stored bytes. Reads move one position within a reader, so the order of calls matters.
 * A Ctrl-Z byte ends the text whatever follows it, and a failed reader stays failed.
 */
#include "course/book_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "temp_folder.h"

namespace {

// Runs until readLine refuses, so the book is left failed, which LinesAsText then checks. Each
// line is copied out because the next read overwrites lessonLine.
std::vector<std::string> readAllLines(BookReader& book) {
  std::vector<std::string> lines;
  while (book.readLine(lessonLine)) lines.push_back(lessonLine);
  return lines;
}

struct LinesCase {
  const char* name;
  std::string stored;
  std::vector<std::string> lines;
};

// The buffer takes 127 bytes of a line. A line of 200 bytes comes back as 127 and 73, while one of
// exactly 127 fills the buffer and leaves its line end to the next read, which returns an empty
// line.
TEST(BookReader, LinesAsText) {
  const std::string x127(127, 'x');
  const std::string y200(200, 'y');
  const LinesCase cases[] = {
      {"CR LF", "a\r\nbc\r\n", {"a", "bc"}},
      {"LF", "a\nbc\n", {"a", "bc"}},
      {"no final line feed", "a\r\nbc", {"a", "bc"}},
      {"CR inside a line", "a\rb\r\n", {"ab"}},
      {"empty lines", "\r\n\r\n", {"", ""}},
      {"CR after the last line", "a\r\n\r", {"a"}},
      {"empty file", "", {}},
      {"Ctrl-Z ends the file", "a\r\nb\x1a\r\nc\r\n", {"a", "b"}},
      {"Ctrl-Z first", "\x1a" "a\r\n", {}},
      {"200 bytes split 127 + 73", y200 + "\r\nz\r\n", {std::string(127, 'y'), std::string(73, 'y'), "z"}},
      {"127 bytes then an empty line", x127 + "\r\nz\r\n", {x127, "", "z"}},
      {"254 bytes", std::string(254, 'q') + "\n", {std::string(127, 'q'), std::string(127, 'q'), ""}},
      {"GB2312 bytes kept", "\xb1\xe4\xc1\xbf\r\n", {"\xb1\xe4\xc1\xbf"}},
  };
  for (const LinesCase& c : cases) {
    BookReader book(c.stored);
    EXPECT_EQ(readAllLines(book), c.lines) << c.name;
    EXPECT_TRUE(book.failed()) << c.name;
    EXPECT_STREQ(lessonLine, "") << c.name;  // the failed read leaves an empty line
  }
}

// Reaching the end and failing are separate states: "two" is returned though no line feed closes
// it, and only the next read, with no text left, sets failed().
TEST(BookReader, FailureStaysAndLastLineWithoutLineFeedIsNoFailure) {
  BookReader book(std::string("one\r\ntwo"));
  ASSERT_TRUE(book.readLine(lessonLine));
  ASSERT_TRUE(book.readLine(lessonLine));
  EXPECT_STREQ(lessonLine, "two");
  EXPECT_TRUE(book.atEnd());
  EXPECT_FALSE(book.failed());
  EXPECT_FALSE(book.readLine(lessonLine));
  EXPECT_TRUE(book.failed());
  EXPECT_FALSE(book.seek(0));  // a failed book stays failed
  EXPECT_EQ(book.get(), -1);
}

TEST(BookReader, WholeLinesAreNotSplit) {
  BookReader book(std::string(200, 'w') + "\r\nend\r\n");
  std::string line;
  ASSERT_TRUE(book.readLine(line));
  EXPECT_EQ(line, std::string(200, 'w'));
  ASSERT_TRUE(book.readLine(line));
  EXPECT_EQ(line, "end");
  EXPECT_FALSE(book.readLine(line));
}

TEST(BookReader, StoredOffsetsAndTextReadingAgree) {
  const std::string stored = ".Chapter c\r\n.Topic t\r\n[Lesson]\r\ntext\r\n";
  BookReader book(stored);
  ASSERT_TRUE(book.readLine(lessonLine));
  ASSERT_TRUE(book.readLine(lessonLine));
  EXPECT_STREQ(lessonLine, ".Topic t");
  // The offset counts stored bytes, dropped CRs included: 10 + 2 for the chapter line and 8 + 2
  // for the topic line give 22, where [Lesson] starts. Counting one byte per line end would give
  // 20, still on the topic line.
  const std::int32_t afterTopic = book.tell();
  EXPECT_EQ(static_cast<std::size_t>(afterTopic), stored.find("[Lesson]"));

  BookReader player(stored);
  ASSERT_TRUE(player.seek(afterTopic));
  ASSERT_TRUE(player.readLine(lessonLine));
  EXPECT_STREQ(lessonLine, "[Lesson]");

  // Between the CR and the LF of a line end: the rest of that line is empty.
  BookReader middle(stored);
  ASSERT_TRUE(middle.seek(static_cast<std::int32_t>(stored.find('\n'))));
  ASSERT_TRUE(middle.readLine(lessonLine));
  EXPECT_STREQ(lessonLine, "");
  ASSERT_TRUE(middle.readLine(lessonLine));
  EXPECT_STREQ(lessonLine, ".Topic t");
}

// Valid offsets run from 0 to the Ctrl-Z itself, here 8; 9 fails although a byte is stored there.
// A refused seek marks the book failed, so each offset gets a fresh reader.
TEST(BookReader, SeekOutsideTheTextFails) {
  const std::string stored = "ab\r\ncd\r\n\x1a" "after\r\n";
  const std::int32_t textEnd = static_cast<std::int32_t>(stored.find('\x1a'));
  struct Case {
    std::int32_t offset;
    bool ok;
  } cases[] = {{0, true}, {4, true}, {textEnd, true}, {textEnd + 1, false},
               {static_cast<std::int32_t>(stored.size()), false}, {-1, false}, {1 << 30, false}};
  for (const Case& c : cases) {
    BookReader book(stored);
    EXPECT_EQ(book.seek(c.offset), c.ok) << c.offset;
    EXPECT_EQ(book.failed(), !c.ok) << c.offset;
  }
  BookReader atEnd(stored);
  ASSERT_TRUE(atEnd.seek(textEnd));
  EXPECT_FALSE(atEnd.readLine(lessonLine));  // the book has nothing more: the lesson ends
}

TEST(BookReader, OpenReadsTheHostFile) {
  TempFolder tmp;
  tmp.write("book", "x\r\ny\r\n");
  BookReader book;
  // A reader without a book counts as failed until open() succeeds.
  EXPECT_TRUE(book.failed());
  ASSERT_TRUE(book.open(tmp.file("book")));
  EXPECT_EQ(readAllLines(book), (std::vector<std::string>{"x", "y"}));

  BookReader missing;
  EXPECT_FALSE(missing.open(tmp.file("none")));
  EXPECT_TRUE(missing.failed());
  EXPECT_FALSE(missing.readLine(lessonLine));
  EXPECT_FALSE(missing.open(tmp.path()));  // a folder is no book
  EXPECT_TRUE(missing.failed());
}

struct LessonCase {
  const char* name;
  std::string stored;  // what follows the [Lesson] header line
  bool found;
  std::string text;
  const char* nextLine;  // what the player reads next; null when the book has failed
};

// The end mark is the three bytes 'En in exactly this case, anywhere in a line, and reading stops
// right behind them: 'End leaves "d" for the next read. In ''End the second quote is used up as
// the byte after the first, so it opens no mark.
TEST(BookReader, LessonTextEndMark) {
  const LessonCase cases[] = {
      {"end line", "Hello\r\nworld\r\n'End\r\n[Example]\r\n", true, "Hello\nworld\n", "d"},
      {"mark inside a line", "Press 'Enter now\r\nmore\r\n'End\r\n", true, "Press ", "ter now"},
      {"two quotes hide the mark", "a ''End\r\nb\r\n'End\r\n", true, "a ''End\nb\n", "d"},
      {"'END is text", "x\r\n'END\r\ny\r\n'End\r\n", true, "x\n'END\ny\n", "d"},
      {"'end is text", "'end\r\n'End\r\n", true, "'end\n", "d"},
      {"quote before other bytes", "it's 'C12 'N 'E1\r\n'End\r\n", true, "it's 'C12 'N 'E1\n", "d"},
      {"LF book", "a\n'End\n.Topic 2\n", true, "a\n", "d"},
      {"empty text", "'End\r\n", true, "", "d"},
      {"no mark", "text\r\nno end\r\n", false, "text\nno end\n", nullptr},
      {"ends on a quote", "abc'", false, "abc'", nullptr},
      {"ends on quote E", "abc'E", false, "abc'E", nullptr},
      {"Ctrl-Z before the mark", "abc\x1a'End\r\n", false, "abc", nullptr},
  };
  for (const LessonCase& c : cases) {
    BookReader book("[Lesson]\r\n" + c.stored);
    ASSERT_TRUE(book.readLine(lessonLine));
    std::string text;
    EXPECT_EQ(book.readLessonText(text), c.found) << c.name;
    EXPECT_EQ(text, c.text) << c.name;
    if (c.nextLine) {
      ASSERT_TRUE(book.readLine(lessonLine)) << c.name;
      EXPECT_STREQ(lessonLine, c.nextLine) << c.name;
    } else {
      // Without a mark the text gathered so far is still handed back, but the book is used up.
      EXPECT_TRUE(book.failed()) << c.name;
      EXPECT_FALSE(book.readLine(lessonLine)) << c.name;
    }
  }
}

}  // namespace
