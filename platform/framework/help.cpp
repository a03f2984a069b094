/*
 * Reads a help text into topics and shows one of them in a scrolling window. The THelpFile
 * constructor loads the whole file and parse() cuts it at the topic lines; getTopic() then finds a
 * topic by its context number or falls back to a built-in one. THelpWindow looks its topic up for
 * the title and again for the viewer, which draws the lines from the scroller's offset.
 */
#include "help.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

const char kTopicMark[] = ".topic";

bool startsWithTopicMark(const std::string& line) {
  // sizeof counts the closing NUL, so the mark is 6 characters long. A space, a tab or the end of
  // the line must follow, which makes ".topics" plain text.
  return line.compare(0, sizeof kTopicMark - 1, kTopicMark) == 0 &&
         (line.size() == sizeof kTopicMark - 1 || line[sizeof kTopicMark - 1] == ' ' ||
          line[sizeof kTopicMark - 1] == '\t');
}

}  // namespace

std::vector<THelpTopic> THelpFile::parse(const std::string& text) {
  std::vector<THelpTopic> topics;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (startsWithTopicMark(line)) {
      THelpTopic t;
      std::istringstream head(line.substr(sizeof kTopicMark - 1));
      long number = 0;
      // A missing, negative or too large number is replaced by the count of topics so far, so the
      // third topic would get context 2.
      if (!(head >> number) || number < 0 || number > 0xFFFF) number = long(topics.size());
      t.context = ushort(number);
      std::getline(head >> std::ws, t.title);
      topics.push_back(std::move(t));
      continue;
    }
    if (topics.empty()) continue;  // a comment before the first topic
    // The length of 7 covers the extra dot here: a line "..topic" is kept as the text ".topic" and
    // starts no topic.
    if (line.compare(0, sizeof kTopicMark, std::string(".") + kTopicMark) == 0) line.erase(0, 1);
    topics.back().lines.push_back(line);
  }
  return topics;
}

THelpFile::THelpFile(const char* hostPath) {
  // Filled before the first return, since getTopic needs it when the file cannot be read.
  missing_.title = "Help";
  missing_.lines = {"", "  No help available in this context."};
  if (!hostPath) return;
  std::ifstream f(hostPath, std::ios::binary);
  if (!f) return;
  std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (f.bad()) return;
  topics_ = parse(text);
  ok_ = True;
}

const THelpTopic& THelpFile::getTopic(ushort context) const {
  // If two topics have the same context, the first one wins.
  auto it = std::find_if(topics_.begin(), topics_.end(), [&](const THelpTopic& t) { return t.context == context; });
  return it == topics_.end() ? missing_ : *it;
}

THelpViewer::THelpViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                         const THelpTopic& aTopic)
    : TScroller(bounds, aHScrollBar, aVScrollBar), topic(aTopic) {
  growMode = gfGrowHiX | gfGrowHiY;
  std::size_t widest = 0;
  for (const std::string& l : topic.lines) widest = std::max(widest, l.size());
  setLimit(int(std::min<std::size_t>(widest, 255)), int(topic.lines.size()));
}

TPalette& THelpViewer::getPalette() const {
  // normal text, selected text of the window
  static TPalette p("\x06\x07", 2);
  return p;
}

void THelpViewer::draw() {
  const ushort color = getColor(1) & 0xFF;
  for (short y = 0; y < size.y; ++y) {
    TDrawBuffer b;
    b.moveChar(0, ' ', color, size.x);
    const std::size_t line = std::size_t(delta.y + y);
    if (line < topic.lines.size()) {
      const std::string& text = topic.lines[line];
      // A line that ends left of the offset stays blank, so the pointer does not run past its
      // text.
      if (std::size_t(delta.x) < text.size()) b.moveStr(0, text.c_str() + delta.x, color, size.x);
    }
    writeLine(0, y, size.x, 1, b);
  }
}

void THelpViewer::handleEvent(TEvent& event) {
  TScroller::handleEvent(event);
  if (event.what != evKeyDown) return;
  // The largest offset that still fills the view: 30 lines in 16 rows give 14. A page is one row
  // less than the height, to keep one line in sight, so PgDn from 10 gives 25, which is clamped to
  // 14.
  const int last = std::max(0, int(limit.y) - int(size.y));
  int y = delta.y;
  switch (event.keyDown.keyCode) {
    case kbUp: --y; break;
    case kbDown: ++y; break;
    case kbPgUp: y -= size.y - 1; break;
    case kbPgDn: y += size.y - 1; break;
    case kbHome: y = 0; break;
    case kbEnd: y = last; break;
    default: return;
  }
  scrollTo(delta.x, std::clamp(y, 0, last));
  clearEvent(event);
}

THelpWindow::THelpWindow(const THelpFile& file, ushort context)
    : TWindowInit(&TWindow::initFrame), TWindow(TRect(0, 0, 50, 18), file.getTopic(context).title.c_str(), wnNoNumber) {
  options |= ofCentered;
  TRect inner = getExtent();
  inner.grow(-1, -1);
  TScrollBar* v = standardScrollBar(sbVertical | sbHandleKeyboard);
  viewer = new THelpViewer(inner, nullptr, v, file.getTopic(context));
  insert(viewer);
}

void THelpWindow::handleEvent(TEvent& event) {
  // Esc becomes cmClose before the base class sees it, so it takes the same path as any other
  // close command.
  if (event.what == evKeyDown && event.keyDown.keyCode == kbEsc) {
    event.what = evCommand;
    event.message.command = cmClose;
    event.message.infoPtr = nullptr;
  }
  TWindow::handleEvent(event);
  if (event.what == evCommand && event.message.command == cmCancel && (state & sfModal)) {
    endModal(cmCancel);
    clearEvent(event);
  }
}
