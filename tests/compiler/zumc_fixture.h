// A throwaway drive with the staged compiler, linker, headers and libraries, and the tutor's
// compile and run as F9 and Ctrl+F9 drive them: the tools renamed to their run names in
// \Quib\Bin, PATH in front, the command lines through the command interpreter stand-in.
#pragma once
#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "dos/dos_dir.h"
#include "dos/dos_path.h"
#include "dos/dos_system.h"
#include "support/drive_environment.h"

namespace fs = std::filesystem;

inline const char kCompileLine[] = "Zumc -L\\Quib\\Lib -I\\Quib\\Include -ml -n\\Quib\\Obj %s \\Quib\\Lib\\Graphics.lib";

class ZumcDrive : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::path staged = fs::path(QUIB_DRIVE_DIR) / "Quib";
    if (!fs::exists(staged / "Lib/Quibrtl.lib") || !fs::exists(staged / "Bin/VarnoIns.Cfg"))
      GTEST_SKIP() << "the run-time library or the tools are not staged in " << staged;
    root = drive.begin("quibzumc");
    ASSERT_FALSE(root.empty());
    quib = root / "Quib";
    for (const char* d : {"Bin", "Obj", "User"}) fs::create_directories(quib / d);
    // Quib's driver folder, but no driver in the working directory: initgraph must find it there.
    fs::copy(staged / "Bgi", quib / "Bgi", fs::copy_options::recursive);
    fs::copy(staged / "Bin/VarnoIns.Cfg", quib / "Bin/VarnoIns.Cfg");
    fs::copy(staged / "Bin/VarnoLoa.cfg", quib / "Bin/VarnoLoa.cfg");
    fs::copy(staged / "Include", quib / "Include", fs::copy_options::recursive);
    fs::copy(staged / "Lib", quib / "Lib", fs::copy_options::recursive);
  }
  void TearDown() override { drive.end(); }

  void write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
  std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Runs a command line with standard output and error caught into `output` and standard input
  // read from `input`.
  int run(const std::string& line, const std::string& input = "") {
    fs::path file = root / "output.txt", in = root / "input.txt";
    write(in, input);
    fflush(stdout);
    fflush(stderr);
    int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int inFd = open(in.c_str(), O_RDONLY);
    int out = dup(1), err = dup(2), was = dup(0);
    dup2(fd, 1);
    dup2(fd, 2);
    dup2(inFd, 0);
    int rc = dos_system(line.c_str());
    fflush(stdout);
    dup2(out, 1);
    dup2(err, 2);
    dup2(was, 0);
    close(out);
    close(err);
    close(was);
    close(fd);
    close(inFd);
    output = read(file);
    return rc;
  }

  // The tutor's compile: tools renamed in \Quib\Bin, the compile line, names back, \Quib\User.
  int compile(const std::string& program, bool withLinker = true) {
    EXPECT_EQ(dos_chdir("\\Quib\\Bin"), 0);
    dos_rename("\\Quib\\Bin\\VarnoIns.Cfg", "\\Quib\\Bin\\Zumc.Exe");
    if (withLinker) dos_rename("\\Quib\\Bin\\VarnoLoa.cfg", "\\Quib\\Bin\\Vokl.exe");
    char line[4096];
    snprintf(line, sizeof line, kCompileLine, program.c_str());
    int rc = run(line);
    dos_rename("\\Quib\\Bin\\Zumc.Exe", "\\Quib\\Bin\\VarnoIns.Cfg");
    dos_rename("\\Quib\\Bin\\Vokl.exe", "\\Quib\\Bin\\VarnoLoa.cfg");
    dos_chdir("\\Quib\\User");
    return rc;
  }

  DriveEnvironment drive;
  fs::path root, quib;
  std::string output;
};

