// Runs the program's real terminal console in a child process on a pseudo terminal of 80 x 25
// and collects what reaches the terminal, read from the master side, flush by flush.
//
//   auto bytes = ptyconsole::run({[] { /* fill term::screen() */ }, [] { /* change it */ }});
//   // bytes[0]: taking the terminal and the first full screen; bytes[1]: the change.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace ptyconsole {

// In the child: the console starts (TERM=termName), then each change runs on the text screen
// and is followed by a flush. One byte string per change; empty when the child failed.
std::vector<std::string> run(const std::vector<std::function<void()>>& changes,
                             const char* termName = "xterm-256color");

// Typing in an editor window and the clock ticking, as the steps of run(): names[i] says what
// changes[i] does.
struct Scenario {
  std::vector<std::string> names;
  std::vector<std::function<void()>> changes;
};
Scenario typingScenario();

}  // namespace ptyconsole
