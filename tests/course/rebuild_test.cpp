/*
 * Checks the index rebuild from staged books to the finished file. Each test writes 16 books into
 * a temporary folder and makes it the drive root, which has to happen before the rebuild or the
 * tool runs. The result is then compared byte by byte or loaded into a second TCourseIndex,
 * because rebuild fills the file and leaves its own object as it was. Failing rebuilds must leave
 * an earlier index untouched.
 */
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "course/book_reader.h"
#include "course/course_index.h"
#include "dos/dos_path.h"
#include "index_bytes.h"
#include "temp_folder.h"

extern char** environ;

namespace {

// Array index i stands for file number i + 1: 0 gives QubBook.001 and 15 gives QubBook.016.
std::string bookName(int i) {
  char name[32];
  std::snprintf(name, sizeof name, "Quib/Book/QubBook.%03d", i + 1);
  return name;
}

// Yields one chapter record and one topic record, which lets the tests work out file sizes and
// offsets by hand.
std::string plainBook(int i) {
  return ".Chapter Chapter " + std::to_string(i) + "\n.Topic Only\n[Lesson]\ntext\n'End\n";
}

// A drive in tmp with the 16 books, each as given (stored as they are: CR LF or not).
void stageBooks(const TempFolder& tmp, const std::array<std::string, 16>& books) {
  for (int i = 0; i < 16; ++i) tmp.write(bookName(i), books[static_cast<std::size_t>(i)]);
  dos_set_drive_root(tmp.path().c_str());
}

std::array<std::string, 16> plainCourse() {
  std::array<std::string, 16> books;
  for (int i = 0; i < 16; ++i) books[static_cast<std::size_t>(i)] = crlf(plainBook(i));
  return books;
}

const std::string indexName = "Quib/Book/QuibBook.Dat";

// Book 1: topics ahead of the chapter line and a second chapter line produce no records.
const std::string richBook =
    ".Topic Before the chapter\n"
    "remark\n"
    ".CHAPTER \xb5\xda\xb6\xfe\xd5\xc2\n"  // 第二章
    ".Topic \xb1\xe4\xc1\xbf\n"            // 变量
    "[Lesson]\n"
    "text\n"
    "'End\n"
    ".topic Second\n"
    ".Chapter Another chapter line\n"
    ".TOPIC Third\n"
    "[Question]\n";

// Walks the written file with plain offsets instead of TCourseIndex::load, so a mistake shared by
// writer and loader would still show.
TEST(CourseIndexRebuild, WritesTheFileFieldByField) {
  TempFolder tmp;
  auto books = plainCourse();
  books[1] = crlf(richBook);
  stageBooks(tmp, books);
  TCourseIndex index;
  std::string error;
  ASSERT_EQ(index.rebuild(&error), 1) << error;
  EXPECT_EQ(index.getChapterCount(), 0);  // the object itself is left as it was

  const std::string file = tmp.read(indexName);
  // 15 plain books with one topic each and three topics in book 1 make 18, so the file has 6 +
  // 1344 + 1548 + 4 = 2902 bytes.
  const int topics = 15 * 1 + 3;
  ASSERT_EQ(file.size(), 6u + 16 * 84 + topics * 86 + 4);
  EXPECT_EQ(file.substr(0, 6), header(16, 84, 86));
  EXPECT_EQ(file.substr(file.size() - 4), le16(0) + le16(0));

  // Each chapter record is followed directly by its own topic records, so the next chapter's place
  // is known only after the count at byte 82 has been read.
  std::size_t at = 6;
  for (int i = 0; i < 16; ++i) {
    const std::string chapter = file.substr(at, 84);
    char number[3];
    std::snprintf(number, sizeof number, "%02d", i);
    // Book 1 takes its title from its first chapter line; the later "Another chapter line" must
    // not replace it.
    const std::string title = i == 1 ? "\xb5\xda\xb6\xfe\xd5\xc2" : "Chapter " + std::to_string(i);
    EXPECT_EQ(chapter.substr(0, 40), field(number + title, 40)) << i;  // zero-filled, no CR
    EXPECT_EQ(chapter.substr(40, 40), field(bookFiles[i], 40)) << i;
    EXPECT_EQ(read16(chapter, 80), 0) << i;
    const int count = read16(chapter, 82);
    EXPECT_EQ(count, i == 1 ? 3 : 1) << i;
    at += 84 + static_cast<std::size_t>(count) * 86;
  }

  // Book 1's topics, numbered from 00, each pointing at the line after its topic line.
  const std::string book = books[1];
  // Skips the header (6), chapter 0 with its single topic (84 + 86) and chapter 1's own record
  // (84), which gives 260.
  std::size_t first = 6 + 84 + 86 + 84;
  const char* titles[] = {"00\xb1\xe4\xc1\xbf", "01Second", "02Third"};
  const char* topicLines[] = {".Topic \xb1\xe4\xc1\xbf\r\n", ".topic Second\r\n", ".TOPIC Third\r\n"};
  for (int j = 0; j < 3; ++j) {
    const std::string topic = file.substr(first + static_cast<std::size_t>(j) * 86, 86);
    EXPECT_EQ(topic.substr(0, 80), field(titles[j], 80)) << j;
    const std::size_t line = book.find(topicLines[j]);
    ASSERT_NE(line, std::string::npos);
    // The searched strings include CR LF, so adding their length gives the first byte of the
    // following line, counted in stored bytes.
    EXPECT_EQ(read32(topic, 80), static_cast<std::int32_t>(line + std::strlen(topicLines[j]))) << j;
    EXPECT_EQ(read16(topic, 84), 0) << j;
  }
}

// The offsets count the stored bytes, so a player that seeks there and reads as text lands on
// the line after the topic line, in CR LF books and in LF books alike.
TEST(CourseIndexRebuild, OffsetsLandOnTheTopicInCrLfAndLfBooks) {
  for (bool withCr : {true, false}) {
    TempFolder tmp;
    auto books = plainCourse();
    books[1] = withCr ? crlf(richBook) : richBook;
    // The same book with a Ctrl+Z byte at its end, which must change neither the topics nor their
    // offsets.
    books[2] = withCr ? crlf(richBook) + "\x1a" : richBook + "\x1a";
    stageBooks(tmp, books);
    TCourseIndex rebuilt;
    ASSERT_EQ(rebuilt.rebuild(), 1);
    TCourseIndex index;
    ASSERT_EQ(index.load(), 1);
    ASSERT_EQ(index.getChapterCount(), 16);
    // The lines that follow the three topic lines in richBook. The second is the chapter line that
    // makes no record but is still there for a player to read.
    const char* next[] = {"[Lesson]", ".Chapter Another chapter line", "[Question]"};
    for (short c : {1, 2}) {
      ASSERT_EQ(index.getTopicCount(c), 3);
      for (short t = 0; t < 3; ++t) {
        // A new reader for each topic, so that a seek can't lean on where an earlier read stopped.
        BookReader player;
        ASSERT_TRUE(player.open(dos::hostPath(index.chapterAt(c)->bookPath)));
        ASSERT_TRUE(player.seek(index.topicAt(c, t)->filePos));
        ASSERT_TRUE(player.readLine(lessonLine));
        EXPECT_STREQ(lessonLine, next[t]) << withCr << " " << c << " " << t;
      }
    }
  }
}

// Two digits and a closing zero leave 37 title bytes in a 40-byte chapter text and 77 in an
// 80-byte topic text. A double-byte character is never split: since 37 and 77 are odd, the Chinese
// titles end at 36 and 76 bytes.
TEST(CourseIndexRebuild, TitlesAreCutToTheirFields) {
  TempFolder tmp;
  auto books = plainCourse();
  const std::string longChapter(60, 'c');
  const std::string longTopic(100, 't');
  std::string chinese;
  for (int k = 0; k < 20; ++k) chinese += "\xb1\xe4";  // 40 bytes of double-byte characters
  // The last two topic lines, with and without a trailing blank, have no title but still get
  // records and use up the numbers 02 and 03.
  books[0] = crlf(".Chapter " + longChapter + "\n.Topic " + longTopic + "\n.Topic " + chinese + chinese +
                  "\n.Topic\n.Topic \n");
  books[3] = crlf(".Chapter " + chinese + "\n.Topic a\n");
  stageBooks(tmp, books);
  TCourseIndex rebuilt;
  ASSERT_EQ(rebuilt.rebuild(), 1);
  TCourseIndex index;
  ASSERT_EQ(index.load(), 1);
  EXPECT_EQ(std::string(index.chapterAt(0)->text), "00" + longChapter.substr(0, 37));
  EXPECT_EQ(std::string(index.topicAt(0, 0)->text), "00" + longTopic.substr(0, 77));
  EXPECT_EQ(std::string(index.topicAt(0, 1)->text), "01" + (chinese + chinese).substr(0, 76));  // whole characters
  EXPECT_EQ(std::string(index.chapterAt(3)->text), "03" + chinese.substr(0, 36));
  EXPECT_STREQ(index.topicAt(0, 2)->text, "02");  // ".Topic" alone: empty title
  EXPECT_STREQ(index.topicAt(0, 3)->text, "03");
}

// The 130 x's put ".Topic hidden" far inside one stored line, where it must not pass for the start
// of a line. The topic behind the 0x1A byte lies past the end of the text. Only "one" is left, and
// it is numbered 00 because skipped topics use up no number.
TEST(CourseIndexRebuild, TextAfterCtrlZAndInsideLongLinesIsNoTopic) {
  TempFolder tmp;
  auto books = plainCourse();
  books[0] = crlf(".Chapter A\n" + std::string(130, 'x') + ".Topic hidden\n.Topic one\n") + "\x1a" +
             crlf(".Topic after the end\n");
  stageBooks(tmp, books);
  TCourseIndex rebuilt;
  ASSERT_EQ(rebuilt.rebuild(), 1);
  TCourseIndex index;
  ASSERT_EQ(index.load(), 1);
  ASSERT_EQ(index.getTopicCount(0), 1);
  EXPECT_STREQ(index.topicAt(0, 0)->text, "00one");
}

// Each case spoils one book of an otherwise good course. The rebuild must return 0, name the cause
// in error and keep the index that was there.
TEST(CourseIndexRebuild, AnUnusableCourseWritesNothing) {
  std::string many = ".Chapter Many\n";
  // Runs from 0 to 100 inclusive, so it adds 101 topics, one over the limit.
  for (int t = 0; t <= 100; ++t) many += ".Topic t\n";
  struct Case {
    const char* name;
    int book;
    // Only its being null or not matters; the bytes written come from more.
    const char* content;  // null: the book is missing
    std::string more;
    const char* message;
  } cases[] = {
      {"missing book", 6, nullptr, "", "QubBook.007"},
      {"no chapter line", 15, "x", ".Topic alone\n[Lesson]\n", "no .Chapter line"},
      {"101 topics", 2, "x", many, "more than 100 topics"},
  };
  for (const Case& c : cases) {
    TempFolder tmp;
    auto books = plainCourse();
    stageBooks(tmp, books);
    // Known content in place beforehand shows up a file that was deleted or half written as well
    // as one that was replaced.
    tmp.write(indexName, "old index");
    if (c.content) {
      tmp.write(bookName(c.book), crlf(c.more));
    } else {
      std::filesystem::remove(tmp.file(bookName(c.book)));
    }
    TCourseIndex index;
    std::string error;
    EXPECT_EQ(index.rebuild(&error), 0) << c.name;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(tmp.read(indexName), "old index") << c.name;
  }
}

// Runs args[0] directly, without a shell or a PATH search, and returns its exit status. The result
// is -1 if it can't be started or waited for, or if a signal ended it. args must not be empty.
int runTool(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  // The pointers refer to the strings in args, which outlive the spawn. The cast is needed because
  // posix_spawn takes char* although it does not change the arguments.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Exit status 0 means the index was written, 1 that the rebuild failed and 2 that the drive folder
// argument was left out.
TEST(CourseIndexRebuild, ToolWritesTheIndexOfAStagedDrive) {
  const std::string tool = std::string(QUIB_BINARY_DIR) + "/tools/mkindex/quib_mkindex";
  TempFolder tmp;
  stageBooks(tmp, plainCourse());
  EXPECT_EQ(runTool({tool, tmp.path()}), 0);
  const std::string written = tmp.read(indexName);
  EXPECT_EQ(written.size(), 6u + 16 * 84 + 16 * 86 + 4);
  // With a book gone the second run has to fail, and the index from the first run must survive it
  // byte for byte.
  std::filesystem::remove(tmp.file(bookName(0)));
  EXPECT_EQ(runTool({tool, tmp.path()}), 1);
  EXPECT_EQ(tmp.read(indexName), written);
  EXPECT_EQ(runTool({tool}), 2);
}

}  // namespace
