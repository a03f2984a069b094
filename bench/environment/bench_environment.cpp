// bench_environment <drive>: on a throwaway copy of the drive, F9 on the fifty-line program of
// bench/compiler from the command to the prompt bar, and Ctrl+F9 from the command to the
// program's first output, each against the same work done by hand. The by-hand compile and link
// is what bench/compiler/compile_bench.sh measures; its figure is taken from there.
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <conio.h>

#include "dos/dos_path.h"
#include "dos/dos_system.h"
#include "environment.h"
#include "rtl/rtl_console.h"
#include "terminal/console.h"
#include "tutor_app.h"
#include "tutor_state.h"

extern char** environ;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

const int kRuns = 10;
const char kFirstLine[] = " 0 *  0 =   0";

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// Standard output and error into a pipe for the length of f; returns the milliseconds from the
// start of f until mark first showed in what was written (-1 when it never did).
template <class F>
double timeToMark(const char* mark, F f) {
  int p[2];
  if (pipe(p) != 0) return -1;
  fflush(stdout);
  int saved = dup(1), savedErr = dup(2);
  dup2(p[1], 1);
  dup2(p[1], 2);
  close(p[1]);
  double seen = -1;
  const Clock::time_point t0 = Clock::now();
  std::thread reader([&] {
    std::string got;
    char buf[4096];
    ssize_t n;
    while ((n = read(p[0], buf, sizeof buf)) > 0) {
      got.append(buf, size_t(n));
      if (seen < 0 && got.find(mark) != std::string::npos) seen = msSince(t0);
    }
  });
  f();
  fflush(stdout);
  dup2(saved, 1);
  dup2(savedErr, 2);
  close(saved);
  close(savedErr);
  reader.join();
  close(p[0]);
  return seen;
}

// The compile by hand, as compile_bench.sh measures it: its compile_by_hand_ms line.
double byHandCompileMs(const std::string& drive) {
  const std::string script = std::string(QUIB_SOURCE_DIR) + "/bench/compiler/compile_bench.sh";
  const std::string runs = std::to_string(kRuns);
  int p[2];
  if (pipe(p) != 0) return -1;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, p[1], 1);
  posix_spawn_file_actions_addclose(&fa, p[0]);
  char* argv[] = {const_cast<char*>("/bin/sh"), const_cast<char*>(script.c_str()), const_cast<char*>(drive.c_str()),
                  const_cast<char*>(runs.c_str()), nullptr};
  pid_t pid;
  const int rc = posix_spawn(&pid, "/bin/sh", &fa, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&fa);
  close(p[1]);
  std::string out;
  char buf[1024];
  ssize_t n;
  while ((n = read(p[0], buf, sizeof buf)) > 0) out.append(buf, size_t(n));
  close(p[0]);
  if (rc != 0) return -1;
  int status;
  waitpid(pid, &status, 0);
  const auto at = out.find("compile_by_hand_ms=");
  return at == std::string::npos ? -1 : std::atof(out.c_str() + at + 19);
}

double startByHand(const std::string& exe) {
  return timeToMark(kFirstLine, [&] {
    char* argv[] = {const_cast<char*>(exe.c_str()), nullptr};
    pid_t pid;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ) == 0) {
      int status;
      waitpid(pid, &status, 0);
    }
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: bench_environment <drive folder>\n");
    return 2;
  }
  const std::string staged = fs::absolute(argv[1]).string();
  const char* base = getenv("TMPDIR");
  std::string dir = std::string(base && *base ? base : "/tmp") + "/quib-bench-env.XXXXXX";
  if (!mkdtemp(dir.data())) return 1;
  const fs::path root = dir;
  std::error_code ec;
  fs::copy(fs::path(staged) / "Quib", root / "Quib", fs::copy_options::recursive, ec);
  if (ec) {
    fprintf(stderr, "bench_environment: cannot copy %s: %s\n", staged.c_str(), ec.message().c_str());
    return 1;
  }
  fs::copy(fs::path(QUIB_SOURCE_DIR) / "bench/compiler/sample.c", root / "Quib/User/Sample.c");
  setenv("QUIB_DRIVE", root.c_str(), 1);
  dos_set_drive_root(root.c_str());
  dos_setenv_path_prefix("\\Quib\\Bin;\\Quib;");
  fs::current_path(root / "Quib/User");

  term::setConsole(std::make_unique<term::HeadlessConsole>());
  rtl_console_attach_screen();
  const double hand = byHandCompileMs(staged);
  double f9 = 0, ctrlF9 = 0, started = 0;
  {
    TTutorApp app;
    theApp = &app;
    const std::string program = (root / "Quib/User/Sample.c").string();
    setCurrentProgram(program.c_str());
    // The prompt bar is the last thing a compile writes before it waits for the key; the
    // terminal gets it as UTF-8.
    const std::string promptUtf8 = "按SPACE键继续";
    auto f9Once = [&] {
      rtl_key_inject(0x3920);
      return timeToMark(promptUtf8.c_str(), [&] { app.compileProgram(currentProgram); });
    };
    auto runOnce = [&] {
      rtl_key_inject(0x3920);
      return timeToMark(kFirstLine, [&] { app.runProgram(currentProgram); });
    };
    f9Once();  // warm the caches
    for (int i = 0; i < kRuns; ++i) f9 += f9Once();
    f9 /= kRuns;
    const std::string exe = (root / "Quib/Obj/Sample.exe").string();
    runOnce();
    startByHand(exe);
    for (int i = 0; i < kRuns; ++i) {
      ctrlF9 += runOnce();
      started += startByHand(exe);
    }
    ctrlF9 /= kRuns;
    started /= kRuns;
    theApp = nullptr;
  }
  fs::current_path("/");
  fs::remove_all(root, ec);

  if (hand > 0)
    printf("environment F9 to the prompt bar, 50-line program: %.1f ms; by hand %.1f ms; added %.1f ms "
           "(goal <= 20 ms); ratio %.2f\n",
           f9, hand, f9 - hand, f9 / hand);
  else
    printf("environment F9 to the prompt bar, 50-line program: %.1f ms; by hand: not measured\n", f9);
  printf("environment Ctrl+F9 to the program's first output: %.1f ms; the program alone %.1f ms; added %.1f ms "
         "(goal <= 20 ms)\n",
         ctrlF9, started, ctrlF9 - started);
  return 0;
}
