/*
 * Forks a child on a pseudo terminal, lets it apply each change to the text screen and flush, and
 * cuts the bytes read from the master side into one string per change. The child writes a marker
 * after each flush and the parent splits at those markers, so both must use the same constant. The
 * scenario at the end supplies changes that build on each other and must run in order, in one
 * child.
 */
#include "pty_console.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "terminal/console.h"
#include "terminal/terminal_console.h"
#include "terminal/text_screen.h"

namespace ptyconsole {

namespace {

// Written by the child after each flush; the pty keeps the order, so everything before it
// belongs to that flush.
constexpr char kMarker[] = "\x1bP+quib-flush\x1b\\";

// A write may take only part of the bytes, so this goes on from where it stopped and retries after
// a signal. On another error it gives up silently; run() then finds a marker missing.
void writeAll(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    p += w;
    n -= static_cast<std::size_t>(w);
  }
}

// Never returns: this is a forked copy of the test process, and going back into run() would carry
// on with the tests a second time. _exit also skips the exit handlers inherited from the parent.
// Status 2 makes run() return an empty list.
[[noreturn]] void child(const std::vector<std::function<void()>>& changes, const char* termName) {
  setenv("TERM", termName, 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  if (!term::startTerminalConsole()) _exit(2);
  for (const auto& change : changes) {
    change();
    term::console().flush();
    writeAll(STDOUT_FILENO, kMarker, sizeof kMarker - 1);
  }
  // Whatever is sent from here on follows the last marker, so run() leaves it out.
  term::setConsole(nullptr);
  _exit(0);
}

}  // namespace

std::vector<std::string> run(const std::vector<std::function<void()>>& changes, const char* termName) {
  winsize ws{};
  ws.ws_row = 25;
  ws.ws_col = 80;
  int master = -1;
  pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
  if (pid < 0) return {};
  if (pid == 0) child(changes, termName);
  std::string all;
  char buf[65536];
  // Reads to the end before waiting for the child: with nobody reading, a child that fills the
  // terminal's buffer would block in its write and never exit.
  for (;;) {
    ssize_t n = ::read(master, buf, sizeof buf);
    if (n > 0) {
      all.append(buf, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;  // EIO: the child has closed its side
  }
  ::close(master);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  std::vector<std::string> out;
  std::size_t at = 0;
  // If the first flush sent 100 bytes, its marker stands at 100, entry 0 is bytes 0 to 99, and the
  // search goes on at 115, behind the 15-byte marker. A flush that sent nothing gives an empty
  // string, which keeps the indexes in step with changes.
  for (std::size_t i = 0; i < changes.size(); ++i) {
    std::size_t m = all.find(kMarker, at);
    if (m == std::string::npos) return {};
    out.push_back(all.substr(at, m - at));
    at = m + sizeof kMarker - 1;
  }
  return out;
}

namespace {

using term::Cell;
using term::Glyph;

// One cell per byte, so a GB2312 character takes two cells and columns can be counted in bytes.
void text(int x, int y, const char* s, std::uint8_t attr) {
  for (; *s; ++s, ++x) term::screen().put(x, y, Cell{static_cast<std::uint8_t>(*s), attr, Glyph::Text});
}

// Marked as a graphic, a byte such as 0xCD shows as a frame line and is not paired with its
// neighbour as GB2312 text.
void graphic(int x, int y, std::uint8_t ch, std::uint8_t attr) {
  term::screen().put(x, y, Cell{ch, attr, Glyph::Graphic});
}

// Background in the high digit, foreground in the low one: 0x1E is yellow on blue.
constexpr std::uint8_t kBar = 0x70, kFrame = 0x1F, kText = 0x1E;
constexpr int kLongRow = 3, kShortRow = 5;
// Seventy columns of a program line.
const char kLong[] = "    printf(\"%d apples and %d pears make %d pieces of fruit\\n\", a, bb);";
static_assert(sizeof kLong - 1 == 70);

// The Quib desktop with a blue editor window over rows 1-23: menu bar (with the clock) and
// status line in black on grey, Chinese text on both, the window's double frame.
void desktop() {
  auto& s = term::screen();
  s.fill(Cell{0xB1, 0x17, Glyph::Graphic});
  for (int x = 0; x < 80; ++x) {
    s.put(x, 0, Cell{' ', kBar, Glyph::Text});
    s.put(x, 24, Cell{' ', kBar, Glyph::Text});
  }
  text(2, 0, "F\xce\xc4\xbc\xfe  C\xb1\xe0\xbc\xad  V\xb1\xe0\xb3\xcc\xbb\xb7\xbe\xb3", kBar);  // F文件 C编辑 V编程环境
  text(71, 0, "12:34:56", kBar);
  text(1, 24, "F1 \xb0\xef\xd6\xfa  F9 \xb1\xe0\xd2\xeb  F10 \xb2\xcb\xb5\xa5", kBar);  // F1 帮助 F9 编译 F10 菜单
  text(72, 24, "12345678", kBar);
  for (int y = 1; y <= 23; ++y)
    for (int x = 0; x < 80; ++x) s.put(x, y, Cell{' ', kText, Glyph::Text});
  for (int x = 1; x < 79; ++x) {
    graphic(x, 1, 0xCD, kFrame);
    graphic(x, 23, 0xCD, kFrame);
  }
  for (int y = 2; y < 23; ++y) {
    graphic(0, y, 0xBA, kFrame);
    graphic(79, y, 0xB1, 0x31);  // the scroll bar on the right edge
  }
  graphic(0, 1, 0xC9, kFrame);
  graphic(79, 1, 0xBB, kFrame);
  graphic(0, 23, 0xC8, kFrame);
  graphic(79, 23, 0xBC, kFrame);
  // Comes after the top edge, since it writes over columns 34 to 42 of it.
  text(34, 1, " hello.c ", kFrame);
  text(1, 2, "#include <stdio.h>", kText);
  text(1, kLongRow, kLong, kText);
  text(1, 4, "{", kText);
  text(1, kShortRow, "int x;", kText);
  // Right behind "int x;", which fills columns 1 to 6; the next step types here.
  s.setCursor(7, kShortRow);
  s.showCursor(true);
}

// The 70-column line with c inserted at its start (0: the line as it was).
void longLine(char c) {
  // Blanked first because the inserted character pushes the line's end to column 71, and the plain
  // line written back reaches only column 70.
  for (int x = 1; x < 79; ++x) term::screen().put(x, kLongRow, Cell{' ', kText, Glyph::Text});
  if (c) {
    const char one[2] = {c, 0};
    text(1, kLongRow, one, kText);
    text(2, kLongRow, kLong, kText);
  } else {
    text(1, kLongRow, kLong, kText);
  }
}

}  // namespace

Scenario typingScenario() {
  Scenario s;
  auto add = [&s](std::string name, std::function<void()> f) {
    s.names.push_back(std::move(name));
    s.changes.push_back(std::move(f));
  };
  add("full screen", desktop);
  add("typed at the end of a short line", [] {
    text(7, kShortRow, "y", kText);
    term::screen().setCursor(8, kShortRow);
  });
  add("cursor to the start of the 70-column line", [] { term::screen().setCursor(1, kLongRow); });
  add("typed at the start of a 70-column line", [] {
    longLine('x');
    term::screen().setCursor(2, kLongRow);
  });
  add("deleted at the start of a 70-column line", [] {
    longLine(0);
    term::screen().setCursor(1, kLongRow);
  });
  add("cursor hidden", [] { term::screen().showCursor(false); });
  // Kept apart from the next tick: this one has to move to the clock and change colours, while the
  // next starts where this one left off.
  add("first clock tick after typing", [] { text(71, 0, "12:34:57", kBar); });
  add("clock tick", [] { text(71, 0, "12:34:58", kBar); });
  add("clock tick over ten seconds", [] { text(71, 0, "12:35:00", kBar); });
  return s;
}

}  // namespace ptyconsole
