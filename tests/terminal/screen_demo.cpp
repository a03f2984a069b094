// A small program for the end-to-end test of the terminal console: a double frame round the
// screen, a Chinese line inside, and Esc to quit.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "terminal/console.h"
#include "terminal/terminal_console.h"
#include "terminal/text_screen.h"

using namespace term;

int main() {
  if (!startTerminalConsole()) return 1;
  TextScreen& s = screen();
  s.fill(Cell{' ', 0x1F, Glyph::Text});
  for (int x = 1; x < kScreenCols - 1; ++x) {
    s.put(x, 0, Cell{0xCD, 0x1F, Glyph::Graphic});
    s.put(x, kScreenRows - 1, Cell{0xCD, 0x1F, Glyph::Graphic});
  }
  for (int y = 1; y < kScreenRows - 1; ++y) {
    s.put(0, y, Cell{0xBA, 0x1F, Glyph::Graphic});
    s.put(kScreenCols - 1, y, Cell{0xBA, 0x1F, Glyph::Graphic});
  }
  s.put(0, 0, Cell{0xC9, 0x1F, Glyph::Graphic});
  s.put(kScreenCols - 1, 0, Cell{0xBB, 0x1F, Glyph::Graphic});
  s.put(0, kScreenRows - 1, Cell{0xC8, 0x1F, Glyph::Graphic});
  s.put(kScreenCols - 1, kScreenRows - 1, Cell{0xBC, 0x1F, Glyph::Graphic});
  // "中文测试 C 语言" in GB2312
  const char* line = "\xd6\xd0\xce\xc4\xb2\xe2\xca\xd4 C \xd3\xef\xd1\xd4";
  for (int i = 0; line[i]; ++i)
    s.put(2 + i, 2, Cell{static_cast<std::uint8_t>(line[i]), 0x1E, Glyph::Text});
  const char* hint = "Esc quits";
  for (int i = 0; hint[i]; ++i) s.put(2 + i, 4, Cell{static_cast<std::uint8_t>(hint[i]), 0x1F, Glyph::Text});

  char pid[32];
  std::snprintf(pid, sizeof pid, "pid %d", static_cast<int>(getpid()));
  for (int i = 0; pid[i]; ++i) s.put(2 + i, 5, Cell{static_cast<std::uint8_t>(pid[i]), 0x1F, Glyph::Text});

  // Echo the last key code, so that a test can see what the decoder made of its input.
  for (;;) {
    InputEvent ev;
    if (!console().poll(ev, 50)) continue;
    if (ev.kind != InputKind::Key) continue;
    if (ev.keyCode == 0x011B || ev.keyCode == 0x2D00) break;
    if (ev.keyCode == 0x3F00) {  // F5: a child program that uses the terminal itself
      console().suspend();
      pid_t child = fork();
      if (child == 0) {
        execl("/bin/sh", "sh", "-c", "echo CHILD-RAN; read x; echo GOT-$x; sleep 0.3", static_cast<char*>(nullptr));
        _exit(127);
      }
      int st;
      if (child > 0) waitpid(child, &st, 0);
      console().resume();
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "key %04X   ", ev.keyCode);
    for (int i = 0; buf[i]; ++i) s.put(2 + i, 6, Cell{static_cast<std::uint8_t>(buf[i]), 0x1F, Glyph::Text});
  }
  setConsole(nullptr);
  return 0;
}
