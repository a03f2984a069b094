/*
 * Checks that a course index loads whole or not at all, that its current chapter and topic move
 * only within range, and that a save changes nothing in the stored file but that pair. The images
 * are built in memory: a header, then each chapter record followed by its topic records, then a
 * trailer with the current chapter and topic as two 16-bit numbers. Tests that save go through a
 * file in a fresh temporary folder; those that need only the state in memory load from a string
 * stream. A save depends on a complete load before it and on what stands on disk at that moment.
 */
#include "course/course_index.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "dos/dos_path.h"
#include "index_bytes.h"
#include "temp_folder.h"
#include "support/small_file_limit.h"

namespace {

// Two chapters: 0 with three topics, 1 with one; the header states odd record sizes and the
// reserved fields hold values, all of which a save must carry through.
std::string twoChapterBody() {
  // The topics of a chapter directly follow its record, so the counts 3 and 1 passed here must
  // match the topicBytes calls after them; a changed count without a changed call makes an image
  // that no longer loads.
  return header(2, 99, 77) + chapterBytes("00First", "\\QUIB\\BOOK\\QubBook.001", 3, 0x1234) +
         topicBytes("00Alpha", 100, 7) + topicBytes("01Beta", 200) + topicBytes("02Gamma", 300) +
         chapterBytes("01Second", "\\QUIB\\BOOK\\QubBook.002", 1) + topicBytes("00Delta", 40);
}

// The default pair names "00Delta", the only topic of the second chapter. The pair is not checked
// here, so a test can store one that does not exist, such as chapter 1 with topic 2.
std::string twoChapterIndex(int chapter = 1, int topic = 0) {
  return twoChapterBody() + le16(chapter) + le16(topic);
}

TEST(CourseIndex, LoadFillsChaptersAndTopics) {
  TempFolder tmp;
  tmp.write("QuibBook.Dat", twoChapterIndex(1, 0));
  TCourseIndex index;
  ASSERT_EQ(index.load(tmp.file("QuibBook.Dat")), 1);
  EXPECT_TRUE(index.isComplete());
  EXPECT_EQ(index.getChapterCount(), 2);
  EXPECT_EQ(index.getTopicCount(0), 3);
  EXPECT_EQ(index.getTopicCount(1), 1);
  EXPECT_STREQ(index.chapterAt(1)->text, "01Second");
  EXPECT_STREQ(index.chapterAt(0)->bookPath, "\\QUIB\\BOOK\\QubBook.001");
  EXPECT_EQ(index.chapterAt(0)->topicCount, 3);
  EXPECT_STREQ(index.topicAt(0, 2)->text, "02Gamma");
  EXPECT_EQ(index.topicAt(0, 1)->filePos, 200);
  EXPECT_EQ(index.getChapter(), 1);
  EXPECT_EQ(index.getTopic(), 0);
  EXPECT_STREQ(index.currentChapterRecord()->text, "01Second");
  // Skips the two-digit number that starts each of these titles: "00Delta" becomes "Delta".
  EXPECT_STREQ(index.currentTopicRecord()->text + 2, "Delta");  // the title proper
}

// Comparing the whole file also covers the values 99, 77 and 0x1234, which no getter is asked for
// here: they survive only if the save carries them through.
TEST(CourseIndex, SaveWritesBackByteForByteButTheCurrentPair) {
  TempFolder tmp;
  const std::string path = tmp.file("QuibBook.Dat");
  tmp.write("QuibBook.Dat", twoChapterIndex(1, 0));
  TCourseIndex index;
  ASSERT_EQ(index.load(path), 1);
  index.setChapter(0);
  index.setTopic(2);
  ASSERT_EQ(index.save(), 1);
  EXPECT_EQ(tmp.read("QuibBook.Dat"), twoChapterBody() + le16(0) + le16(2));
  // Nothing with the .new suffix may stay beside the index after a successful save.
  EXPECT_FALSE(std::filesystem::exists(path + ".new"));
}

TEST(CourseIndex, RestartOffersTheLastTopic) {
  TempFolder tmp;
  const std::string path = tmp.file("QuibBook.Dat");
  tmp.write("QuibBook.Dat", twoChapterIndex(0, 0));
  {
    // The first index is gone before the second one loads, so the pair found later can have come
    // only from the file.
    TCourseIndex first;
    ASSERT_EQ(first.load(path), 1);
    first.setChapter(0);
    first.setTopic(1);
    ASSERT_EQ(first.save(), 1);
  }
  TCourseIndex next;
  ASSERT_EQ(next.load(path), 1);
  EXPECT_EQ(next.getChapter(), 0);
  EXPECT_EQ(next.getTopic(), 1);
  EXPECT_STREQ(next.currentTopicRecord()->text, "01Beta");
}

// The steps run on one index, so each row expects the state that the rows before it left. It
// starts at chapter 0, topic 1. Topic 3 is refused, since chapter 0 has topics 0 to 2, and topic 2
// is taken. Moving to chapter 1 keeps topic 2 although that chapter has one topic; topic 1 is then
// refused and topic 0 accepted.
TEST(CourseIndex, SetChapterAndTopicTakeOnlyValuesInRange) {
  std::string bytes = twoChapterIndex(0, 1);
  std::istringstream in(bytes);
  TCourseIndex index;
  ASSERT_EQ(index.load(in), 1);
  struct Step {
    enum { chapter, topic } what;
    short value;
    short expectChapter, expectTopic;
  } steps[] = {
      {Step::topic, -1, 0, 1},   {Step::topic, 3, 0, 1},  // the chapter's topic count
      {Step::topic, 2, 0, 2},    {Step::chapter, 2, 0, 2},  // the chapter count
      {Step::chapter, -1, 0, 2}, {Step::chapter, 1, 1, 2},  // the topic is kept
      {Step::topic, 1, 1, 2},    {Step::topic, 0, 1, 0},
  };
  for (const Step& s : steps) {
    if (s.what == Step::chapter) index.setChapter(s.value); else index.setTopic(s.value);
    EXPECT_EQ(index.getChapter(), s.expectChapter) << s.value;
    EXPECT_EQ(index.getTopic(), s.expectTopic) << s.value;
  }
}

TEST(CourseIndex, AStoredTopicThatTheChapterLacksStartsNoLesson) {
  // Chapter 1 has one topic; the file names topic 2, which only chapter 0 has.
  std::string bytes = twoChapterIndex(1, 2);
  std::istringstream in(bytes);
  TCourseIndex index;
  ASSERT_EQ(index.load(in), 1);
  EXPECT_EQ(index.getTopic(), 2);  // kept, so the dialog focuses it where it exists
  EXPECT_FALSE(index.hasTopic(index.getChapter(), index.getTopic()));
  EXPECT_EQ(index.currentTopicRecord(), nullptr);
  // The question is about the chapter passed in, not the current one: chapter 1 is current here,
  // yet topic 2 of chapter 0 is found.
  EXPECT_TRUE(index.hasTopic(0, 2));
  EXPECT_FALSE(index.hasTopic(0, 3));
  EXPECT_FALSE(index.hasTopic(2, 0));
  EXPECT_FALSE(index.hasTopic(-1, 0));
  EXPECT_EQ(index.topicAt(1, 1), nullptr);
  EXPECT_EQ(index.chapterAt(2), nullptr);
  // A chapter out of range counts as having no topics, so a loop over its topics simply does not
  // run.
  EXPECT_EQ(index.getTopicCount(5), 0);
}

// Each row is an image with one kind of damage. The load must return 0 and leave no chapters
// behind, not even those read before the damage, and a save must then refuse and leave the damaged
// file byte for byte as it was.
TEST(CourseIndex, AnIndexThatDidNotLoadWholeOffersNothingAndIsNeverWrittenBack) {
  const std::string good = twoChapterIndex();
  std::string noTerminator = good;
  // The header takes 6 bytes, so the first chapter's text fills bytes 6 to 45 and its book path
  // bytes 46 to 85. Filling a field to its last byte leaves no room for the closing zero.
  noTerminator.replace(6, 40, std::string(40, 'T'));  // chapter text fills its field
  std::string pathNoTerminator = good;
  pathNoTerminator.replace(6 + 40, 40, std::string(40, 'P'));
  std::string topicNoTerminator = good;
  // The first topic record starts at byte 90, after the 6-byte header and the 84-byte chapter
  // record; its text takes the first 80 bytes.
  topicNoTerminator.replace(6 + 84, 80, std::string(80, 'x'));
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty file", ""},
      {"short header", good.substr(0, 3)},
      {"header only", good.substr(0, 6)},
      {"inside a chapter record", good.substr(0, 6 + 50)},
      {"inside a topic record", good.substr(0, 6 + 84 + 40)},
      {"a chapter missing", header(3) + good.substr(6)},
      {"header count above 30", header(31) + good.substr(6)},
      {"negative chapter count", header(-1) + good.substr(6)},
      {"negative topic count", header(1) + chapterBytes("00A", "p", -2) + le16(0) + le16(0)},
      {"chapter text without its zero", noTerminator},
      {"book path without its zero", pathNoTerminator},
      {"topic text without its zero", topicNoTerminator},
      // The length must be what the counts make it, trailer included.
      {"no trailer", twoChapterBody()},
      {"one byte of the trailer", twoChapterBody() + "\x01"},
      {"chapter only", twoChapterBody() + le16(1)},
      {"chapter and one byte", twoChapterBody() + le16(1) + "\x02"},
      {"bytes after the trailer", good + "junk"},
      {"counting one chapter of two", header(1) + good.substr(6)},
      {"counting no chapter of two", header(0) + good.substr(6)},
      {"101 topics in a chapter", header(1) + chapterBytes("00A", "p", 101) +
                                      [] {
                                        // Writes as many topic records as the count states, so the
                                        // length agrees and only the limit of 100 topics is
                                        // broken.
                                        std::string t;
                                        for (int i = 0; i < 101; ++i) t += topicBytes("00T", i);
                                        return t;
                                      }() + le16(0) + le16(0)},
  };
  for (const Case& c : cases) {
    TempFolder tmp;
    const std::string path = tmp.file("QuibBook.Dat");
    tmp.write("QuibBook.Dat", c.bytes);
    TCourseIndex index;
    EXPECT_EQ(index.load(path), 0) << c.name;
    EXPECT_FALSE(index.isComplete()) << c.name;
    EXPECT_EQ(index.getChapterCount(), 0) << c.name;
    EXPECT_EQ(index.chapterAt(0), nullptr) << c.name;
    EXPECT_EQ(index.currentChapterRecord(), nullptr) << c.name;
    EXPECT_EQ(index.currentTopicRecord(), nullptr) << c.name;
    // Choosing a chapter in an index that holds none must not turn it into one that can be saved.
    index.setChapter(0);
    EXPECT_EQ(index.getChapter(), 0) << c.name;
    EXPECT_EQ(index.save(), 0) << c.name;
    EXPECT_EQ(tmp.read("QuibBook.Dat"), c.bytes) << c.name;
  }

  // With no file at all, the refused save must not create one either.
  TempFolder tmp;
  TCourseIndex missing;
  EXPECT_EQ(missing.load(tmp.file("QuibBook.Dat")), 0);
  EXPECT_EQ(missing.getChapterCount(), 0);
  EXPECT_EQ(missing.save(), 0);
  EXPECT_FALSE(std::filesystem::exists(tmp.file("QuibBook.Dat")));
}

// The pair is changed first, so the text to be stored differs from the file and a partial write
// would show.
TEST(CourseIndex, AFailedSaveLeavesTheStoredIndex) {
  TempFolder tmp;
  const std::string path = tmp.file("QuibBook.Dat");
  const std::string stored = twoChapterIndex(1, 0);
  tmp.write("QuibBook.Dat", stored);
  TCourseIndex index;
  ASSERT_EQ(index.load(path), 1);
  index.setChapter(0);
  // The new text cannot be written whole.
  {
    // The header and the first chapter record alone take 90 bytes, so a limit of 16 stops the
    // write early.
    SmallFileLimit limit(16);
    EXPECT_EQ(index.save(), 0);
  }
  EXPECT_EQ(tmp.read("QuibBook.Dat"), stored);
  // The index is the only entry in the folder: the failed attempt left no partial file beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.dir()), {}), 1);
  // A folder that is gone.
  EXPECT_EQ(index.save(tmp.file("gone/QuibBook.Dat")), 0);
  // A save does not create the folder that its path names.
  EXPECT_FALSE(std::filesystem::exists(tmp.file("gone")));
}

// The upper edge of the topic count: 100 load, while 101 are refused in the damaged images above.
// The stored topic 99 is the last valid one.
TEST(CourseIndex, OneHundredTopicsLoad) {
  std::string bytes = header(1) + chapterBytes("00A", "p", 100);
  for (int i = 0; i < 100; ++i) bytes += topicBytes("T", i);
  std::istringstream in(bytes + le16(0) + le16(99));
  TCourseIndex index;
  ASSERT_EQ(index.load(in), 1);
  EXPECT_EQ(index.getTopicCount(0), 100);
  EXPECT_EQ(index.getTopic(), 99);
}

TEST(CourseIndex, AnIndexChangedWhileTheProgramRanIsKept) {
  // What stands on disk when the program ends, and whether the loaded index replaces it.
  const std::string rebuilt = header(2, 84, 86) + chapterBytes("00First", "\\QUIB\\BOOK\\QubBook.001", 3) +
                              topicBytes("00Alpha", 110) + topicBytes("01Beta", 210) +
                              topicBytes("02Gamma", 310) + chapterBytes("01Second", "p", 1) +
                              topicBytes("00Delta", 50) + le16(0) + le16(0);
  struct Case {
    const char* name;
    std::string onDisk;  // empty: the file was removed
    bool written;
  } cases[] = {
      {"rebuilt with new offsets", rebuilt, false},
      {"removed", "", false},
      {"only the current pair changed (another run ended)", twoChapterIndex(0, 0), true},
  };
  for (const Case& c : cases) {
    TempFolder tmp;
    const std::string path = tmp.file("QuibBook.Dat");
    tmp.write("QuibBook.Dat", twoChapterIndex(1, 0));
    TCourseIndex index;
    ASSERT_EQ(index.load(path), 1) << c.name;
    index.setChapter(0);
    index.setTopic(2);
    if (c.onDisk.empty())
      std::filesystem::remove(path);
    else
      tmp.write("QuibBook.Dat", c.onDisk);
    // A difference in the trailer alone does not block the save, and the pair of this run wins:
    // the disk holds 0 and 0, and 0 and 2 are written over it.
    EXPECT_EQ(index.save(), c.written ? 1 : 0) << c.name;
    if (c.written)
      EXPECT_EQ(tmp.read("QuibBook.Dat"), twoChapterBody() + le16(0) + le16(2)) << c.name;
    else if (c.onDisk.empty())
      EXPECT_FALSE(std::filesystem::exists(path)) << c.name;
    else
      EXPECT_EQ(tmp.read("QuibBook.Dat"), c.onDisk) << c.name;
  }
}

// The folder stays writable, so only the file's own mode 0444 can make the save refuse.
TEST(CourseIndex, AReadOnlyIndexIsNotReplaced) {
  TempFolder tmp;
  const std::string path = tmp.file("QuibBook.Dat");
  const std::string stored = twoChapterIndex(1, 0);
  tmp.write("QuibBook.Dat", stored);
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  TCourseIndex index;
  ASSERT_EQ(index.load(path), 1);
  index.setChapter(0);
  EXPECT_EQ(index.save(), 0);
  EXPECT_EQ(tmp.read("QuibBook.Dat"), stored);
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also holds and leaves the permission bits to
  // compare.
  EXPECT_EQ(st.st_mode & 07777, 0444u);
}

// Mode 0640 is not what a newly created file gets under the common umask 022, which gives 0644, so
// a replacement that did not take over the old mode would show.
TEST(CourseIndex, SaveKeepsThePermissionBits) {
  TempFolder tmp;
  const std::string path = tmp.file("QuibBook.Dat");
  tmp.write("QuibBook.Dat", twoChapterIndex());
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  TCourseIndex index;
  ASSERT_EQ(index.load(path), 1);
  ASSERT_EQ(index.save(), 1);
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(CourseIndex, LoadFindsTheIndexOnTheDriveWithoutRegardToCase) {
  TempFolder tmp;
  tmp.write("QUIB/book/quibbook.dat", twoChapterIndex(1, 0));
  // Must come before the load, which is given no path and looks for the index below this folder.
  dos_set_drive_root(tmp.path().c_str());
  TCourseIndex index;
  ASSERT_EQ(index.load(), 1);
  EXPECT_EQ(index.getChapterCount(), 2);
  index.setChapter(0);
  ASSERT_EQ(index.save(), 1);  // written back to the file that it came from
  EXPECT_EQ(tmp.read("QUIB/book/quibbook.dat"), twoChapterBody() + le16(0) + le16(0));
  // One entry means that the save found the lower-case name again; a second file spelled in
  // another case would make two.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.dir() / "QUIB/book"),
                          std::filesystem::directory_iterator()), 1);
}

}  // namespace
