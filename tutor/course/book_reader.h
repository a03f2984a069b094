// Reading a course book the way DOS read a file opened as text.
//
// A book is stored with CR LF line ends. Read as text, every carriage-return byte is dropped and
// the first Ctrl-Z byte (0x1A) ends the file; a line ends at a line feed, which is not part of the
// line. The course index keeps for each topic a byte offset in the file as stored (CR bytes
// counted), and the player starts there. BookReader therefore holds the stored bytes and counts
// every position in them: seek() and tell() speak stored offsets, while the readers hand out the
// text with its carriage returns dropped. A seek to an offset that the index rebuild took with
// tell() lands on the same line, however many CR bytes stand before it.
//
// Use (the lesson player):
//     BookReader book;
//     book.open(dos::hostPath(chapter->bookPath));   // may fail: then failed() is true
//     book.seek(topic->filePos);                      // out of the text: failed() is true
//     while (!book.failed()) {
//       book.readLine(lessonLine);                    // at most 127 bytes, see readLine
//       ... isScriptTopicLine / sectionOf / classifyScriptLine (script_format.h) ...
//     }
// A [Lesson] runner takes the text up to its end mark with readLessonText().
//
// State, like a stream's: failed() is set by a read that found nothing left, by a seek outside
// the text and by a book that could not be opened; it stays set (no read succeeds afterwards).
// atEnd() alone (the last line had no line feed) is not a failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "course/lesson_line.h"

class BookReader {
 public:
  // No book: failed() is true.
  BookReader() = default;
  // A book held in memory, in its stored form (CR LF, maybe a Ctrl-Z).
  explicit BookReader(std::string storedBytes);

  // Reads the host file whole. False, and failed(), when it cannot be read or is too large for
  // the index's 32-bit offsets.
  bool open(const std::string& hostPath);

  // Moves to a stored byte offset. Offsets from 0 up to the end of the text (the first Ctrl-Z or
  // the end of the file) are valid; any other offset, or a failed reader, leaves failed() set and
  // answers false. A valid seek clears atEnd().
  bool seek(std::int32_t storedOffset);
  // The stored offset of the next byte to read.
  std::int32_t tell() const { return static_cast<std::int32_t>(pos_); }

  bool failed() const { return failed_; }
  bool atEnd() const { return pos_ >= end_; }

  // The next text byte (0-255), carriage returns skipped; -1, and failed(), at the end.
  int get();

  // Reads one line into buf, which holds size bytes (lessonLine: 128): at most size - 1 bytes up
  // to a line feed, which is consumed and not stored. A longer line is split: the first size - 1
  // bytes are this line, the rest is read by the next call (so a line of exactly 127 bytes is
  // followed by an empty line). buf is always zero-terminated. Answers false, with buf empty and
  // failed() set, when nothing was left to read.
  bool readLine(char* buf, std::size_t size = lessonLineSize);

  // Reads one whole line, however long, without splitting it (the index rebuild scans lines this
  // way so that a long line never yields a stray keyword). Same end rule as above.
  bool readLine(std::string& line);

  // The body of a lesson text: every byte up to the end mark "'En" (quote, capital E, small n,
  // matched exactly), the mark itself not kept. A quote always takes the next byte with it, so
  // "''En" does not end the text. Line feeds are kept, carriage returns dropped. Answers true when
  // the mark was found (the reader then stands on the byte after the n); false when the book ended
  // first: text holds what was read and failed() is set, so the lesson cannot loop on it.
  bool readLessonText(std::string& text);

 private:
  void locateEnd();
  void skipCarriageReturns();

  std::string bytes_;
  std::size_t end_ = 0;  // offset of the first Ctrl-Z, or the size
  std::size_t pos_ = 0;
  bool failed_ = true;
};
