// Zumc and Vokl on a throwaway drive, driven exactly as the tutor drives them: the tools renamed
// to their run names in \Quib\Bin, PATH in front, the compile line through the command
// interpreter stand-in.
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

namespace fs = std::filesystem;

namespace {

// These tests build small C programs with the real tools inside a scratch copy of the drive and
// judge them by exit code, captured text and the files left behind. SetUp copies the staged tools,
// headers and libraries into a temporary folder, and TearDown restores the process and deletes the
// folder. A test writes a source under User and passes it to compile, which fills this line and
// hands it to run. The same run then starts the finished program from Obj. Each run replaces
// `output`, so a test checks one command's text before starting the next.
const char* kCompileLine = "Zumc -L\\Quib\\Lib -I\\Quib\\Include -ml -n\\Quib\\Obj %s \\Quib\\Lib\\Graphics.lib";

class Zumc : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip comes before root is assigned, so TearDown sees an empty root and leaves the
    // process untouched.
    fs::path staged = fs::path(QUIB_DRIVE_DIR) / "Quib";
    if (!fs::exists(staged / "Lib/Quibrtl.lib") || !fs::exists(staged / "Bin/VarnoIns.Cfg"))
      GTEST_SKIP() << "the run-time library or the tools are not staged in " << staged;
    const char* base = getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/quibzumc.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    root = tmpl;
    quib = root / "Quib";
    for (const char* d : {"Bin", "Obj", "User"}) fs::create_directories(quib / d);
    fs::copy(staged / "Bin/VarnoIns.Cfg", quib / "Bin/VarnoIns.Cfg");
    fs::copy(staged / "Bin/VarnoLoa.cfg", quib / "Bin/VarnoLoa.cfg");
    fs::copy(staged / "Include", quib / "Include", fs::copy_options::recursive);
    fs::copy(staged / "Lib", quib / "Lib", fs::copy_options::recursive);
    oldCwd = fs::current_path();
    // PATH is saved before dos_setenv_path_prefix changes it, because TearDown puts this copy
    // back.
    const char* p = getenv("PATH");
    oldPath = p ? p : "";
    // The environment variable reaches child processes, while dos_set_drive_root sets the root for
    // the DOS calls made in this process.
    setenv("QUIB_DRIVE", root.c_str(), 1);
    dos_set_drive_root(root.c_str());
    dos_setenv_path_prefix("\\Quib\\Bin;\\Quib;");
  }
  void TearDown() override {
    if (root.empty()) return;
    // The current directory may lie inside the scratch tree, so the process moves out before the
    // tree is deleted.
    fs::current_path(oldCwd);
    setenv("PATH", oldPath.c_str(), 1);
    unsetenv("QUIB_DRIVE");
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  void write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
  // A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
  // comparison.
  std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Runs a command line with standard output and error caught into `output`.
  int run(const std::string& line) {
    fs::path file = root / "output.txt";
    // Text already buffered is flushed first, or it would land in the capture file once descriptor
    // 1 points there.
    fflush(stdout);
    fflush(stderr);
    int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int out = dup(1), err = dup(2);
    dup2(fd, 1);
    dup2(fd, 2);
    int rc = dos_system(line.c_str());
    // Anything this process printed during the command must be flushed while descriptor 1 is still
    // the file; after the dup2 calls it would go to the real output.
    fflush(stdout);
    dup2(out, 1);
    dup2(err, 2);
    close(out);
    close(err);
    close(fd);
    output = read(file);
    return rc;
  }

  // The tutor's compile: tools renamed in \Quib\Bin, the compile line, names back, \Quib\User.
  int compile(const std::string& program, bool withLinker = true) {
    // The tools run with Bin as the current directory, which is where the first test looks for
    // turboc.$ln. The program name goes into the line unquoted, so a caller whose path holds
    // blanks must add the quotes.
    EXPECT_EQ(dos_chdir("\\Quib\\Bin"), 0);
    dos_rename("\\Quib\\Bin\\VarnoIns.Cfg", "\\Quib\\Bin\\Zumc.Exe");
    if (withLinker) dos_rename("\\Quib\\Bin\\VarnoLoa.cfg", "\\Quib\\Bin\\Vokl.exe");
    char line[4096];
    snprintf(line, sizeof line, kCompileLine, program.c_str());
    int rc = run(line);
    dos_rename("\\Quib\\Bin\\Zumc.Exe", "\\Quib\\Bin\\VarnoIns.Cfg");
    // When withLinker is false there is no Vokl.exe to rename back; the result is ignored and
    // VarnoLoa.cfg simply keeps its name.
    dos_rename("\\Quib\\Bin\\Vokl.exe", "\\Quib\\Bin\\VarnoLoa.cfg");
    dos_chdir("\\Quib\\User");
    return rc;
  }

  // root stays empty until the scratch folder exists, and TearDown relies on that to know whether
  // there is anything to undo.
  fs::path root, quib, oldCwd;
  std::string oldPath, output;
};

const char* kHello = "#include <stdio.h>\nmain()\n{\n  printf(\"hello %d\\n\", 6 * 7);\n  return 0;\n}\n";

TEST_F(Zumc, CompilesLinksAndTheRunCommandFindsTheProgram) {
  write(quib / "User/Hello.c", kHello);
  EXPECT_EQ(compile((quib / "User/Hello.c").string()), 0) << output;
  EXPECT_NE(output.find("Zumc C compiler (Quib)"), std::string::npos) << output;
  EXPECT_TRUE(fs::exists(quib / "Obj/Hello.obj"));
  EXPECT_TRUE(fs::exists(quib / "Obj/Hello.exe"));
  EXPECT_NE(read(quib / "Bin/turboc.$ln").find("Hello.obj"), std::string::npos);
  EXPECT_TRUE(fs::exists(quib / "Bin/VarnoIns.Cfg"));
  EXPECT_EQ(fs::current_path(), quib / "User");
  // The name is typed in capitals while the file is Hello.exe, so this also checks that the lookup
  // ignores case.
  EXPECT_EQ(run("\\Quib\\Obj\\HELLO"), 0);
  EXPECT_EQ(output, "hello 42\n");
}

TEST_F(Zumc, TakesABeginnersTurboCProgram) {
  // The source leans on old habits: total is declared twice, square has its parameter type after
  // the list, and later is called before it is defined. The expected line is 7 * 7 = 49, 3 + 1 =
  // 4, and the last of the four bytes that setmem filled with 'a'.
  write(quib / "User/old.c",
        "#include <stdio.h>\n#include <conio.h>\n#include <dos.h>\n#include <mem.h>\n#include <bios.h>\n"
        "#include <process.h>\n#include <values.h>\n#include <graphics.h>\n"
        "int total;\nint total;\n"
        "square(x)\nint x;\n{ return x * x; }\n"
        "void main()\n{\n  char far *p = 0;\n  char buf[4];\n  setmem(buf, 4, 'a');\n"
        "  printf(\"%d %d %c\\n\", square(7), later(3), buf[3]);\n  if (MAXINT < 0) exit(1);\n}\n"
        "later(n) { return n + 1; }\n");
  EXPECT_EQ(compile((quib / "User/old.c").string()), 0) << output;
  run("\\Quib\\Obj\\old");  // void main leaves no exit code of its choosing
  EXPECT_EQ(output, "49 4 a\n");
}

// Turbo C programs often wait for a key with getch without including conio.h.
TEST_F(Zumc, GetchAndGetcheLinkWithoutTheirHeader) {
  // Run without arguments, argc stays far below 9, so the key calls have to link but are not
  // reached and the test cannot hang waiting for a key.
  write(quib / "User/wait.c",
        "main(argc)\n{\n  if (argc > 9) { getch(); getche(); }\n  printf(\"linked\\n\");\n  return 0;\n}\n");
  EXPECT_EQ(compile((quib / "User/wait.c").string()), 0) << output;
  EXPECT_EQ(run("\\Quib\\Obj\\wait"), 0);
  EXPECT_EQ(output, "linked\n");
}

TEST_F(Zumc, AFailedCompileOrLinkReportsAndKeepsTheOldProgram) {
  write(quib / "User/Prog.c", kHello);
  ASSERT_EQ(compile((quib / "User/Prog.c").string()), 0) << output;
  // The bytes of a good build are kept so that each failing build can be shown to leave Prog.exe
  // unchanged, not merely present.
  std::string before = read(quib / "Obj/Prog.exe");
  struct Case {
    const char* source;
    const char* message;
  } cases[] = {
      {"main()\n{\n  int x = ;\n}\n", "Prog.c:3"},           // a compile error: file and line
      {"main()\n{\n  not_defined_anywhere();\n}\n", "not_defined_anywhere"},  // a link error
  };
  for (const Case& c : cases) {
    write(quib / "User/Prog.c", c.source);
    EXPECT_EQ(compile((quib / "User/Prog.c").string()), 1) << c.source;
    EXPECT_NE(output.find(c.message), std::string::npos) << output;
    EXPECT_EQ(read(quib / "Obj/Prog.exe"), before);
  }
  // Failed builds must not leave temporary files in Obj; only the program and its object file may
  // remain.
  for (const auto& e : fs::directory_iterator(quib / "Obj"))
    EXPECT_TRUE(e.path().filename() == "Prog.exe" || e.path().filename() == "Prog.obj") << e.path();
}

TEST_F(Zumc, NamesWithBlanksAndLongNames) {
  fs::path odd = quib / "User/my prog;x.c";
  write(odd, kHello);
  // The quotes keep the blank and the semicolon inside one argument on the command line.
  EXPECT_EQ(compile("\"" + odd.string() + "\""), 0) << output;
  EXPECT_TRUE(fs::exists(quib / "Obj/my prog;.exe"));  // the name part holds eight characters
  write(quib / "User/LongProgramName.c", kHello);
  EXPECT_EQ(compile((quib / "User/LongProgramName.c").string()), 0) << output;
  char name[MAXFILE];
  // The run name comes from dos_fnsplit rather than a literal, so the test follows the same
  // shortening rule: eight characters of LongProgramName give LongProg.
  dos_fnsplit((quib / "User/LongProgramName.c").c_str(), nullptr, nullptr, name, nullptr);
  EXPECT_EQ(run(std::string("\\Quib\\Obj\\") + name), 0);
  EXPECT_EQ(output, "hello 42\n");
}

TEST_F(Zumc, MissingSourceOrLinker) {
  EXPECT_EQ(compile((quib / "User/Nothing.c").string()), 1);
  EXPECT_NE(output.find("unable to open source file"), std::string::npos) << output;
  write(quib / "User/Hello.c", kHello);
  EXPECT_EQ(compile((quib / "User/Hello.c").string(), false), 1);
  EXPECT_NE(output.find("cannot find the linker"), std::string::npos) << output;
  EXPECT_FALSE(fs::exists(quib / "Obj/Hello.exe"));
  // The linker is back for this call, so the failure comes from the host compiler path alone. The
  // variable is removed again at once because it would otherwise affect later tests in this
  // process.
  setenv("QUIB_CC", (root / "no-such-cc").c_str(), 1);
  EXPECT_EQ(compile((quib / "User/Hello.c").string()), 1);
  unsetenv("QUIB_CC");
  EXPECT_NE(output.find("cannot run the host compiler"), std::string::npos) << output;
}

// GB2312 text in a learner's string reaches the program byte for byte (the run-time library's
// start-up shows it as UTF-8).
TEST_F(Zumc, ChineseStringsPassThrough) {
  write(quib / "User/Ni.c", "#include <stdio.h>\nmain()\n{\n  /* \xd7\xa2\xca\xcd */\n  printf(\"\xc4\xe3\xba\xc3\\n\");\n}\n");
  EXPECT_EQ(compile((quib / "User/Ni.c").string()), 0) << output;
  // This main returns no value, so only the text is checked and not the exit code.
  run("\\Quib\\Obj\\Ni");
  EXPECT_EQ(output, "\xe4\xbd\xa0\xe5\xa5\xbd\n");  // 你好
}

TEST_F(Zumc, VoklRefusesABadResponseFile) {
  // Vokl is started directly here, so the test does the rename itself; it need not undo it, since
  // TearDown deletes the tree. Bin must be current for the relative name in @resp to be found.
  fs::rename(quib / "Bin/VarnoLoa.cfg", quib / "Bin/Vokl.exe");
  ASSERT_EQ(dos_chdir("\\Quib\\Bin"), 0);
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"obj /no/such.obj\nexe /x.exe\n", "unable to open object file"},
      {"exe /x.exe\n", "no object files"},
      {"obj a.obj\nlink everything\n", "unknown entry"},
  };
  // In the last case a.obj does not exist either, yet the message expected is the one about the
  // unknown entry.
  for (const Case& c : cases) {
    write(quib / "Bin/resp", c.text);
    EXPECT_EQ(run("Vokl @resp"), 1) << c.text;
    EXPECT_NE(output.find(c.message), std::string::npos) << output;
  }
  EXPECT_EQ(run("Vokl"), 1);
}

}  // namespace
