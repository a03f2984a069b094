// The lesson player: reads a course book from the chosen topic onwards, one line a step, and
// hands each section to its runner, through the following topics, until the learner stops with
// Esc or the book ends. Its destruction closes the five lesson windows and the book.
#pragma once
#include <cstdint>

#include "course/book_reader.h"
#include "course/lesson_window_helpers.h"
#include "course/section_runners.h"

struct TopicRecord;

class TLessonPlayer {
 public:
  // bookPath: the DOS path of the chapter's book; topicPos: the stored offset after the topic's
  // line. A book that cannot be opened or reached leaves the book failed: the first step ends
  // the lesson. topic may be null (no title).
  TLessonPlayer(const char* bookPath, std::int32_t topicPos, const TopicRecord* topic,
                TEditWindow* editor, TProgramWindow* flowchart, TProgramWindow* source,
                TVariableWindow* variables, THintWindow* hint);
  ~TLessonPlayer();
  TLessonPlayer(const TLessonPlayer&) = delete;
  TLessonPlayer& operator=(const TLessonPlayer&) = delete;

  // Reads and plays one line of the book: 283 when the lesson ends, else 7181. topic -1: go on
  // where the book stands.
  short step(short topic);
  static bool isTopicLine(const char* line);
  // Kept for the topic argument of step; does nothing.
  short gotoTopic(short topic);

  TLessonSection lessonSection;
  TExampleSection exampleSection;
  TPracticeSection practiceSection;
  TQuestionSection questionSection;
  TProgramSection programSection;
  TExploreSection exploreSection;
  TLessonWindows windowSet;
  BookReader bookStream;
  char topicTitle[128];
};

// True while TTutorApp::runLesson plays a lesson: a second lesson does not start meanwhile.
bool lessonInProgress();
