/*
 * Plays a lesson from start to end in one blocking call: runLesson lays out the five windows,
 * looks up the chosen chapter and topic, and steps a player until it answers lessonStop. Each step
 * reads one book line into the shared lessonLine and, when that line is a section header, lets the
 * matching runner read on from the same stream. A flag held for the whole call keeps a second
 * lesson from starting.
 */
#include "course/lesson_player.h"

#include <cstring>

#include "course/course_index.h"
#include "course/lesson_line.h"
#include "course/lesson_windows.h"
#include "course/script_format.h"
#include "dos/dos_path.h"
#include "framework/editor.h"
#include "tutor_app.h"
#include "tutor_state.h"

namespace {

const char* const kHintTitle = "\xcc\xe1\xca\xbe";                               // 提示
const char* const kFlowchartTitle = "\xc1\xf7\xb3\xcc\xcd\xbc";                  // 流程图
const char* const kVariablesTitle = "\xc4\xda\xb4\xe6\xb1\xe4\xc1\xbf\xb1\xed";  // 内存变量表
const char* const kSourceTitle = "\xd4\xb4\xb3\xcc\xd0\xf2";                     // 源程序

bool lessonRunning = false;

// strncpy writes no terminating zero when text has 127 bytes or more, so the last byte is set by
// hand.
void copyTitle(char (&title)[128], const char* text) {
  std::strncpy(title, text, sizeof title - 1);
  title[sizeof title - 1] = '\0';
}

}  // namespace

bool lessonInProgress() { return lessonRunning; }

TLessonPlayer::TLessonPlayer(const char* bookPath, std::int32_t topicPos, const TopicRecord* topic,
                             TEditWindow* editor, TProgramWindow* flowchart, TProgramWindow* source,
                             TVariableWindow* variables, THintWindow* hint)
    : windowSet(editor, flowchart, source, variables, hint) {
  if (bookPath && bookPath[0]) bookStream.open(dos::hostPath(bookPath));
  bookStream.seek(topicPos);
  topicTitle[0] = '\0';
  // The title begins after the first two bytes of the record's text. strnlen makes sure both
  // exist, so a shorter text gives an empty title instead of a pointer past its end.
  if (topic) copyTitle(topicTitle, strnlen(topic->text, 2) == 2 ? topic->text + 2 : "");
}

TLessonPlayer::~TLessonPlayer() { closeLessonWindows(); }

bool TLessonPlayer::isTopicLine(const char* line) { return isScriptTopicLine(line); }

short TLessonPlayer::gotoTopic(short) { return 0; }

short TLessonPlayer::step(short topic) {
  // The read below is not checked on the spot: a failed one ends the lesson here, on the next
  // step.
  if (bookStream.failed()) return lessonStop;
  if (topic != -1) gotoTopic(topic);
  bookStream.readLine(lessonLine);
  if (isTopicLine(lessonLine)) {
    copyTitle(topicTitle, scriptTopicTitle(lessonLine));
    return lessonGoOn;
  }
  short answer = lessonGoOn;
  // The tests must stay chained by else: a runner reads its own lines into lessonLine, so a later
  // test would see its leftovers instead of this header. A line that matches no header is passed
  // over.
  if (TLessonSection::matches(lessonLine))
    answer = lessonSection.run(topicTitle, bookStream);
  else if (TExampleSection::matches(lessonLine))
    answer = exampleSection.run(topicTitle, bookStream);
  else if (TPracticeSection::matches(lessonLine))
    answer = practiceSection.run(topicTitle, bookStream);
  else if (TProgramSection::matches(lessonLine))
    answer = programSection.run(topicTitle, bookStream);
  else if (TExploreSection::matches(lessonLine))
    answer = exploreSection.run(topicTitle, bookStream);
  else if (TQuestionSection::matches(lessonLine))
    answer = questionSection.run(topicTitle, bookStream);
  return answer == lessonStop ? lessonStop : lessonGoOn;
}

void TTutorApp::runLesson(short chapter, short topic) {
  // The lesson's windows and loops belong to one lesson: a chapter command given while a lesson
  // plays starts nothing.
  if (lessonRunning) return;
  // Clears the flag on every way out, including the early return without an editor. The player is
  // declared later and so destroyed first, which closes the windows while the flag is still set.
  struct Running {
    Running() { lessonRunning = true; }
    ~Running() { lessonRunning = false; }
  } running;

  auto* hint = new THintWindow(TRect(0, 16, 78, 22), kHintTitle, wnNoNumber, 1024);
  deskTop->insert(hint);

  TRect right = deskTop->getExtent();
  right.a.x = 44;
  right.b.y = 14;
  auto* flowchart = new TProgramWindow(right, kFlowchartTitle, ++lessonWindowNumber);
  deskTop->insert(flowchart);
  // Shares the flowchart's rectangle, as the source window below shares the editor's, so one of
  // each pair starts hidden.
  auto* variables = new TVariableWindow(right, kVariablesTitle, ++lessonWindowNumber);
  deskTop->insert(variables);
  variables->hide();

  TRect left = deskTop->getExtent();
  left.b.x = 40;
  left.b.y = 14;
  TEditWindow* editor = openEditorWindow(left, nullptr, True);
  if (!editor) {
    // No lesson without its editor: the windows made so far go again.
    variables->close();
    flowchart->close();
    hint->close();
    return;
  }
  auto* source = new TProgramWindow(left, kSourceTitle, ++lessonWindowNumber);
  deskTop->insert(source);
  source->hide();

  courseIndex.setChapter(chapter);
  courseIndex.setTopic(topic);
  const ChapterRecord* chapterRecord = courseIndex.currentChapterRecord();
  const TopicRecord* topicRecord = courseIndex.currentTopicRecord();

  TLessonPlayer player(chapterRecord && topicRecord ? chapterRecord->bookPath : nullptr,
                       topicRecord ? topicRecord->filePos : -1, topicRecord, editor, flowchart, source,
                       variables, hint);
  while (player.step(-1) != lessonStop) {
  }
}
