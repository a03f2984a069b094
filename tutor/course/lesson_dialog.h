// The lesson selection dialog: every chapter title in one list, the topics of the focused chapter
// in another; OK stores the focused chapter and topic in the course index.
#pragma once
#include "framework/tv.h"
#include "framework/listviewer.h"

class TLessonDialog : public TDialog {
 public:
  // chapter and topic: -1 keeps the course index's value.
  TLessonDialog(const TRect& bounds, const char* aTitle, short chapter, short topic);
  ~TLessonDialog() override;
  void handleEvent(TEvent& event) override;

  short loadLists();
  void freeLists();
  // Gives the topic list the focused chapter's topics when the chapter focus has moved.
  void followChapterFocus();

  static constexpr int maxChapters = 30;

  TListBoxRec chapterData{};
  TListBoxRec topicData[maxChapters]{};
  TListBox* chapterList = nullptr;
  TListBox* topicList = nullptr;
  short chapterCount = 0;
  short shownChapter = 0;
};

// "教程选择 "
extern const char* const lessonDialogTitle;
// "课程索引文件无法读取或已损坏, 没有可选的课程!": OK in the dialog of an empty index.
extern const char* const lessonIndexDamaged;
// "课程正在进行中, 请先结束这一课!": a chapter chosen while a lesson plays.
extern const char* const lessonAlreadyRunning;
