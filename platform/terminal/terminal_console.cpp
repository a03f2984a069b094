#include "terminal_console.h"

#include "bios_keys.h"
#include "input_decoder.h"
#include "screen_painter.h"
#include "terminal_caps.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <exception>

namespace term {

// The message goes straight to the host terminal, not to the text screen, so it is UTF-8.
// "终端窗口太小：需要 80 列 x 25 行。请把窗口放大。"
#define QUIB_TOO_SMALL_ZH                                                                       \
  "\xe7\xbb\x88\xe7\xab\xaf\xe7\xaa\x97\xe5\x8f\xa3\xe5\xa4\xaa\xe5\xb0\x8f\xef\xbc\x9a" \
  "\xe9\x9c\x80\xe8\xa6\x81 80 \xe5\x88\x97 x 25 \xe8\xa1\x8c\xe3\x80\x82"                   \
  "\xe8\xaf\xb7\xe6\x8a\x8a\xe7\xaa\x97\xe5\x8f\xa3\xe6\x94\xbe\xe5\xa4\xa7\xe3\x80\x82"
#define QUIB_TOO_SMALL_EN1 "Terminal too small: Quib needs 80 x 25."
#define QUIB_TOO_SMALL_EN2 "Please enlarge the window; Esc quits."

const char* const kTooSmallMessage = QUIB_TOO_SMALL_ZH " " QUIB_TOO_SMALL_EN1 " " QUIB_TOO_SMALL_EN2;

namespace {

// Mode sets written around the session: bracketed paste, button-event mouse, SGR reports.
constexpr char kModesOn[] = "\x1b[?2004h\x1b[?1002h\x1b[?1006h";
// Undoes kModesOn in reverse order. Both are arrays, so sizeof minus one is the length without the
// closing NUL.
constexpr char kModesOff[] = "\x1b[?1006l\x1b[?1002l\x1b[?2004l";

// What the signal handlers need; only async-signal-safe calls touch it there.
struct Shared {
  volatile sig_atomic_t active = 0;     // the terminal is ours
  volatile sig_atomic_t suspended = 0;  // given back around a child program
  volatile sig_atomic_t winch = 0;
  volatile sig_atomic_t cont = 0;
  volatile sig_atomic_t endInOrder = 0;  // SIGHUP and SIGTERM wait for the orderly end
  volatile sig_atomic_t endSignal = 0;   // the one noted, 0 while none
  int wake[2] = {-1, -1};
  termios saved{};
  termios raw{};
  char leave[256] = {};
  std::size_t leaveLen = 0;
  // A child program has written on the normal screen (the alternate one is given back around
  // it). Quib's last give-back clears that screen, as the end of a DOS program's text mode did,
  // so no child's output or stale key prompt is left behind for the shell.
  volatile sig_atomic_t childScreen = 0;
  char clear[64] = {};
  std::size_t clearLen = 0;
};
Shared g;

constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE};
// Earlier handlers, indexed by signal number; 65 slots cover Linux signals 1 to 64.
struct sigaction gOld[65];
std::terminate_handler gOldTerminate = nullptr;

// Uses write() alone, so that handlers may call it too. Short writes continue where they ended; an
// error other than EINTR drops the rest.
void writeAll(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return;
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
}

// Runs inside handlers, so errno is put back for the interrupted code. The pipe does not block:
// when it is full the byte is lost, but the reader has enough in it to wake anyway.
void wakeUp() {
  if (g.wake[1] >= 0) {
    int e = errno;
    [[maybe_unused]] ssize_t r = ::write(g.wake[1], "x", 1);
    errno = e;
  }
}

// Gives the terminal back from inside a signal handler; forGood when Quib ends (not a stop).
void emergencyRestore(bool forGood) {
  if (!g.active) return;
  if (g.suspended) {
    // The screen is already given back, but whoever used the terminal meanwhile (a prompt
    // waiting for a key, a child) may have left it raw or coloured.
    writeAll(STDOUT_FILENO, "\x1b[0m\x1b[?25h", 10);
  } else {
    writeAll(STDOUT_FILENO, g.leave, g.leaveLen);
  }
  if (forGood && g.childScreen) writeAll(STDOUT_FILENO, g.clear, g.clearLen);
  tcsetattr(STDIN_FILENO, TCSADRAIN, &g.saved);
}

void onFatal(int sig) {
  if (g.suspended && (sig == SIGINT || sig == SIGQUIT)) return;  // meant for the child program
  if ((sig == SIGHUP || sig == SIGTERM) && g.endInOrder && g.active) {
    // Acted on by the wait, outside this handler. A closed terminal sends SIGHUP more than once
    // (the terminal emulator and the kernel each): the repeats must not cut the work short.
    if (!g.endSignal) g.endSignal = sig;
    // A child program in the terminal's foreground would keep Quib waiting for it: it is hung
    // up (an interactive shell ignores SIGTERM but not SIGHUP). After a closed terminal, where
    // the foreground can no longer be asked, the command interpreter's wait does the same.
    if (g.suspended) {
      const pid_t fg = tcgetpgrp(STDIN_FILENO);
      if (fg > 0 && fg != getpgrp()) kill(-fg, SIGHUP);
    }
    wakeUp();
    return;
  }
  emergencyRestore(true);
  g.active = 0;
  signal(sig, SIG_DFL);
  raise(sig);  // delivered with the default action once the handler returns
}

// Whether this process, not a child program it runs, has the terminal's foreground.
bool ownForeground() { return tcgetpgrp(STDIN_FILENO) == getpgrp(); }

void onStop(int) {
  int e = errno;
  // Suspended around a child, the terminal is ours again only while we wait at a prompt of our
  // own (the child has ended); a key wait there may have made it raw, which the shell must not
  // inherit. A child that runs keeps its modes.
  if (!g.suspended || ownForeground()) emergencyRestore(false);
  signal(SIGTSTP, SIG_DFL);
  sigset_t s;
  sigemptyset(&s);
  sigaddset(&s, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &s, nullptr);
  raise(SIGTSTP);  // stops here until SIGCONT
  struct sigaction sa {};
  sa.sa_handler = onStop;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTSTP, &sa, nullptr);
  g.cont = 1;
  wakeUp();
  errno = e;
}

void onCont(int) {
  g.cont = 1;
  wakeUp();
}

void onWinch(int) {
  g.winch = 1;
  wakeUp();
}

void onTerminate() {
  emergencyRestore(true);
  g.active = 0;
  if (gOldTerminate) gOldTerminate();
  std::abort();
}

void install(int sig, void (*fn)(int)) {
  struct sigaction sa {};
  sa.sa_handler = fn;
  sigemptyset(&sa.sa_mask);
  // Without SA_RESTART a blocking call returns EINTR after a signal, and the loops here handle
  // that.
  sa.sa_flags = 0;
  sigaction(sig, &sa, &gOld[sig]);
}

std::uint64_t nowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec / 1000000);
}

bool utf8Locale() {
  const char* cs = nl_langinfo(CODESET);
  return cs && (std::strcmp(cs, "UTF-8") == 0 || std::strcmp(cs, "utf8") == 0);
}

EndWork gEndWork = nullptr;

// The orderly end of a noted SIGHUP or SIGTERM: the work, the terminal given back, the line, and
// the end by the signal itself (so whoever waits for the program sees how it ended).
void endBySignal() {
  static bool ending = false;
  const int sig = g.endSignal;
  if (!sig || ending) return;
  ending = true;
  std::string line = gEndWork ? gEndWork(sig) : std::string();
  if (g.active) {
    std::fflush(stdout);
    emergencyRestore(true);
    g.active = 0;
  }
  if (!line.empty()) {
    line += '\n';
    writeAll(STDERR_FILENO, line.data(), line.size());
  }
  signal(sig, SIG_DFL);
  sigset_t s;
  sigemptyset(&s);
  sigaddset(&s, sig);
  sigprocmask(SIG_UNBLOCK, &s, nullptr);
  raise(sig);
  _exit(128 + sig);
}

class TerminalConsole final : public Console {
 public:
  static std::unique_ptr<TerminalConsole> open(std::string& err);
  ~TerminalConsole() override;

  bool poll(InputEvent& ev, int timeoutMs) override;
  void flush() override;
  void invalidate() override { full_ = true; }
  void suspend() override;
  void resume() override;
  bool suspended() const override { return suspended_; }

 private:
  TerminalConsole() : painter_(caps_) {}
  void handleSignals();
  void checkSize();
  void drawSmall();
  void take();
  void giveBack();
  bool deliver(InputEvent& ev);
  void hangup();
  void send(const std::string& s) { writeAll(STDOUT_FILENO, s.data(), s.size()); }

  TerminalCaps caps_;
  ScreenPainter painter_;
  InputDecoder dec_;
  bool open_ = false;
  int rows_ = 0, cols_ = 0;
  bool full_ = true;
  bool small_ = false;
  bool smallDrawn_ = false;
  bool suspended_ = false;
  std::uint64_t lastGen_ = ~0ull;
  std::uint64_t lastByte_ = 0;
};

std::unique_ptr<TerminalConsole> TerminalConsole::open(std::string& err) {
  if (g.active) {
    err = "the terminal is already in use by another console";
    return nullptr;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    err = "Quib needs a terminal: standard input and output are not one.";
    return nullptr;
  }
  std::setlocale(LC_CTYPE, "");
  if (!utf8Locale() && !std::setlocale(LC_CTYPE, "C.UTF-8") && !std::setlocale(LC_CTYPE, "C.utf8")) {
    err = "No UTF-8 locale: Quib shows its Chinese text as UTF-8, but the character type could not be "
          "set to C.UTF-8. Install a UTF-8 locale (for example the Debian package locales) or set "
          "LANG to one.";
    return nullptr;
  }
  if (!utf8Locale()) {
    err = "No UTF-8 locale: the character type is not UTF-8 even after switching to C.UTF-8.";
    return nullptr;
  }
  const char* t = std::getenv("TERM");
  if (!t || !*t) {
    err = "TERM is not set: Quib cannot tell what terminal this is.";
    return nullptr;
  }
  if (tcgetattr(STDIN_FILENO, &g.saved) != 0) {
    err = std::string("cannot read the terminal settings: ") + std::strerror(errno);
    return nullptr;
  }

  std::unique_ptr<TerminalConsole> c(new TerminalConsole);
  if (!c->caps_.load(t, &err)) return nullptr;
  if (c->caps_.cup.empty()) {
    // TERM=dumb and printing terminals cannot place the cursor: the screen would stay blank.
    err = std::string("the terminal \"") + t +
          "\" (TERM) cannot move its cursor, and Quib draws a full screen of windows. Start Quib in a "
          "terminal window such as xterm, or set TERM to the type of the one you use.";
    return nullptr;
  }

  // Raw: Ctrl+C, Ctrl+Q, Ctrl+S and Ctrl+Z are keys, no flow control, every byte at once.
  termios r = g.saved;
  r.c_iflag &= static_cast<tcflag_t>(~(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT));
  r.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG | IEXTEN));
  r.c_cc[VMIN] = 1;
  r.c_cc[VTIME] = 0;
  g.raw = r;

  std::string leave = kModesOff;
  leave += c->caps_.sgr0;
  leave += c->caps_.cnorm;
  leave += c->caps_.rmcup;
  g.leaveLen = std::min(leave.size(), sizeof g.leave);
  std::memcpy(g.leave, leave.data(), g.leaveLen);
  g.clearLen = c->caps_.clear.size() < sizeof g.clear ? c->caps_.clear.size() : 0;
  std::memcpy(g.clear, c->caps_.clear.data(), g.clearLen);
  g.childScreen = 0;

  if (pipe2(g.wake, O_NONBLOCK | O_CLOEXEC) != 0) g.wake[0] = g.wake[1] = -1;
  g.winch = 0;
  g.cont = 0;
  g.suspended = 0;
  for (int s : kFatalSignals) install(s, onFatal);
  install(SIGTSTP, onStop);
  install(SIGCONT, onCont);
  install(SIGWINCH, onWinch);
  gOldTerminate = std::set_terminate(onTerminate);
  g.active = 1;
  c->open_ = true;
  c->take();
  c->checkSize();

  // Too small at start: wait for it to grow; Esc gives up.
  while (c->small_) {
    InputEvent ev;
    if (c->poll(ev, -1) && ev.kind == InputKind::Key && ev.keyCode == key::AltX) {
      err = "cancelled";
      return nullptr;  // the destructor gives the terminal back
    }
  }
  return c;
}

TerminalConsole::~TerminalConsole() {
  if (!open_) return;
  if (!suspended_) giveBack();
  if (g.childScreen) writeAll(STDOUT_FILENO, g.clear, g.clearLen);
  tcsetattr(STDIN_FILENO, TCSADRAIN, &g.saved);
  g.active = 0;
  g.suspended = 0;
  for (int s : kFatalSignals) sigaction(s, &gOld[s], nullptr);
  sigaction(SIGTSTP, &gOld[SIGTSTP], nullptr);
  sigaction(SIGCONT, &gOld[SIGCONT], nullptr);
  sigaction(SIGWINCH, &gOld[SIGWINCH], nullptr);
  std::set_terminate(gOldTerminate);
  for (int& fd : g.wake) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

void TerminalConsole::checkSize() {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0 &&
      (ws.ws_row != rows_ || ws.ws_col != cols_)) {
    rows_ = ws.ws_row;
    cols_ = ws.ws_col;
    full_ = true;
    smallDrawn_ = false;
  }
  const bool small = rows_ < kScreenRows || cols_ < kScreenCols;
  if (small != small_) {
    small_ = small;
    full_ = true;
    smallDrawn_ = false;
  }
}

// Raw input, the alternate screen, mouse and paste reports; the next flush sends everything.
void TerminalConsole::take() {
  tcsetattr(STDIN_FILENO, TCSANOW, &g.raw);
  std::fflush(stdout);
  send(caps_.smcup + kModesOn);
  full_ = true;
  smallDrawn_ = false;
}

// The screen and the modes as they were; the terminal settings are the caller's to restore.
void TerminalConsole::giveBack() {
  std::fflush(stdout);
  send(kModesOff + caps_.sgr0 + caps_.cnorm + caps_.rmcup);
  painter_.forget();
}

// Acts on what the signal handlers noted (poll reads their wake-up bytes).
void TerminalConsole::handleSignals() {
  if (g.cont) {
    g.cont = 0;
    if (!suspended_) {
      take();
      checkSize();
    }
  }
  if (g.winch) {
    g.winch = 0;
    if (!suspended_) checkSize();
  }
}

void TerminalConsole::drawSmall() {
  if (smallDrawn_) return;
  std::string out = caps_.sgr0 + caps_.clear + caps_.civis;
  // One line each, so that a narrow terminal breaks the message between its sentences; a line
  // wider than the terminal wraps onto the rows below.
  char size[64];
  std::snprintf(size, sizeof size, "(%d x %d)", cols_, rows_);
  const char* lines[] = {QUIB_TOO_SMALL_ZH, QUIB_TOO_SMALL_EN1, QUIB_TOO_SMALL_EN2, size};
  int y = 0;
  for (const char* l : lines) {
    if (y >= rows_) break;
    out += caps_.moveTo(y, 0);
    out += l;
    wchar_t w[256];
    const std::size_t n = std::mbstowcs(w, l, 255);
    const int width = n == static_cast<std::size_t>(-1) ? static_cast<int>(std::strlen(l))
                                                        : std::max(0, wcswidth(w, n));
    y += std::max(1, (width + cols_ - 1) / std::max(1, cols_));
  }
  send(out);
  painter_.forget();
  smallDrawn_ = true;
}

void TerminalConsole::flush() {
  if (suspended_) return;
  handleSignals();
  if (small_) {
    drawSmall();
    return;
  }
  const TextScreen& s = screen();
  if (!full_ && s.generation() == lastGen_) return;
  if (full_) painter_.forget();
  const std::string out = painter_.paint(s);
  if (!out.empty()) send(out);
  full_ = false;
  lastGen_ = s.generation();
}

// Answers whether the caller gets the event, and may rewrite it: Esc at the size message becomes
// Alt+X. Shift flags are updated here, when an event is handed out, not when its bytes are read.
bool TerminalConsole::deliver(InputEvent& ev) {
  if (small_) {
    if (ev.kind == InputKind::Key && ev.keyCode == key::Esc) {
      ev = InputEvent{};
      ev.kind = InputKind::Key;
      ev.keyCode = key::AltX;
      ev.shiftState = kAltShift;
      setShiftFlags(ev.shiftState);
      return true;
    }
    return false;  // nothing else counts while the screen cannot be seen
  }
  if (ev.kind == InputKind::Key || ev.kind == InputKind::MouseDown) setShiftFlags(ev.shiftState);
  return true;
}

void TerminalConsole::hangup() {
  // The terminal is gone: the same as SIGHUP.
  raise(SIGHUP);
}

// Sleeps in one poll until input, a signal, the end of the Esc window or the caller's time,
// whichever comes first; reads only what poll says is there.
bool TerminalConsole::poll(InputEvent& ev, int timeoutMs) {
  endBySignal();
  if (suspended_) {
    if (timeoutMs > 0) ::poll(nullptr, 0, timeoutMs);
    endBySignal();
    return false;
  }
  while (dec_.next(ev))
    if (deliver(ev)) return true;
  flush();
  std::uint64_t now = nowMs();
  const bool forever = timeoutMs < 0;
  const std::uint64_t deadline = now + static_cast<std::uint64_t>(timeoutMs < 0 ? 0 : timeoutMs);
  for (;;) {
    long wait = forever ? -1 : static_cast<long>(deadline > now ? deadline - now : 0);
    if (dec_.pending()) {
      const std::uint64_t escEnd = lastByte_ + InputDecoder::kEscTimeoutMs;
      if (now >= escEnd) {
        dec_.timeout();
        while (dec_.next(ev))
          if (deliver(ev)) return true;
        continue;
      }
      const long left = static_cast<long>(escEnd - now);
      if (wait < 0 || left < wait) wait = left;
    }
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {g.wake[0], POLLIN, 0}};
    const int r = ::poll(fds, g.wake[0] >= 0 ? 2 : 1, static_cast<int>(wait));
    if (r < 0 && errno != EINTR) hangup();
    const bool signalled = r > 0 && g.wake[0] >= 0 && (fds[1].revents & POLLIN);
    if (signalled) {
      char buf[64];
      while (::read(g.wake[0], buf, sizeof buf) == static_cast<ssize_t>(sizeof buf)) {
      }
      endBySignal();
    }
    if (r > 0 && (fds[0].revents & POLLIN)) {
      unsigned char buf[4096];
      const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
      now = nowMs();
      if (n > 0) {
        lastByte_ = now;
        dec_.feed(buf, static_cast<std::size_t>(n), now);
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        hangup();
      }
    } else if (r > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))) {
      hangup();
    }
    if (r != 0) {
      endBySignal();  // the terminal went away just now
      flush();        // a resize or a return from a stop redraws at once
    }
    while (dec_.next(ev))
      if (deliver(ev)) return true;
    if (signalled && !dec_.pending()) return false;  // the caller looks at what changed
    now = nowMs();
    if (!forever && now >= deadline) return false;
  }
}

void TerminalConsole::suspend() {
  if (suspended_) return;
  flush();
  giveBack();
  tcsetattr(STDIN_FILENO, TCSADRAIN, &g.saved);
  g.suspended = 1;
  g.childScreen = 1;
  suspended_ = true;
}

void TerminalConsole::resume() {
  if (!suspended_) return;
  suspended_ = false;
  g.suspended = 0;
  g.cont = 0;
  take();
  checkSize();
  flush();
}

}  // namespace

std::unique_ptr<Console> makeTerminalConsole(std::string* error) {
  std::string err;
  auto c = TerminalConsole::open(err);
  if (!c && error) *error = err;
  return c;
}

void setEndWork(EndWork work) {
  gEndWork = work;
  g.endInOrder = work ? 1 : 0;
}

void actOnEndSignal() { endBySignal(); }

bool startTerminalConsole() {
  std::string err;
  auto c = makeTerminalConsole(&err);
  if (!c) {
    // The failed console is already destroyed by now, so the message appears on the ordinary
    // screen.
    std::fprintf(stderr, "quib: %s\n", err.c_str());
    return false;
  }
  setConsole(std::move(c));
  return true;
}

}  // namespace term
