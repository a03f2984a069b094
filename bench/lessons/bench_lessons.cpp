// Lesson figures, measured on the headless screen with the sound off:
//   lessons.enter_to_next_hint_ms  Enter on a right typed line until the next line's hint is on
//                                  screen and its wait has begun (median)
//   lessons.f8_step_ms             F8 at a step until the next step is marked and awaited
//                                  (median)
//   lessons.book_1mb_longest_ms    a generated 1 MB book played through all its sections: the
//                                  longest time between two key reads (no stall)
//   lessons.book_1mb_total_ms      the same book, the whole play (for reference)
// The argument (the staged drive folder) is not needed: the books are made in a throwaway folder.
// Output: "<name> <value> ms  <notes>", one line per figure (bench/run holds the goals).
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "course/course_index.h"
#include "course/lesson_window_helpers.h"
#include "rtl/rtl_console.h"
#include "terminal/console.h"
#include "tutor_app.h"
#include "tutor_state.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Answers every read with the next key its policy gives, and times the gaps: from the moment
// a key was handed out until the program asks for the next one.
class BenchConsole : public term::HeadlessConsole {
 public:
  std::function<std::uint16_t()> nextKey;
  std::vector<std::pair<std::uint16_t, double>> gaps;  // key handed out, ms until the next read
  bool poll(term::InputEvent& ev, int timeoutMs) override {
    // A zero timeout only asks whether a key is waiting; the program asks for the next key
    // when it waits.
    if (timeoutMs == 0) return HeadlessConsole::poll(ev, 0);
    const auto now = Clock::now();
    if (handedOut_) gaps.push_back({lastKey_, ms(now - handedAt_)});
    handedOut_ = false;
    if (pending() == 0) {
      const std::uint16_t k = nextKey();
      if (k == 0) return false;
      pushKey(k);
      lastKey_ = k;
      handedOut_ = true;
    }
    handedAt_ = Clock::now();
    return HeadlessConsole::poll(ev, 0);
  }

 private:
  bool handedOut_ = false;
  std::uint16_t lastKey_ = 0;
  Clock::time_point handedAt_;
};

std::string le16(int v) { return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)}; }
std::string field(const std::string& s, std::size_t n) {
  std::string f = s.substr(0, n);
  f.resize(n, '\0');
  return f;
}

// The lesson editor's closing question ("保存新文件吗?") is on the screen.
bool closingQuestionShown() {
  static const std::string question = "\xb1\xa3\xb4\xe6\xd0\xc2\xce\xc4\xbc\xfe";
  for (int y = 0; y < term::kScreenRows; ++y) {
    std::string row;
    for (int x = 0; x < term::kScreenCols; ++x) row += char(term::screen().get(x, y).ch);
    if (row.find(question) != std::string::npos) return true;
  }
  return false;
}

// Every policy answers the closing question with Esc (Cancel): nothing is saved.
std::function<std::uint16_t()> cancellingQuestion(std::function<std::uint16_t()> policy) {
  return [policy]() -> std::uint16_t { return closingQuestionShown() ? 0x011B : policy(); };
}

// Plays book from its first byte with runLesson; the console's policy gives the keys.
BenchConsole* playBook(const std::string& folder, const std::string& book,
                       std::function<std::uint16_t()> policy, double& totalMs) {
  const std::string path = folder + "/book";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << book;
  std::string index = le16(1) + le16(84) + le16(86) + field("00c", 40) + field(path, 40) + le16(0) +
                      le16(1) + field("00t", 80) + std::string(4, '\0') + le16(0) + le16(0) + le16(0);
  std::istringstream in(index);
  courseIndex.load(in);
  auto c = std::make_unique<BenchConsole>();
  BenchConsole* console = c.get();
  console->nextKey = cancellingQuestion(std::move(policy));
  term::setConsole(std::move(c));
  rtl_console_attach_screen();
  soundOn = 0;
  const auto start = Clock::now();
  {
    TTutorApp app;
    theApp = &app;
    app.runLesson(0, 0);
    // Leave no question behind: a kept editor goes with the application.
    theApp = nullptr;
  }
  totalMs = ms(Clock::now() - start);
  return console;
}

double median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

std::string exampleSection(int lines, int steps) {
  std::string s = "[Example]\r\n'Source\r\n";
  for (int i = 0; i < lines; ++i) s += "\tx" + std::to_string(i) + " = x" + std::to_string(i) + " + 1;\r\n";
  s += "'End\r\n'Explain\r\n";
  for (int i = 0; i < lines; ++i) s += "\xb8\xb3\xd6\xb5 " + std::to_string(i) + "\r\n";
  s += "'End\r\n'FlowChart\r\n";
  for (int i = 0; i < steps; ++i) s += "| box " + std::to_string(i) + " |\r\n";
  s += "'End\r\n'DFlowChartStep\r\n";
  for (int i = 0; i < steps; ++i) s += std::to_string(i) + "\r\n";
  s += "'End\r\n'DSourceStep\r\n";
  for (int i = 0; i < steps; ++i) s += std::to_string(i % std::max(lines, 1)) + "\r\n";
  s += "'End\r\n'End\r\n";
  return s;
}

std::string practiceSection() {
  return "[Practice]\r\n'Vtable\r\na,2,0\r\nb,2,0\r\nsum,2,0\r\n'End\r\n'Source\r\na=1;\r\nb=2;\r\n"
         "sum=a+b;\r\n'End\r\n'Explain\r\none\r\ntwo\r\nthree\r\n'End\r\n'Vupdate\r\n1,1;\r\n2,2;\r\n"
         "3,3;\r\n'End\r\n'End\r\n";
}

}  // namespace

int main(int, char**) {
  char templ[] = "/tmp/bench_lessons_XXXXXX";
  const char* dir = mkdtemp(templ);
  if (!dir) return 1;
  const std::string folder = dir;
  // Whatever a dialog might write lands in the throwaway folder.
  if (chdir(dir) != 0) return 1;

  // Typed lines and steps: one example of 40 lines and 40 steps, each line typed right.
  {
    const std::string book = ".Topic t\r\n" + exampleSection(40, 40);
    std::vector<std::uint16_t> keys;
    for (int i = 0; i < 40; ++i) {
      const std::string line = "x" + std::to_string(i) + "=x" + std::to_string(i) + "+1;";
      for (char ch : line) keys.push_back(std::uint16_t(std::uint8_t(ch)));
      keys.push_back(0x1C0D);
    }
    for (int i = 0; i < 40; ++i) keys.push_back(0x4200);
    keys.push_back(0x6700);
    std::size_t at = 0;
    double total = 0;
    BenchConsole* c = playBook(folder, book, [&]() -> std::uint16_t {
      return at < keys.size() ? keys[at++] : std::uint16_t(0x011B);
    }, total);
    std::vector<double> enter, f8;
    for (auto& [key, gap] : c->gaps) {
      if (key == 0x1C0D) enter.push_back(gap);
      if (key == 0x4200) f8.push_back(gap);
    }
    // The last F8 leads to the closing texts, not to a step: leave it out.
    if (!f8.empty()) f8.pop_back();
    std::printf("lessons.enter_to_next_hint_ms %.3f ms  median\n", median(enter));
    std::printf("lessons.f8_step_ms %.3f ms  median\n", median(f8));
  }

  // A 1 MB book: topics of lesson texts, examples, practices and questions, played through with
  // keys that every wait takes in turn (four Enters replace a line; F8 steps; Ctrl+F10 closes a
  // section; Enter pages a lesson text on).
  {
    std::string book;
    for (int topic = 0; book.size() < 1000000; ++topic) {
      book += ".Topic topic " + std::to_string(topic) + "\r\n[Lesson]\r\n";
      for (int l = 0; l < 10; ++l) book += "'C14\xd5\xe2\xca\xc7\xbf\xce\xce\xc4 lesson text line\r\n";
      book += "'End\r\n" + exampleSection(5, 5) + practiceSection() + "[Question]\r\nwhy?\r\n";
    }
    const std::uint16_t cycle[] = {0x1C0D, 0x1C0D, 0x1C0D, 0x1C0D, 0x4200, 0x6700};
    std::size_t turn = 0;
    double total = 0;
    BenchConsole* c = playBook(folder, book, [&]() { return cycle[turn++ % 6]; }, total);
    double longest = 0;
    for (auto& g : c->gaps) longest = std::max(longest, g.second);
    std::printf("lessons.book_1mb_longest_ms %.3f ms  the longest wait for a key's answer\n", longest);
    std::printf("lessons.book_1mb_total_ms %.1f ms (%zu keys, %zu bytes)\n", total, c->gaps.size(),
                book.size());
  }
  term::setConsole(std::make_unique<term::HeadlessConsole>());
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return 0;
}
