// Plays random books through the lesson player and its section runners on the headless screen,
// with a random script of keys: the book is the chapter's book of a one-topic course index,
// runLesson plays it from its first byte, and every wait gets its keys from the script, then Esc
// until the lesson is over. A lesson that does not end within a generous number of turns is a
// hang and aborts.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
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

// Keys that play a lesson: typing, the lesson keys, window commands. Nothing that starts
// another program (help, compile, run, the menus) is among them.
const std::uint16_t kKeys[] = {
    0x1C0D /* Enter */, 0x011B /* Esc */,  0x4200 /* F8 */,   0x6700 /* Ctrl+F10 */,
    0x6A00 /* Alt+F3 */, 0x4000 /* F6 */,  0x3F00 /* F5 */,   0x0F09 /* Tab */,
    0x4800 /* Up */,     0x5000 /* Down */, 0x4B00 /* Left */, 0x4D00 /* Right */,
    0x0E08 /* Back */,   0x4900 /* PgUp */, 0x5100 /* PgDn */, 0x7800 /* Alt+1 */,
    0x7900 /* Alt+2 */,  0x7A00 /* Alt+3 */, 0x3C00 /* F2 */,  0x5300 /* Del */,
    0x1E61 /* a */,      0x3920 /* blank */, 0x273B /* ; */,  0x1769 /* i */,
};

class FuzzConsole : public term::HeadlessConsole {
 public:
  std::vector<std::uint16_t> script;
  bool poll(term::InputEvent& ev, int timeoutMs) override {
    if (timeoutMs == 0) return HeadlessConsole::poll(ev, 0);  // only whether a key is waiting
    if (pending() == 0) {
      if (next_ < script.size()) {
        pushKey(script[next_++]);
      } else {
        if (++dry_ > 100000) std::abort();  // the lesson no longer ends on Esc: a hang
        pushKey(0x011B);
      }
    }
    return HeadlessConsole::poll(ev, 0);
  }

 private:
  std::size_t next_ = 0;
  long dry_ = 0;
};

std::string removedAtExit;

std::string workFolder() {
  static std::string dir = [] {
    char templ[] = "/tmp/fuzz_lessons_XXXXXX";
    const char* d = mkdtemp(templ);
    if (!d) std::abort();
    // Save-as and open dialogs work in the current directory: keep them in the throwaway folder.
    if (chdir(d) != 0) std::abort();
    removedAtExit = d;
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(removedAtExit, ec);
    });
    return std::string(d);
  }();
  return dir;
}

std::string le16(int v) { return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)}; }
std::string field(const std::string& s, std::size_t n) {
  std::string f = s.substr(0, n);
  f.resize(n, '\0');
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string dir = workFolder();
  // The first byte gives the number of scripted keys (up to 255 bytes of keys follow).
  std::size_t keyCount = size ? data[0] : 0;
  if (keyCount > size - (size ? 1 : 0)) keyCount = size ? size - 1 : 0;
  auto console = std::make_unique<FuzzConsole>();
  for (std::size_t i = 0; i < keyCount; ++i)
    console->script.push_back(kKeys[data[1 + i] % (sizeof kKeys / sizeof kKeys[0])]);
  const std::size_t bookAt = size ? 1 + keyCount : 0;
  const std::string book(reinterpret_cast<const char*>(data) + bookAt, size - bookAt);

  const std::string bookPath = dir + "/book";
  std::ofstream(bookPath, std::ios::binary | std::ios::trunc) << book;
  std::string index = le16(1) + le16(84) + le16(86) + field("00c", 40) + field(bookPath, 40) + le16(0) +
                      le16(1) + field("00t", 80) + std::string(4, '\0') + le16(0) + le16(0) + le16(0);
  std::istringstream in(index);
  if (courseIndex.load(in) != 1) std::abort();

  term::setConsole(std::move(console));
  rtl_console_attach_screen();
  soundOn = 0;
  graphicsMode = 0;
  {
    TTutorApp app;
    theApp = &app;
    app.runLesson(0, 0);
    theApp = nullptr;
  }
  lessonWindows = LessonWindows();
  term::setConsole(std::make_unique<term::HeadlessConsole>());
  return 0;
}
