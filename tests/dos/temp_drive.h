// A throwaway drive for one test: <tmp>/Quib/... made fresh and removed afterwards.
#pragma once
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "dos/dos_path.h"

namespace fs = std::filesystem;

// Gives each test a fresh temporary directory as its drive root, with the working directory moved
// to Quib/User inside it. SetUp saves the old working directory and PATH, and TearDown restores
// both, so a test may change either; it leaves the tree before deleting it. captureStdout stands
// apart from the fixture: it points descriptor 1 at a temporary file while a callable runs.
class TempDrive : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* base = getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/quibdos.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    root = tmpl;
    for (const char* d : {"Quib/Bin", "Quib/Obj", "Quib/User", "Quib/Lib"}) fs::create_directories(root / d);
    dos_set_drive_root(root.c_str());
    oldCwd = fs::current_path();
    fs::current_path(root / "Quib/User");
    const char* p = getenv("PATH");
    oldPath = p ? p : "";
    hadPath = p != nullptr;
  }
  void TearDown() override {
    fs::current_path(oldCwd);
    if (hadPath) setenv("PATH", oldPath.c_str(), 1); else unsetenv("PATH");
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  // Writes a file (made executable when exec is set).
  void write(const fs::path& p, const std::string& text, bool exec = false) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
    chmod(p.c_str(), exec ? 0755 : 0644);
  }
  std::string read(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path root, oldCwd;
  std::string oldPath;
  bool hadPath = false;
};

// Captures what a call writes to standard output.
template <class F>
std::string captureStdout(const fs::path& dir, F f) {
  // Text buffered earlier must go to the old output, not into the capture; the flush after f()
  // likewise pushes its text into the file before descriptor 1 is put back.
  fflush(stdout);
  std::string name = (dir / "stdout.XXXXXX").string();
  int fd = mkstemp(name.data());
  int saved = dup(1);
  dup2(fd, 1);
  f();
  fflush(stdout);
  dup2(saved, 1);
  close(saved);
  std::string text;
  // The writes through descriptor 1 moved the offset it shares with fd, so reading must start
  // over.
  lseek(fd, 0, SEEK_SET);
  char buf[4096];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0) text.append(buf, (size_t)n);
  close(fd);
  unlink(name.c_str());
  return text;
}
