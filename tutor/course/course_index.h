// The course index: which chapters the course has, which topics each chapter has, in which book
// each chapter lies, at which byte of it each topic begins, and which chapter and topic the
// learner chose last.
//
// File "\Quib\Book\QuibBook.Dat", little-endian, no padding, no gaps:
//     header   chapterCount, chapterRecordSize (84), topicRecordSize (86): 3 x int16
//     chapterCount chapter blocks: one ChapterRecord, then its topicCount TopicRecords
//     trailer  currentChapter, currentTopic: 2 x int16
// A course of 16 chapters and T topics in all is 6 + 16 * 84 + T * 86 + 4 bytes.
//
// Rules this index keeps:
// - An index that did not load whole is empty: getChapterCount() is 0, so no lesson is offered,
//   and save() refuses to write it back, so the stored file stays as it was. That is no file, a
//   file whose length is not what its counts make it (cut short, or counting fewer chapters than
//   it holds), a header count below 0 or above 30, a topic count below 0 or above 100, a text or
//   path field without its terminating zero.
// - save() writes back only over the records it loaded: when the file was rebuilt, changed or
//   removed while the program ran, the file on disk is the newer one and stays. A file without
//   write permission is not replaced either.
// - save() replaces the file atomically (a new file beside it, flushed to disk, then renamed over
//   the old one): a crash or a full disk leaves the old index or the new one, never a broken one.
// - The stored current topic is taken without a range check and setChapter() leaves the topic as
//   it is, so the current topic may lie beyond the current chapter's topics. Before a lesson
//   starts, the caller checks hasTopic(getChapter(), getTopic()); currentTopicRecord() answers
//   null for a topic that the chapter lacks, never a record of another chapter.
//
// Lifetime: a TCourseIndex loads and saves only when asked. The program's global courseIndex is
// loaded by static construction and written back by static destruction in
// course_index_instance.cpp, which only the program Quib links (target
// quib_course_index_instance); tests and tools use the class alone and never touch the drive's
// index by accident.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#pragma pack(push, 1)
// Same layout in memory as in the file.
struct ChapterRecord {
  char text[40];      // "%02d" of the 0-based chapter, then the title; zero-terminated
  char bookPath[40];  // DOS path of the chapter's book, e.g. "\QUIB\BOOK\QubBook.001"
  std::int16_t reserved;
  std::int16_t topicCount;  // TopicRecords that follow in the file
};

struct TopicRecord {
  char text[80];         // "%02d" of the 0-based topic within the chapter, then the title
  std::int32_t filePos;  // stored byte offset of the line after the topic's ".Topic" line
  std::int16_t reserved;
};
#pragma pack(pop)

static_assert(sizeof(ChapterRecord) == 84, "a chapter record is 84 bytes in the file");
static_assert(sizeof(TopicRecord) == 86, "a topic record is 86 bytes in the file");

inline constexpr int maxChapters = 30;
inline constexpr int courseBookCount = 16;
inline constexpr int maxTopicsPerChapter = 100;  // two-digit numbers keep the sorted order
inline constexpr const char* indexFilePath = "\\Quib\\Book\\QuibBook.Dat";
inline constexpr const char* chapterKeyword = ".Chapter";
inline constexpr const char* topicKeyword = ".Topic";
extern const char* const bookFiles[courseBookCount];  // "\QUIB\BOOK\QubBook.001" .. ".016"

class BookReader;

class TCourseIndex {
 public:
  TCourseIndex() = default;   // empty; loads nothing
  ~TCourseIndex() = default;  // writes nothing

  // Fills the index from "\Quib\Book\QuibBook.Dat" on the current drive, from a host file, or
  // from a stream. 1 when the index was read whole, else 0 and the index is empty. The host file
  // (mapped or given) is remembered for save().
  int load();
  int load(const std::string& hostPath);
  int load(std::istream& in);

  // Writes the index back to the file it was loaded from, or to hostPath, replacing it
  // atomically. 1 when written; 0 when the index did not load whole, the file no longer holds
  // the records that were loaded, it is read-only, or it could not be written (the old file is
  // then left as it was).
  int save();
  int save(const std::string& hostPath);

  // Writes a new "\Quib\Book\QuibBook.Dat" by scanning the 16 course books of bookFiles on the
  // current drive; current chapter and topic 0. The object itself is left as it is. 1 when
  // written; 0 when a book could not be read, has no ".Chapter" line or more than 100 topics, or
  // the index could not be written: nothing is then written and error (when given) says why.
  int rebuild(std::string* error = nullptr);
  // The chapter block of one book as rebuild() makes it: chapter is the 0-based chapter number,
  // bookPath the DOS path stored in the record. False, with error set, when the book has no
  // ".Chapter" line or more than 100 topics.
  static bool scanBook(BookReader& book, int chapter, const char* bookPath, ChapterRecord& record,
                       std::vector<TopicRecord>& topicRecords, std::string* error = nullptr);

  bool isComplete() const { return complete; }

  short getChapter() const { return currentChapter; }
  short getTopic() const { return currentTopic; }
  // Taken when 0 <= chapter < chapterCount; other values leave the chapter. The topic is kept.
  void setChapter(short chapter);
  // Taken when 0 <= topic < the current chapter's topic count; other values, -1 among them, leave
  // the topic.
  void setTopic(short topic);

  short getChapterCount() const { return static_cast<short>(chapters.size()); }
  // 0 for a chapter that the index lacks.
  short getTopicCount(short chapter) const;
  // Null for indexes that the index lacks.
  const ChapterRecord* chapterAt(short chapter) const;
  const TopicRecord* topicAt(short chapter, short topic) const;
  const ChapterRecord* currentChapterRecord() const { return chapterAt(currentChapter); }
  const TopicRecord* currentTopicRecord() const { return topicAt(currentChapter, currentTopic); }
  // True when the chapter exists and has that topic: the test before a lesson starts.
  bool hasTopic(short chapter, short topic) const;

  // 1 when the line begins with ".Chapter" (8 bytes) or ".Topic" (6 bytes), ignoring the case of
  // a-z only.
  static int isChapterLine(const char* line);
  static int isTopicLine(const char* line);

 private:
  friend std::istream& readIndexHeader(std::istream&, TCourseIndex&);
  friend std::ostream& writeIndexHeader(std::ostream&, const TCourseIndex&);

  void clear();
  // Reads the index from the whole file's bytes (the two loads above end here).
  int loadBytes(const std::string& bytes);
  std::string serialize() const;
  bool mayWriteBack(const std::string& hostPath) const;

  // The header, as the file states it.
  std::int16_t chapterCount = 0;
  std::int16_t chapterRecordSize = 0;
  std::int16_t topicRecordSize = 0;
  std::vector<ChapterRecord> chapters;
  std::array<std::vector<TopicRecord>, maxChapters> topics;
  std::int16_t currentChapter = 0;
  std::int16_t currentTopic = 0;
  bool complete = false;
  std::string hostFile;
  std::string loadedRecords;  // the file as loaded, without its current chapter and topic
};

// The record stream functions: one unformatted read or write of a fixed number of bytes each,
// little-endian field by field; they test nothing and return the stream for chaining.
std::istream& readIndexHeader(std::istream& in, TCourseIndex& index);          // 6 bytes
std::ostream& writeIndexHeader(std::ostream& out, const TCourseIndex& index);  // 6 bytes
std::istream& readChapterRecord(std::istream& in, ChapterRecord& record);     // 84 bytes
std::ostream& writeChapterRecord(std::ostream& out, const ChapterRecord& record);
std::ostream& writeChapterItem(std::ostream& out, const ChapterRecord* item);
std::istream& readTopicRecord(std::istream& in, TopicRecord& record);  // 86 bytes
std::ostream& writeTopicRecord(std::ostream& out, const TopicRecord& record);
std::ostream& writeTopicItem(std::ostream& out, const TopicRecord* item);

// The program's one course index (see course_index_instance.cpp for its loading and saving).
extern TCourseIndex courseIndex;
// Static start-up and exit routines of the program: load courseIndex, write it back.
void initCourseIndex();
void doneCourseIndex();
