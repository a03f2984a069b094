/*
 * Drives a private tmux server by running the tmux client once per operation. The constructor
 * makes a temporary folder, writes the configuration there and starts a detached session; later
 * methods build argument lists for tmux(), which adds socket and configuration and lets run()
 * execute the client and collect its output. Waiting is polling: waitUntil() repeats a test that
 * asks tmux afresh. The server's files live in the folder, so the server is stopped before the
 * folder is removed.
 */
#include "tmux_session.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace e2e {

namespace {

std::string makeTempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string t = std::string(base && *base ? base : "/tmp") + "/quib-tmux-XXXXXX";
  // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy. An empty
  // result means no folder was made.
  std::vector<char> buf(t.begin(), t.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) return {};
  return buf.data();
}

// Runs a program (no shell) and returns what it wrote on standard output.
std::string run(const std::vector<std::string>& argv, const std::vector<std::string>& env, int* rc) {
  int out[2];
  if (pipe(out) != 0) {
    if (rc) *rc = -1;
    return {};
  }
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    for (const auto& e : env) putenv(const_cast<char*>(e.c_str()));
    // A test started from inside tmux would otherwise hand its own session's TMUX on to the
    // client.
    unsetenv("TMUX");
    std::vector<char*> a;
    for (const auto& s : argv) a.push_back(const_cast<char*>(s.c_str()));
    a.push_back(nullptr);
    execvp(a[0], a.data());
    _exit(127);
  }
  // While the parent holds a write end, read() below would never see the end of the output.
  close(out[1]);
  std::string result;
  char buf[4096];
  ssize_t n;
  // The output is drained before waitpid: a child that fills the pipe would block and never exit.
  while ((n = read(out[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
    if (n > 0) result.append(buf, static_cast<std::size_t>(n));
  close(out[0]);
  int st = 0;
  while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
  }
  if (rc) *rc = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return result;
}

}  // namespace

TmuxSession::TmuxSession(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                         int cols, int rows, const std::string& cwd) {
  dir_ = makeTempDir();
  if (dir_.empty() || argv.empty()) return;
  socket_ = "quib-e2e-" + std::to_string(getpid());
  {
    std::ofstream conf(dir_ + "/tmux.conf");
    // remain-on-exit keeps the pane after the program ends, which exited() relies on; with the
    // status line off, the program gets every row.
    conf << "set -g remain-on-exit on\n"
            "set -g status off\n"
            "set -g default-terminal xterm-256color\n"
            "set -g escape-time 0\n"
            "set -g history-limit 100\n";
  }
  std::vector<std::string> args = {"new-session", "-d", "-s", "quib", "-x", std::to_string(cols),
                                   "-y", std::to_string(rows)};
  if (!cwd.empty()) args.insert(args.end(), {"-c", cwd});
  args.insert(args.end(), {"--", "env", "TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8",
                           "TMPDIR=" + dir_});
  // These follow env's own settings and precede the program: {"A=1"} and {"prog", "x"} end the
  // command as "A=1 prog x".
  for (const auto& e : env) args.push_back(e);
  for (const auto& a : argv) args.push_back(a);
  int rc = -1;
  tmux(args, &rc);
  // Tells that tmux created the session, not that the program in it ran well.
  started_ = rc == 0;
}

TmuxSession::~TmuxSession() {
  if (!dir_.empty()) {
    if (!serverGone_) tmux({"kill-server"});
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(dir_, ec);
  }
}

std::string TmuxSession::tmux(std::vector<std::string> args, int* rc) {
  // Options for tmux itself must stand before the subcommand in args.
  std::vector<std::string> argv = {"tmux", "-u", "-L", socket_, "-f", dir_ + "/tmux.conf"};
  argv.insert(argv.end(), args.begin(), args.end());
  return run(argv, {"TMUX_TMPDIR=" + dir_, "LC_ALL=C.UTF-8", "LANG=C.UTF-8"}, rc);
}

void TmuxSession::sendText(const std::string& text) {
  // tmux takes an argument ending in ";" as the end of its command and drops the ";"; written
  // as "\;" it is kept as a plain ";".
  std::string arg = text;
  if (!arg.empty() && arg.back() == ';') arg.insert(arg.size() - 1, "\\");
  tmux({"send-keys", "-t", "quib", "-l", "--", arg});
}

void TmuxSession::paste(const std::string& text) {
  tmux({"set-buffer", "-b", "quib", "--", text});
  // -p gives bracketed paste if the program enabled it; -d deletes the buffer afterwards.
  tmux({"paste-buffer", "-p", "-d", "-b", "quib", "-t", "quib"});
}

void TmuxSession::sendKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> args = {"send-keys", "-t", "quib"};
  args.insert(args.end(), keys.begin(), keys.end());
  tmux(args);
}

std::string TmuxSession::capture() {
  last_ = tmux({"capture-pane", "-p", "-t", "quib"});
  return last_;
}

std::string TmuxSession::captureWithHistory() {
  last_ = tmux({"capture-pane", "-p", "-S", "-", "-t", "quib"});
  return last_;
}

std::string TmuxSession::captureEscaped() { return tmux({"capture-pane", "-p", "-e", "-t", "quib"}); }

// Rows count from 0 in a fresh capture; a row past the end gives an empty string.
std::string TmuxSession::line(int y) {
  std::istringstream in(capture());
  std::string l;
  for (int i = 0; std::getline(in, l); ++i)
    if (i == y) return l;
  return {};
}

bool TmuxSession::waitUntil(const std::function<bool()>& done, int timeoutMs) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    // Tested before the deadline, so done() runs at least once even with a timeout of 0.
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
  }
}

bool TmuxSession::waitFor(const std::string& text, int timeoutMs) {
  return waitUntil([&] { return capture().find(text) != std::string::npos; }, timeoutMs);
}

bool TmuxSession::waitForGone(const std::string& text, int timeoutMs) {
  return waitUntil([&] { return capture().find(text) == std::string::npos; }, timeoutMs);
}

void TmuxSession::closeTerminal() {
  tmux({"kill-server"});
  serverGone_ = true;
}

bool TmuxSession::exited(int* status) {
  std::string s = format("#{pane_dead} #{pane_dead_status}");
  if (s.empty() || s[0] != '1') return false;
  // The answer "1 3" means dead with status 3, and the number starts at offset 2. An empty answer
  // counts as still running and leaves *status alone.
  if (status) *status = std::atoi(s.c_str() + 2);
  return true;
}

bool TmuxSession::waitExit(int timeoutMs, int* status) {
  return waitUntil([&] { return exited(status); }, timeoutMs);
}

void TmuxSession::resize(int cols, int rows) {
  tmux({"resize-window", "-t", "quib", "-x", std::to_string(cols), "-y", std::to_string(rows)});
}

std::string TmuxSession::format(const std::string& fmt) {
  std::string s = tmux({"display-message", "-p", "-t", "quib", fmt});
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

}  // namespace e2e
