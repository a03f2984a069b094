// Runs a program in a real terminal for end-to-end tests: a detached tmux session of its own
// (its own server, socket and temporary folder, never the user's tmux), 80 x 25 by default,
// TERM=xterm-256color and a UTF-8 locale. Keys go in through send-keys, the screen comes back
// through capture-pane. The destructor kills the server and removes the folder.
//
//   e2e::TmuxSession t({"/path/to/program", "arg"});
//   ASSERT_TRUE(t.waitFor("文件"));
//   t.sendKeys({"F10"}); t.sendText("main()"); t.sendKeys({"Escape", "M-x"});
//   std::string screen = t.capture();
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace e2e {

class TmuxSession {
 public:
  // Starts argv (run directly, no shell) with extra environment entries "NAME=value", in the
  // folder cwd (empty: the test's current folder).
  explicit TmuxSession(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
                       int cols = 80, int rows = 25, const std::string& cwd = {});
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  bool started() const { return started_; }
  // Typed text, sent literally (UTF-8).
  void sendText(const std::string& text);
  // Pastes text as a terminal does (bracketed when the program asked for it).
  void paste(const std::string& text);
  // Named keys as tmux knows them: "F10", "Escape", "Enter", "M-x", "C-q", "S-F6", "Up" ...
  void sendKeys(const std::vector<std::string>& keys);
  // The screen as text, one line per row (UTF-8; a double-width character appears once).
  std::string capture();
  // The scrolled-off history and then the screen. What a program prints at once, before the
  // session has its final size, may have gone into the history.
  std::string captureWithHistory();
  // The screen with its colours: each row as tmux shows it with SGR escape sequences (-e).
  std::string captureEscaped();
  // Row y of the screen.
  std::string line(int y);
  // Waits until text appears on the screen; false when timeoutMs ran out.
  bool waitFor(const std::string& text, int timeoutMs = 5000);
  // Waits until text is gone from the screen; false when timeoutMs ran out.
  bool waitForGone(const std::string& text, int timeoutMs = 5000);
  // Waits until done() holds, asking it again every 40 ms: for what the screen shows in a way
  // a plain text cannot say, or for what the file system shows (a file written, a log line).
  bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000);
  // Closes the terminal under the program, as when its window is closed: the server goes, the
  // program loses its terminal and gets SIGHUP. Nothing can be read from the screen afterwards.
  void closeTerminal();
  // Waits for the program to end; its exit status in *status.
  bool waitExit(int timeoutMs, int* status = nullptr);
  bool exited(int* status = nullptr);
  void resize(int cols, int rows);
  // A tmux format of the pane, e.g. "#{alternate_on}" or "#{mouse_any_flag}".
  std::string format(const std::string& fmt);
  // The last capture, for failure messages.
  const std::string& lastScreen() const { return last_; }

 private:
  std::string tmux(std::vector<std::string> args, int* rc = nullptr);

  std::string dir_;
  std::string socket_;
  bool started_ = false;
  std::string last_;
  bool serverGone_ = false;
};

}  // namespace e2e
