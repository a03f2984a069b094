#include "lesson_dialog.h"

#include "course/course_index.h"
#include "course/lesson_player.h"
#include "editor_dialogs.h"
#include "tutor_app.h"

const char* const lessonDialogTitle = "\xbd\xcc\xb3\xcc\xd1\xa1\xd4\xf1 ";  // 教程选择
// 课程索引文件无法读取或已损坏, 没有可选的课程!
const char* const lessonIndexDamaged =
    "\xbf\xce\xb3\xcc\xcb\xf7\xd2\xfd\xce\xc4\xbc\xfe\xce\xde\xb7\xa8\xb6\xc1\xc8\xa1\xbb\xf2"
    "\xd2\xd1\xcb\xf0\xbb\xb5, \xc3\xbb\xd3\xd0\xbf\xc9\xd1\xa1\xb5\xc4\xbf\xce\xb3\xcc!";
// 课程正在进行中, 请先结束这一课!
const char* const lessonAlreadyRunning = "\xbf\xce\xb3\xcc\xd5\xfd\xd4\xda\xbd\xf8\xd0\xd0\xd6\xd0, \xc7\xeb\xcf\xc8\xbd\xe1\xca\xf8\xd5\xe2\xd2\xbb\xbf\xce!";

namespace {

// A list focus within the list's items: a stored chapter or topic that the index lacks (a
// damaged pair, a topic of a larger chapter, the second-topic default of a one-topic chapter)
// would leave the list focused on nothing while OK starts something the learner cannot see. Such
// a focus goes to the first item, where a chapter begins.
ushort withinList(short index, short count) {
  return ushort(index >= 0 && index < count ? index : 0);
}

}  // namespace


TLessonDialog::TLessonDialog(const TRect& bounds, const char* aTitle, short chapter, short topic)
    : TWindowInit(&TLessonDialog::initFrame), TDialog(bounds, aTitle) {
  loadLists();

  TScrollBar* chapterBar = new TScrollBar(TRect(67, 2, 68, 7));
  chapterList = new TListBox(TRect(3, 2, 67, 7), 2, chapterBar);
  courseIndex.setChapter(chapter);
  courseIndex.setTopic(topic);
  chapterData.selection = withinList(courseIndex.getChapter(), chapterCount);
  chapterList->setData(&chapterData);
  insert(chapterList);
  insert(chapterBar);

  TScrollBar* topicBar = new TScrollBar(TRect(67, 8, 68, 16));
  topicList = new TListBox(TRect(3, 8, 67, 16), 2, topicBar);
  const short current = short(chapterData.selection);
  if (current < chapterCount) {
    topicData[current].selection = withinList(courseIndex.getTopic(), courseIndex.getTopicCount(current));
    topicList->setData(&topicData[current]);
    shownChapter = current;
  }
  insert(topicList);
  insert(topicBar);

  insert(new TButton(TRect(48, 17, 56, 19), "~O~\xc8\xb7\xc8\xcf", cmOK, bfDefault));    // ~O~确认
  insert(new TButton(TRect(57, 17, 68, 19), "~N~\xc8\xa1\xcf\xfb", cmCancel, bfNormal));  // ~N~取消
  // 请按TAB键切换,按O选择,N取消!
  insert(new TStaticText(TRect(10, 17, 40, 19),
                         "\xc7\xeb\xb0\xb4TAB\xbc\xfc\xc7\xd0\xbb\xbb,\xb0\xb4O\xd1\xa1\xd4\xf1,N\xc8\xa1\xcf\xfb!"));
}

TLessonDialog::~TLessonDialog() { freeLists(); }

short TLessonDialog::loadLists() {
  chapterCount = courseIndex.getChapterCount();
  if (chapterCount > maxChapters) chapterCount = maxChapters;
  for (short i = 0; i < chapterCount; ++i) {
    const short topics = courseIndex.getTopicCount(i);
    auto* list = new TStringCollection(topics > 0 ? topics : 1, 5);
    topicData[i].items = list;
    topicData[i].selection = withinList(1, topics);
    for (short j = 0; j < topics; ++j)
      if (const TopicRecord* t = courseIndex.topicAt(i, j)) list->insert(newStr(t->text));
  }
  auto* chapters = new TStringCollection(maxChapters, 5);
  chapterData.items = chapters;
  for (short i = 0; i < chapterCount; ++i)
    if (const ChapterRecord* c = courseIndex.chapterAt(i)) chapters->insert(newStr(c->text));
  chapterData.selection = withinList(courseIndex.getChapter(), chapterCount);
  shownChapter = 1;
  return 0;
}

void TLessonDialog::freeLists() {
  TObject::destroy(chapterData.items);
  chapterData.items = nullptr;
  // Covers the same chapterCount entries that loadLists() filled.
  for (short i = 0; i < chapterCount; ++i) {
    TObject::destroy(topicData[i].items);
    topicData[i].items = nullptr;
  }
}

void TLessonDialog::handleEvent(TEvent& event) {
  if (event.what == evCommand) {
    switch (event.message.command) {
      case cmOK:
      case cmDefault: {
        const short chapter = chapterList->focused;
        courseIndex.setChapter(chapter);
        // The topic list may not have followed a chapter focus that moved just now: then the
        // chapter's own topic entry is the one it is about to show.
        const bool shown = chapter == shownChapter || chapter < 0 || chapter >= chapterCount;
        courseIndex.setTopic(shown ? topicList->focused : short(topicData[chapter].selection));
      }
        [[fallthrough]];
      case cmCancel:
        endModal(event.message.command);
        clearEvent(event);
        break;
      default:
        break;
    }
  } else if (event.what != evBroadcast) {
    followChapterFocus();
  }
  TDialog::handleEvent(event);
  // The event loop sleeps until the next input or clock second, so the topic list follows a
  // chapter focus that this very event moved now, not at the next event.
  if (event.what == evNothing) followChapterFocus();
}

void TLessonDialog::followChapterFocus() {
  const short focusedChapter = chapterList->focused;
  if (focusedChapter != shownChapter && focusedChapter >= 0 && focusedChapter < chapterCount) {
    topicList->setData(&topicData[focusedChapter]);
    shownChapter = focusedChapter;
  }
}

void TTutorApp::chooseLesson(short chapter) {
  // One lesson at a time: its windows and waits belong to it.
  if (lessonInProgress()) {
    messageBox(lessonAlreadyRunning, mfInformation | mfOKButton);
    return;
  }
  auto* dialog = new TLessonDialog(TRect(4, 2, 75, 22), lessonDialogTitle, chapter, -1);
  if (runDialog(dialog, nullptr) == cmCancel) return;
  // An index that did not load offers empty lists; OK then says why.
  if (courseIndex.getChapterCount() == 0) {
    messageBox(lessonIndexDamaged, mfError | mfOKButton);
    return;
  }
  const short chosen = courseIndex.getChapter();
  // A topic focus beyond the chosen chapter's topics (a chapter with fewer topics than the
  // stored one, or the second-topic default of a one-topic chapter) starts the chapter at its
  // first topic; a chapter without topics starts nothing.
  if (!courseIndex.hasTopic(chosen, courseIndex.getTopic())) courseIndex.setTopic(0);
  if (!courseIndex.hasTopic(chosen, courseIndex.getTopic())) return;
  runLesson(chosen, courseIndex.getTopic());
}

// Position 0 asks for chapter 9 and position 2 for chapter 11; if the index lacks it, setChapter()
// keeps the current chapter.
void TTutorApp::chooseAdvancedLesson(short position) { chooseLesson(short(position + 9)); }
