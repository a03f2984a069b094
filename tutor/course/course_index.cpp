/*
 * Converts the course index between its little-endian file form and the lists in memory, and
 * builds a new index file by scanning the books. Loading takes the whole file as bytes and parses
 * them through the record readers; any doubt about the bytes empties the object again. Saving runs
 * the record writers over the lists and replaces the file, but only after a complete load and only
 * while the records on disk still equal those that were loaded. The flag complete and the copy
 * loadedRecords carry that condition from load to save. A rebuild works in a separate object and
 * goes straight to the file.
 */
#include "course/course_index.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <istream>
#include <ostream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "course/atomic_file.h"
#include "course/book_reader.h"
#include "course/script_format.h"
#include "dos/dos_path.h"

// The order is the chapter numbering: entry i is scanned as chapter i, and i also becomes the two
// digits before its title, so QubBook.001 is numbered 00 and QubBook.016 is numbered 15.
const char* const bookFiles[courseBookCount] = {
    "\\QUIB\\BOOK\\QubBook.001", "\\QUIB\\BOOK\\QubBook.002", "\\QUIB\\BOOK\\QubBook.003",
    "\\QUIB\\BOOK\\QubBook.004", "\\QUIB\\BOOK\\QubBook.005", "\\QUIB\\BOOK\\QubBook.006",
    "\\QUIB\\BOOK\\QubBook.007", "\\QUIB\\BOOK\\QubBook.008", "\\QUIB\\BOOK\\QubBook.009",
    "\\QUIB\\BOOK\\QubBook.010", "\\QUIB\\BOOK\\QubBook.011", "\\QUIB\\BOOK\\QubBook.012",
    "\\QUIB\\BOOK\\QubBook.013", "\\QUIB\\BOOK\\QubBook.014", "\\QUIB\\BOOK\\QubBook.015",
    "\\QUIB\\BOOK\\QubBook.016",
};

// Constructed before any other static object of the program, so that the start-up routine of
// course_index_instance.cpp finds it built and its exit routine runs before it is destroyed.
__attribute__((init_priority(101))) TCourseIndex courseIndex;

// ---- little-endian fields -----------------------------------------------------------------

namespace {

// Goes through the unsigned type so that negative values split into plain bytes: -2 becomes 0xFFFE
// and is stored as FE FF.
void put16(unsigned char* p, std::int16_t v) {
  auto u = static_cast<std::uint16_t>(v);
  p[0] = static_cast<unsigned char>(u & 0xFF);
  p[1] = static_cast<unsigned char>(u >> 8);
}

void put32(unsigned char* p, std::int32_t v) {
  auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>((u >> (8 * i)) & 0xFF);
}

std::int16_t get16(const unsigned char* p) {
  // The two bytes combine to at most 0xFFFF; the cast through 16 bits then brings the sign back,
  // so FE FF reads as -2.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

std::int32_t get32(const unsigned char* p) {
  std::uint32_t u = 0;
  // Each byte is widened to unsigned before the shift. Left as a promoted int, a top byte of 0x80
  // or more would be shifted into the sign bit.
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(p[i]) << (8 * i);
  return static_cast<std::int32_t>(u);
}

std::istream& readBytes(std::istream& in, unsigned char* p, std::size_t n) {
  // A short read sets the stream's fail state, which is how callers learn that a record was cut;
  // the bytes that were not reached keep what the buffer held.
  return in.read(reinterpret_cast<char*>(p), static_cast<std::streamsize>(n));
}

std::ostream& writeBytes(std::ostream& out, const unsigned char* p, std::size_t n) {
  return out.write(reinterpret_cast<const char*>(p), static_cast<std::streamsize>(n));
}

constexpr std::size_t kTrailerSize = 4;  // current chapter and topic

// The whole file, or false when it cannot be opened or read.
bool readWholeFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::in | std::ios::binary);
  if (!in) return false;
  // Unformatted iterators keep every byte, white space and zeros included. An empty file counts as
  // read, so callers check the length themselves.
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// The zero must lie inside the field, because the text is later used as a C string and the field
// in a damaged file may be full to its last byte.
bool terminated(const char* field, std::size_t size) { return std::memchr(field, 0, size) != nullptr; }

// Whether the two bytes at p form one double-byte character of the Chinese text.
bool isPair(const unsigned char* p, std::size_t left) {
  // The length test comes first so that a lone lead byte at the end of a title does not make the
  // code look at a byte after it.
  return left >= 2 && p[0] >= 0xA1 && p[0] <= 0xF7 && p[1] >= 0xA1 && p[1] <= 0xFE;
}

// Formats "%02d" of number and title into a zero-filled field, cutting the title so that it fits
// with its terminating zero and never in the middle of a double-byte character.
void formatNumbered(char* field, std::size_t size, int number, const std::string& title) {
  std::memset(field, 0, size);
  // Two digits hold 0 to 99: 7 gives "07", while 100 would wrap round to "00". That is why a
  // chapter may have at most 100 topics, numbered from 0.
  field[0] = static_cast<char>('0' + number / 10 % 10);
  field[1] = static_cast<char>('0' + number % 10);
  // Two digits and the terminating zero are taken off. A 40-byte field leaves 37 bytes for the
  // title: 18 double-byte characters use 36, the nineteenth would need 38, so the copy stops at 36
  // and the spare byte stays zero.
  const std::size_t room = size - 3;
  const auto* t = reinterpret_cast<const unsigned char*>(title.data());
  std::size_t used = 0;
  while (used < title.size()) {
    std::size_t width = isPair(t + used, title.size() - used) ? 2 : 1;
    if (used + width > room) break;
    used += width;
  }
  std::memcpy(field + 2, title.data(), used);
}

std::string restAfter(const std::string& line, std::size_t skip) {
  // The size test matters because substr throws when the start lies beyond the end. A line with
  // nothing after the keyword gives an empty title.
  return line.size() > skip ? line.substr(skip) : std::string();
}

}  // namespace

// ---- record streams ------------------------------------------------------------------------

std::istream& readIndexHeader(std::istream& in, TCourseIndex& index) {
  // Starts as zeros so that a short header yields zero counts rather than stray values; the caller
  // still has to test the stream.
  unsigned char b[6] = {};
  readBytes(in, b, sizeof b);
  index.chapterCount = get16(b);
  index.chapterRecordSize = get16(b + 2);
  index.topicRecordSize = get16(b + 4);
  return in;
}

std::ostream& writeIndexHeader(std::ostream& out, const TCourseIndex& index) {
  unsigned char b[6];
  put16(b, index.chapterCount);
  put16(b + 2, index.chapterRecordSize);
  put16(b + 4, index.topicRecordSize);
  return writeBytes(out, b, sizeof b);
}

std::istream& readChapterRecord(std::istream& in, ChapterRecord& record) {
  // The layout is 40 bytes of text, 40 of path and two 16-bit fields, 84 in all. Fixed offsets
  // keep the file independent of the struct's padding and the host's byte order;
  // writeChapterRecord() must use the same ones.
  unsigned char b[84] = {};
  readBytes(in, b, sizeof b);
  std::memcpy(record.text, b, 40);
  std::memcpy(record.bookPath, b + 40, 40);
  record.reserved = get16(b + 80);
  record.topicCount = get16(b + 82);
  return in;
}

std::ostream& writeChapterRecord(std::ostream& out, const ChapterRecord& record) {
  unsigned char b[84];
  std::memcpy(b, record.text, 40);
  std::memcpy(b + 40, record.bookPath, 40);
  put16(b + 80, record.reserved);
  put16(b + 82, record.topicCount);
  return writeBytes(out, b, sizeof b);
}

std::ostream& writeChapterItem(std::ostream& out, const ChapterRecord* item) {
  return writeChapterRecord(out, *item);
}

std::istream& readTopicRecord(std::istream& in, TopicRecord& record) {
  // 80 bytes of text, a 32-bit book offset and a 16-bit field make 86 bytes, matched by
  // writeTopicRecord().
  unsigned char b[86] = {};
  readBytes(in, b, sizeof b);
  std::memcpy(record.text, b, 80);
  record.filePos = get32(b + 80);
  record.reserved = get16(b + 84);
  return in;
}

std::ostream& writeTopicRecord(std::ostream& out, const TopicRecord& record) {
  unsigned char b[86];
  std::memcpy(b, record.text, 80);
  put32(b + 80, record.filePos);
  put16(b + 84, record.reserved);
  return writeBytes(out, b, sizeof b);
}

std::ostream& writeTopicItem(std::ostream& out, const TopicRecord* item) {
  return writeTopicRecord(out, *item);
}

// ---- load and save -------------------------------------------------------------------------

void TCourseIndex::clear() {
  // hostFile is deliberately not among the fields reset here: load() sets it before loadBytes()
  // clears again, and save() needs it afterwards.
  chapterCount = chapterRecordSize = topicRecordSize = 0;
  chapters.clear();
  for (auto& list : topics) list.clear();
  currentChapter = currentTopic = 0;
  complete = false;
  loadedRecords.clear();
}

int TCourseIndex::load() { return load(dos::hostPath(indexFilePath)); }

int TCourseIndex::load(const std::string& hostPath) {
  clear();
  hostFile = hostPath;
  std::string bytes;
  if (hostPath.empty() || !readWholeFile(hostPath, bytes)) return 0;
  return loadBytes(bytes);
}

int TCourseIndex::load(std::istream& in) {
  return loadBytes(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

int TCourseIndex::loadBytes(const std::string& bytes) {
  clear();
  // Every early exit goes through this, so a half-read index is never left behind and complete
  // stays false, which blocks save().
  auto incomplete = [this] {
    clear();
    return 0;
  };
  std::istringstream data(bytes, std::ios::in | std::ios::binary);
  readIndexHeader(data, *this);
  // Checked before the count is used: a negative one would turn into a huge size in reserve().
  if (!data || chapterCount < 0 || chapterCount > maxChapters) return incomplete();
  chapters.reserve(static_cast<std::size_t>(chapterCount));
  for (int i = 0; i < chapterCount; ++i) {
    ChapterRecord chapter{};
    if (!readChapterRecord(data, chapter)) return incomplete();
    // More than 100 topics cannot keep their numbers in sorted order.
    if (chapter.topicCount < 0 || chapter.topicCount > maxTopicsPerChapter ||
        !terminated(chapter.text, sizeof chapter.text) ||
        !terminated(chapter.bookPath, sizeof chapter.bookPath)) {
      return incomplete();
    }
    chapters.push_back(chapter);
    for (int j = 0; j < chapter.topicCount; ++j) {
      TopicRecord topic{};
      if (!readTopicRecord(data, topic) || !terminated(topic.text, sizeof topic.text)) return incomplete();
      topics[static_cast<std::size_t>(i)].push_back(topic);
    }
  }
  // The counts fix the length: the records, then exactly the current chapter and topic. A file
  // that is shorter or longer was cut or counts fewer chapters than it holds; it is damaged, and
  // writing it back from its counts would lose the rest.
  if (bytes.size() != static_cast<std::size_t>(data.tellg()) + kTrailerSize) return incomplete();
  unsigned char b[kTrailerSize];
  readBytes(data, b, sizeof b);
  currentChapter = get16(b);
  currentTopic = get16(b + 2);
  // Kept without the current pair, for mayWriteBack() to compare with the file at save time.
  loadedRecords = bytes.substr(0, bytes.size() - kTrailerSize);
  complete = true;
  return 1;
}

// The counts come from the fields and the records from the lists, so chapterCount and each
// topicCount must agree with the list sizes; otherwise loadBytes() would reject the result.
std::string TCourseIndex::serialize() const {
  std::ostringstream out(std::ios::out | std::ios::binary);
  writeIndexHeader(out, *this);
  for (std::size_t i = 0; i < chapters.size(); ++i) {
    writeChapterItem(out, &chapters[i]);
    for (const TopicRecord& topic : topics[i]) writeTopicItem(out, &topic);
  }
  unsigned char b[4];
  put16(b, currentChapter);
  put16(b + 2, currentTopic);
  writeBytes(out, b, sizeof b);
  return std::move(out).str();
}

int TCourseIndex::save() { return save(hostFile); }

int TCourseIndex::save(const std::string& hostPath) {
  if (!complete || hostPath.empty() || !mayWriteBack(hostPath)) return 0;
  return replaceFileAtomically(hostPath, serialize()) ? 1 : 0;
}

bool TCourseIndex::mayWriteBack(const std::string& hostPath) const {
  // Only over the records that were loaded: a file rebuilt (or removed) while the program ran is
  // newer than this copy, whose topic offsets may no longer fit the books. The current pair may
  // differ, so the last program to end keeps its lesson.
  std::string onDisk;
  // The size test must precede the subtraction, which would wrap round for a file under four
  // bytes. A file with more or fewer records differs in length and so fails the comparison too.
  if (!readWholeFile(hostPath, onDisk) || onDisk.size() < kTrailerSize ||
      onDisk.compare(0, onDisk.size() - kTrailerSize, loadedRecords) != 0) {
    return false;
  }
  // A file that its owner made read-only stays as it is (renaming over it would still work).
  struct stat st;
  // Both tests are needed: access() lets the superuser write even when no write bit is set, while
  // the mode bits alone do not tell whether this user may write.
  if (::stat(hostPath.c_str(), &st) != 0 || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
      ::access(hostPath.c_str(), W_OK) != 0) {
    return false;
  }
  return true;
}

// ---- rebuild -------------------------------------------------------------------------------

bool TCourseIndex::scanBook(BookReader& book, int chapter, const char* bookPath, ChapterRecord& record,
                            std::vector<TopicRecord>& topicRecords, std::string* error) {
  // The zeros start topicCount at 0 and supply the terminator that strncpy below does not write
  // when the path fills its 39 bytes.
  std::memset(&record, 0, sizeof record);
  topicRecords.clear();
  std::string line;
  bool found = false;
  while (book.readLine(line)) {
    if (isChapterLine(line.c_str())) {
      found = true;
      break;
    }
  }
  if (!found) {
    if (error) *error = std::string(bookPath) + ": no " + chapterKeyword + " line";
    return false;
  }
  // The keyword and one separator come before the title.
  formatNumbered(record.text, sizeof record.text, chapter, restAfter(line, 9));
  std::strncpy(record.bookPath, bookPath, sizeof record.bookPath - 1);
  while (book.readLine(line)) {
    if (!isTopicLine(line.c_str())) continue;
    // Tested before adding, so topics 0 to 99 are accepted and the next topic line fails the whole
    // book.
    if (record.topicCount == maxTopicsPerChapter) {
      if (error) *error = std::string(bookPath) + ": more than 100 topics";
      return false;
    }
    TopicRecord topic;
    std::memset(&topic, 0, sizeof topic);
    formatNumbered(topic.text, sizeof topic.text, record.topicCount, restAfter(line, 7));
    // Taken after the topic line was consumed, so it is the stored offset of the line that
    // follows. A topic line at offset 200 with 20 characters and CR LF gives 222.
    topic.filePos = book.tell();
    topicRecords.push_back(topic);
    ++record.topicCount;
  }
  return true;
}

int TCourseIndex::rebuild(std::string* error) {
  // Everything is collected here, and a failing book returns before the file is touched. This
  // object does not change either: a caller that wants the new index must load() it, and until
  // then save() refuses if the records differ.
  TCourseIndex fresh;
  fresh.chapterCount = courseBookCount;
  fresh.chapterRecordSize = sizeof(ChapterRecord);
  fresh.topicRecordSize = sizeof(TopicRecord);
  for (int i = 0; i < courseBookCount; ++i) {
    BookReader book;
    std::string path = dos::hostPath(bookFiles[i]);
    if (!book.open(path)) {
      if (error) *error = std::string("cannot read ") + bookFiles[i] + " (" + path + ")";
      return 0;
    }
    ChapterRecord record;
    if (!scanBook(book, i, bookFiles[i], record, fresh.topics[static_cast<std::size_t>(i)], error)) return 0;
    fresh.chapters.push_back(record);
  }
  std::string target = dos::hostPath(indexFilePath);
  if (target.empty()) {
    if (error) *error = "the index path does not fit a host path";
    return 0;
  }
  return replaceFileAtomically(target, fresh.serialize(), error) ? 1 : 0;
}

// ---- current chapter and topic -------------------------------------------------------------

void TCourseIndex::setChapter(short chapter) {
  // A chapter out of range is ignored without notice. Call this before setTopic(), which checks
  // its argument against the topic count of the current chapter.
  if (chapter >= 0 && chapter < chapterCount) currentChapter = chapter;
}

void TCourseIndex::setTopic(short topic) {
  if (topic >= 0 && topic < getTopicCount(currentChapter)) currentTopic = topic;
}

short TCourseIndex::getTopicCount(short chapter) const {
  if (chapter < 0 || static_cast<std::size_t>(chapter) >= chapters.size()) return 0;
  return static_cast<short>(topics[static_cast<std::size_t>(chapter)].size());
}

const ChapterRecord* TCourseIndex::chapterAt(short chapter) const {
  if (chapter < 0 || static_cast<std::size_t>(chapter) >= chapters.size()) return nullptr;
  // Points into the list itself, so the pointer must not be kept across a clear() or load().
  return &chapters[static_cast<std::size_t>(chapter)];
}

const TopicRecord* TCourseIndex::topicAt(short chapter, short topic) const {
  if (!hasTopic(chapter, topic)) return nullptr;
  return &topics[static_cast<std::size_t>(chapter)][static_cast<std::size_t>(topic)];
}

bool TCourseIndex::hasTopic(short chapter, short topic) const {
  // A bad chapter needs no test of its own, since getTopicCount() answers 0 for it and no topic is
  // below that.
  return topic >= 0 && topic < getTopicCount(chapter);
}

// The lengths 8 and 6 belong with the skips of 9 and 7 in scanBook(), each being the keyword plus
// one separator; change them together.
int TCourseIndex::isChapterLine(const char* line) { return keywordMatch(line, chapterKeyword, 8) ? 1 : 0; }
int TCourseIndex::isTopicLine(const char* line) { return keywordMatch(line, topicKeyword, 6) ? 1 : 0; }

// ---- the program's index -------------------------------------------------------------------

void initCourseIndex() { courseIndex.load(); }
void doneCourseIndex() { courseIndex.save(); }
