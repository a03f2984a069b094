/*
 * Holds a whole book in memory and reads it forward as text, by byte, line or lesson body. Opening
 * or constructing puts end_ at the first Ctrl-Z; reads then move pos_ towards it in stored bytes,
 * stepping over carriage returns. failed_ gates the readers and seek(): once it is set, they
 * refuse until open() succeeds.
 */
#include "course/book_reader.h"

#include <cstdio>
#include <limits>
#include <memory>

namespace {

constexpr char ctrlZ = 0x1A;
constexpr std::size_t maxBookSize = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

BookReader::BookReader(std::string storedBytes) : bytes_(std::move(storedBytes)), failed_(false) {
  locateEnd();
}

void BookReader::locateEnd() {
  std::size_t z = bytes_.find(ctrlZ);
  end_ = z == std::string::npos ? bytes_.size() : z;
}

bool BookReader::open(const std::string& hostPath) {
  bytes_.clear();
  pos_ = end_ = 0;
  // The reader counts as failed until the file is in whole, so each early return leaves an empty
  // book that refuses reads.
  failed_ = true;
  if (hostPath.empty()) return false;
  std::unique_ptr<std::FILE, FileCloser> f(std::fopen(hostPath.c_str(), "rb"));
  if (!f) return false;
  char chunk[16384];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, f.get())) > 0) {
    if (bytes_.size() + got > maxBookSize) {
      bytes_.clear();
      return false;
    }
    bytes_.append(chunk, got);
  }
  // fread returns 0 both at the end of the file and on an error; without this test a partly read
  // book would pass for a whole one.
  if (std::ferror(f.get())) {
    bytes_.clear();
    return false;
  }
  failed_ = false;
  locateEnd();
  return true;
}

void BookReader::skipCarriageReturns() {
  while (pos_ < end_ && bytes_[pos_] == '\r') ++pos_;
}

bool BookReader::seek(std::int32_t storedOffset) {
  if (failed_) return false;
  if (storedOffset < 0 || static_cast<std::size_t>(storedOffset) > end_) {
    failed_ = true;
    return false;
  }
  pos_ = static_cast<std::size_t>(storedOffset);
  return true;
}

int BookReader::get() {
  if (failed_) return -1;
  skipCarriageReturns();
  if (pos_ >= end_) {
    failed_ = true;
    return -1;
  }
  // Through unsigned char, byte 0xFF comes back as 255 and not as the -1 that marks the end.
  return static_cast<unsigned char>(bytes_[pos_++]);
}

bool BookReader::readLine(char* buf, std::size_t size) {
  if (size == 0) return false;
  buf[0] = '\0';
  if (failed_) return false;
  skipCarriageReturns();
  if (pos_ >= end_) {
    failed_ = true;
    return false;
  }
  std::size_t n = 0;
  while (n + 1 < size && pos_ < end_) {
    char c = bytes_[pos_];
    if (c == '\r') {
      ++pos_;
      continue;
    }
    if (c == '\n') {
      ++pos_;
      break;
    }
    buf[n++] = c;
    ++pos_;
  }
  buf[n] = '\0';
  return true;
}

bool BookReader::readLine(std::string& line) {
  line.clear();
  if (failed_) return false;
  skipCarriageReturns();
  if (pos_ >= end_) {
    failed_ = true;
    return false;
  }
  while (pos_ < end_) {
    char c = bytes_[pos_++];
    if (c == '\n') break;
    if (c != '\r') line.push_back(c);
  }
  return true;
}

bool BookReader::readLessonText(std::string& text) {
  text.clear();
  for (;;) {
    int c = get();
    if (c < 0) return false;
    if (c != '\'') {
      text.push_back(static_cast<char>(c));
      continue;
    }
    int d = get();
    if (d < 0) {
      text.push_back('\'');
      return false;
    }
    if (d != 'E') {
      text.push_back('\'');
      text.push_back(static_cast<char>(d));
      continue;
    }
    // The three bytes are taken as one unit: in "'E'En" the second quote is consumed here, so the
    // text runs on past that "En".
    int e = get();
    if (e == 'n') return true;
    text.push_back('\'');
    text.push_back('E');
    if (e < 0) return false;
    text.push_back(static_cast<char>(e));
  }
}
