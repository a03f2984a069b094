// Fuzzes the course book readers and the course index loader with arbitrary bytes.
// The first byte picks what the rest feeds: a book read line by line with lesson texts and
// block keywords, a book scanned as the index rebuild scans it, or an index file.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "course/book_reader.h"
#include "course/course_index.h"
#include "course/lesson_line.h"
#include "course/script_format.h"

namespace {

void playBook(const std::string& bytes, std::int32_t start) {
  BookReader book(bytes);
  book.seek(start);
  std::string text;
  for (int guard = 0; !book.failed(); ++guard) {
    if (guard > static_cast<int>(bytes.size()) + 2) std::abort();  // every read moves on
    book.readLine(lessonLine);
    if (std::strlen(lessonLine) >= lessonLineSize) std::abort();
    if (isScriptTopicLine(lessonLine)) (void)scriptTopicTitle(lessonLine);
    if (sectionOf(lessonLine) == SectionKind::lesson) {
      book.readLessonText(text);
    } else {
      (void)classifyScriptLine(lessonLine);
      (void)readStepNumber(lessonLine);
    }
  }
}

void scanBook(const std::string& bytes) {
  BookReader book(bytes);
  ChapterRecord record;
  std::vector<TopicRecord> topics;
  if (!TCourseIndex::scanBook(book, 7, "\\QUIB\\BOOK\\QubBook.008", record, topics)) return;
  if (std::memchr(record.text, 0, sizeof record.text) == nullptr) std::abort();
  if (record.topicCount != static_cast<int>(topics.size())) std::abort();
  for (const TopicRecord& t : topics) {
    if (std::memchr(t.text, 0, sizeof t.text) == nullptr) std::abort();
    BookReader again(bytes);
    if (!again.seek(t.filePos)) std::abort();  // every stored offset lands in the text
  }
}

void loadIndex(const std::string& bytes) {
  std::istringstream in(bytes, std::ios::in | std::ios::binary);
  TCourseIndex index;
  if (!index.load(in)) {
    if (index.getChapterCount() != 0 || index.chapterAt(0) || index.currentTopicRecord()) std::abort();
    return;
  }
  for (short c = 0; c < index.getChapterCount(); ++c) {
    const ChapterRecord* chapter = index.chapterAt(c);
    if (std::strlen(chapter->text) >= sizeof chapter->text) std::abort();
    for (short t = 0; t < index.getTopicCount(c); ++t) {
      if (std::strlen(index.topicAt(c, t)->text) >= sizeof(TopicRecord::text)) std::abort();
    }
  }
  index.setChapter(index.getChapter());
  index.setTopic(1);
  if (index.hasTopic(index.getChapter(), index.getTopic()) != (index.currentTopicRecord() != nullptr)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 3) {
    case 0: playBook(rest, static_cast<std::int32_t>(data[0] / 3) % (static_cast<std::int32_t>(rest.size()) + 1)); break;
    case 1: scanBook(rest); break;
    default: loadIndex(rest); break;
  }
  return 0;
}
