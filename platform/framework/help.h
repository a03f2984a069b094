// Help files and the window that shows them.
//
// A help file is plain text (the system's GB2312 bytes, LF or CR LF line ends) made of topics.
// A line ".topic <number> <title>" starts the topic of that help context; the lines after it,
// up to the next ".topic" line or the end of the file, are its text as they stand. Lines before
// the first ".topic" line are a comment. A text line that itself begins with ".topic" is written
// with a second dot in front ("..topic"), which is taken off.
//
//   .topic 0 The C library
//   printf    formatted output
//   .topic 1 printf
//   int printf(const char *format, ...);
#pragma once
#include <string>
#include <vector>

#include "scroll.h"
#include "window.h"

struct THelpTopic {
  ushort context = 0;
  std::string title;
  std::vector<std::string> lines;
};

class THelpFile {
 public:
  // Reads the whole file (a host path). ok() tells whether it could be read.
  explicit THelpFile(const char* hostPath);
  Boolean ok() const { return ok_; }
  // The topic of a help context; a topic that says so when the file has none for it.
  const THelpTopic& getTopic(ushort context) const;
  const std::vector<THelpTopic>& topics() const { return topics_; }

  // The text of a help file, split into topics (used by the constructor; tests give it text).
  static std::vector<THelpTopic> parse(const std::string& text);

 private:
  std::vector<THelpTopic> topics_;
  THelpTopic missing_;
  Boolean ok_ = False;
};

// The text of one topic in a scroller: arrows, PgUp/PgDn, Home/End through the scroll bars.
class THelpViewer : public TScroller {
 public:
  THelpViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, const THelpTopic& topic);
  void draw() override;
  TPalette& getPalette() const override;
  // Up, Down, PgUp, PgDn, Home and End move through the text.
  void handleEvent(TEvent& event) override;

  const THelpTopic& topic;
};

// A window titled after the topic, with the viewer inside its frame and a vertical scroll bar.
// It is meant to be run modally (execView): Esc, or closing it, ends the run. The help file
// must outlive the window.
class THelpWindow : public TWindow {
 public:
  THelpWindow(const THelpFile& file, ushort context);
  void handleEvent(TEvent& event) override;

  THelpViewer* viewer = nullptr;
};
