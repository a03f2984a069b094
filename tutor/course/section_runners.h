// The runners that play the sections of a course book: [Lesson] (the text, page by page),
// [Example], [Practice], [Program] and [Explore] (the learner types a program while the lesson
// windows show its source, flowchart or variables), and [Question] (nothing is played).
//
// Each run takes the topic title and the book, which stands on the line after the section's
// header, reads the section and answers a key code: 283 (Esc) when the learner stopped the lesson,
// otherwise 7181 (Enter) or 0, both of which let the lesson go on.
#pragma once
#include "course/book_reader.h"
#include "framework/tvtypes.h"

// Results between the lesson parts.
constexpr short lessonStop = 283;   // the Esc key code
constexpr short lessonGoOn = 7181;  // the Enter key code

class TLessonSection {
 public:
  static bool matches(const char* line);
  short run(const char* title, BookReader& book);
};

class TExampleSection {
 public:
  static bool matches(const char* line);
  short run(const char* title, BookReader& book);
};

class TPracticeSection {
 public:
  static bool matches(const char* line);
  short run(const char* title, BookReader& book);
};

class TProgramSection {
 public:
  static bool matches(const char* line);
  short run(const char* title, BookReader& book);
};

class TExploreSection {
 public:
  static bool matches(const char* line);
  short run(const char* title, BookReader& book);
};

class TQuestionSection {
 public:
  static bool matches(const char* line);
  short run(const char* title, BookReader& book);
};

// The waits of the block runners. Both hand every event they do not use to the application.
// Step wait: F8 answers 7181, Esc 283. Closing wait: Ctrl+F10 or Esc, both 7181 (Esc here ends
// only the section).
short awaitStepKey();
short awaitClosingKey();
