// The clock and the free-memory figure: their texts, where they show, and that they redraw only
// when the text changed.
#include <gtest/gtest.h>

#include <alloc.h>

#include <ctime>
#include <set>
#include <string>

#include "clock_views.h"
#include "rtl/rtl_farheap.h"
#include "shell_fixture.h"

namespace {

std::time_t localTime(int h, int m, int s) {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 5;
  t.tm_mday = 15;
  t.tm_hour = h;
  t.tm_min = m;
  t.tm_sec = s;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

class CountingTimeView : public TTimeView {
 public:
  using TTimeView::TTimeView;
  void draw() override {
    ++draws;
    TTimeView::draw();
  }
  int draws = 0;
};

// A free-memory view over a total that the test sets.
class FixedTotalView : public TFreeMemoryView {
 public:
  using TFreeMemoryView::TFreeMemoryView;
  long heapSize() override {
    writeTotal(total);
    return total;
  }
  void draw() override {
    ++draws;
    TFreeMemoryView::draw();
  }
  long total = 0;
  int draws = 0;
};

class ClockViewsTest : public ShellTest {};

// Makes the far heap answer as damaged or empty for one scope.
struct PretendHeap {
  explicit PretendHeap(int answer) { rtl_farheap_pretend(answer); }
  ~PretendHeap() { rtl_farheap_pretend(0); }
};

TEST_F(ClockViewsTest, ClockShowsTheTimeWithLeadingZerosAndRedrawsOncePerSecond) {
  RecordingApp& a = build();
  auto* clock = new CountingTimeView(TRect(71, 0, 80, 1));
  a.insert(clock);
  clock->draws = 0;
  const std::time_t t = localTime(9, 5, 7);
  clock->showTime(t);
  clock->showTime(t);
  EXPECT_STREQ(clock->currentTime, "09:05:07");
  EXPECT_EQ(clock->draws, 1);
  EXPECT_EQ(screenRow(0).substr(71, 9), "09:05:07 ");
  EXPECT_EQ(screenAttr(79, 0), 0x70);
  clock->showTime(t + 1);
  EXPECT_EQ(clock->draws, 2);
  EXPECT_EQ(screenRow(0).substr(71, 8), "09:05:08");
}

// The total takes eight characters right-aligned, more when it has more digits; the view's ten
// columns show what fits.
TEST_F(ClockViewsTest, FreeMemoryShowsTheTotalInItsTenColumns) {
  struct Case {
    long total;
    const char* text;
    const char* row;
  };
  const Case cases[] = {
      {123456, "  123456", "  123456  "},
      {12345678, "12345678", "12345678  "},
      {123456789, "123456789", "123456789 "},
      {2147483647, "2147483647", "2147483647"},
  };
  RecordingApp& a = build();
  auto* view = new FixedTotalView(TRect(70, 24, 80, 25));
  a.insert(view);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.total);
    view->total = k.total;
    view->update();
    EXPECT_STREQ(view->sizeText, k.text);
    EXPECT_EQ(screenRow(24).substr(70, 10), k.row);
  }
}

TEST_F(ClockViewsTest, AnUnchangedTotalNeverRedraws) {
  RecordingApp& a = build();
  auto* view = new FixedTotalView(TRect(70, 24, 80, 25));
  a.insert(view);
  view->draws = 0;
  view->total = 500000;
  view->update();
  view->update();
  view->update();
  EXPECT_EQ(view->draws, 1);
  view->total = 499968;
  view->update();
  EXPECT_EQ(view->draws, 2);
}

// The application's own view: the twelve-character heap states are cut at its ten columns.
TEST_F(ClockViewsTest, HeapStatesAreCutToTenColumns) {
  RecordingApp& a = build();
  ASSERT_NE(a.freeMemoryView, nullptr);
  struct Case {
    int answer;
    long result;
    const char* row;
  };
  for (const Case& k : {Case{_HEAPCORRUPT, -2, "Heap corru"}, Case{_HEAPEMPTY, -1, "     No he"}}) {
    SCOPED_TRACE(k.row);
    PretendHeap pretend(k.answer);
    a.freeMemoryView->update();
    EXPECT_EQ(a.freeMemoryView->latestSize, k.result);
    EXPECT_EQ(screenRow(24).substr(70, 10), k.row);
  }
}

}  // namespace

namespace {

// Records the clock's text at every poll; Alt+X comes after the given real time.
class IdleConsole : public term::HeadlessConsole {
 public:
  bool poll(term::InputEvent& ev, int timeoutMs) override {
    shown.insert(screenRow(0).substr(71, 8));
    return HeadlessConsole::poll(ev, timeoutMs);
  }
  std::set<std::string> shown;
};

}  // namespace

// Idle on the desktop, the event loop sleeps from one clock second to the next: a few wake-ups
// over a few seconds, and the clock shows every second.
TEST_F(ClockViewsTest, IdleTheConsoleWakesOnceASecondAndTheClockTicksEachSecond) {
  auto c = std::make_unique<IdleConsole>();
  IdleConsole* idle = c.get();
  term::setConsole(std::move(c));
  term::InputEvent quit;
  quit.kind = term::InputKind::Key;
  quit.keyCode = 0x2D00;  // Alt+X
  idle->pushAfter(3300, quit);
  run();
  // Three seconds and a third: three or four ticks, the quit key, and a wake that came a little
  // early for its second now and then; a loop that polled every 50 ms would wake some 66 times.
  EXPECT_LE(idle->wakeUps(), 7) << idle->polls() << " polls";
  EXPECT_GE(idle->wakeUps(), 3);
  // "        " before the first update, then one text per second.
  EXPECT_GE(idle->shown.size(), 4u) << idle->wakeUps() << " wake-ups";
}
