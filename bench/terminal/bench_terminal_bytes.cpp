// bench_terminal_bytes [drive]: the bytes that the real terminal console writes to a pseudo
// terminal (counted on its master side) for typing in an editor window and for the clock, and
// for the first full screen. The drive is not used.
#include <cstdio>

#include "support/pty_console.h"

int main() {
  const ptyconsole::Scenario s = ptyconsole::typingScenario();
  const auto bytes = ptyconsole::run(s.changes);
  if (bytes.size() != s.names.size()) {
    std::fprintf(stderr, "the console did not run on the pseudo terminal\n");
    return 1;
  }
  auto of = [&](const char* name) -> long {
    for (std::size_t i = 0; i < s.names.size(); ++i)
      if (s.names[i] == name) return static_cast<long>(bytes[i].size());
    return -1;
  };
  std::printf("terminal.typed_at_line_start_bytes %ld bytes  a character typed at the start of a "
              "70-column line\n",
              of("typed at the start of a 70-column line"));
  std::printf("terminal.typed_at_line_end_bytes %ld bytes  a character typed at the end of a short line\n",
              of("typed at the end of a short line"));
  std::printf("terminal.clock_tick_bytes %ld bytes  a clock tick on the desktop\n", of("clock tick"));
  std::printf("terminal.full_screen_bytes %ld bytes  taking the terminal and the whole screen\n",
              of("full screen"));
  std::printf("terminal.deleted_at_line_start_bytes %ld bytes  (no goal)\n",
              of("deleted at the start of a 70-column line"));
  std::printf("terminal.first_tick_after_typing_bytes %ld bytes  (no goal: the cursor and colours "
              "move from the editor)\n",
              of("first clock tick after typing"));
  return 0;
}
