// The command interpreter stand-in: finding programs, splitting and mapping words, running them.
#include <signal.h>
#include <sys/wait.h>

#include "dos/dos_system.h"
#include "temp_drive.h"

namespace {

// A program that writes each argument on a line of its own, in brackets, into $ARGS_OUT.
const char* kArgDump = "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"$ARGS_OUT\"\n";

// Gives each test two program folders of its own on the temporary drive and a file in which the
// test programs leave what they were given.
class DosCommand : public TempDrive {
 protected:
  void SetUp() override {
    // The base class comes first, since the paths below are built on the root it provides.
    TempDrive::SetUp();
    bin1 = root / "bin1";
    bin2 = root / "bin2";
    fs::create_directories(bin1);
    fs::create_directories(bin2);
    // bin1 stands before bin2, so a test can tell which entry won. The system folders stay at the
    // end because the scripts call touch and sleep.
    setenv("PATH", (bin1.string() + ":" + bin2.string() + ":/usr/bin:/bin").c_str(), 1);
    setenv("ARGS_OUT", (root / "args.txt").c_str(), 1);
  }
  // Gives the program's path relative to the drive, so that the tables can hold fixed text: a hit
  // in the first folder reads "bin1/tool.EXE". A miss gives "-", and a batch file gets " (bat)"
  // added.
  std::string found(const char* name) {
    char out[4096];
    int batch = 0;
    if (dos_find_program(name, out, sizeof out, &batch) != 1) return "-";
    std::string p = out;
    std::string r = root.string();
    // The search at position 0 is a test for a prefix; the added 1 also removes the slash after
    // the root.
    if (p.rfind(r, 0) == 0) p = p.substr(r.size() + 1);
    return p + (batch ? " (bat)" : "");
  }
  fs::path bin1, bin2;
};

// The files are all in place before the first search, so several candidates compete for a name.
// "tool" shows that one folder is tried with all extensions before the next folder: tool.EXE in
// bin1 beats tool.com in bin2.
TEST_F(DosCommand, SearchFollowsExtensionOrderCaseAndPath) {
  // cwd is Quib/User
  write(root / "Quib/User/both.exe", "#!/bin/sh\n", true);
  write(root / "Quib/User/BOTH.COM", "#!/bin/sh\n", true);
  write(root / "Quib/User/batonly.bat", "echo\n");
  write(root / "Quib/User/plain", "#!/bin/sh\n", true);
  write(root / "Quib/User/notexec.exe", "#!/bin/sh\n", false);
  write(root / "bin1/tool.EXE", "#!/bin/sh\n", true);
  write(root / "bin2/tool.com", "#!/bin/sh\n", true);
  write(root / "bin2/later", "#!/bin/sh\n", true);
  // This file is made executable, so its refusal below comes from its extension and not from its
  // mode.
  write(root / "Quib/Bin/VarnoIns.Cfg", "#!/bin/sh\n", true);
  write(root / "Quib/Obj/Hello.exe", "#!/bin/sh\n", true);
  write(root / "Quib/Obj/ex3.5.exe", "#!/bin/sh\n", true);
  write(root / "Quib/Obj/ex3.5", "#!/bin/sh\n", true);
  struct Case {
    const char* name;
    const char* expect;
  } cases[] = {
      {"both", "Quib/User/BOTH.COM"},       // .COM before .EXE
      {"Both.Exe", "Quib/User/both.exe"},   // an explicit extension, any case
      {"BATONLY", "Quib/User/batonly.bat (bat)"},
      {"plain", "Quib/User/plain"},         // the bare name comes last
      {"notexec", "-"},                     // not executable: not a program
      {"tool", "bin1/tool.EXE"},            // first PATH entry wins over a better extension later
      {"later", "bin2/later"},
      {"\\Quib\\Bin\\VarnoIns.Cfg", "-"},   // stored names are not runnable
      {"\\quib\\bin\\varnoins", "-"},
      {"\\QUIB\\OBJ\\HELLO", "Quib/Obj/Hello.exe"},
      {"C:\\Quib\\Obj\\hello", "Quib/Obj/Hello.exe"},
      {"\\Quib\\Obj\\ex3.5", "Quib/Obj/ex3.5.exe"},  // from ex3.5.c: the extensions after the dot, never itself
      {"c:/quib/obj/EX3.5", "Quib/Obj/ex3.5.exe"},       // "/" after a drive letter is the root too
      {"nosuch", "-"},
  };
  for (const Case& c : cases) EXPECT_EQ(found(c.name), c.expect) << c.name;
}

// The .com file on the PATH has the better extension, yet the .exe in the current directory wins:
// the place counts before the extension.
TEST_F(DosCommand, CurrentDirectoryComesBeforePath) {
  write(root / "Quib/User/dup.exe", "#!/bin/sh\n", true);
  write(root / "bin1/dup.com", "#!/bin/sh\n", true);
  EXPECT_EQ(found("dup"), "Quib/User/dup.exe");
}

TEST_F(DosCommand, NotFoundPrintsTheMessageAndRunsNothing) {
  int rc = 0;
  std::string out = captureStdout(root, [&] { rc = dos_system("nosuch arg"); });
  EXPECT_EQ(out, "Bad command or file name\n");
  EXPECT_EQ(rc, -1);
}

// Shows how a line is split. Blanks separate words, however many there are; double quotes join
// text, so a"b c"d becomes "ab cd"; a doubled quote inside quotes stands for one quote character;
// an unclosed quote runs to the end of the line. Single quotes, backticks, bars and ampersands are
// ordinary characters.
TEST_F(DosCommand, WordsReachTheProgramOneByOneAndNothingElseRuns) {
  write(root / "bin1/argdump", kArgDump, true);
  struct Case {
    const char* line;
    const char* expect;
  } cases[] = {
      {"argdump  a   b", "[a]\n[b]\n"},
      {"argdump \"my prog.c\"", "[my prog.c]\n"},
      {"argdump \"x; touch PWNED\" \"$(touch PWNED)\" `touch PWNED` a|b a&&b", "[x; touch PWNED]\n[$(touch PWNED)]\n[`touch]\n[PWNED`]\n[a|b]\n[a&&b]\n"},
      {"argdump -rf \"-n x\" 'q'", "[-rf]\n[-n x]\n['q']\n"},
      {"argdump \"\" a\"b c\"d", "[]\n[ab cd]\n"},
      {"argdump \"unclosed rest", "[unclosed rest]\n"},
      {"argdump \"say \"\"hi\"\"\" \"\"\"\"", "[say \"hi\"]\n[\"]\n"},
      {"argdump -I\\Quib\\Include \\Quib\\Obj\\x.c C:\\Quib\\Lib rel\\path", nullptr},
  };
  for (const Case& c : cases) {
    // Without this, a row whose program did not run could pass on the output of the row before it.
    fs::remove(root / "args.txt");
    EXPECT_EQ(dos_system(c.line), 0) << c.line;
    // The last row has no expected text because its result contains the root, known only at run
    // time. It is checked after the loop from the file it left, so it must stay last in the table.
    if (c.expect) EXPECT_EQ(read(root / "args.txt"), c.expect) << c.line;
  }
  // Only absolute DOS paths are mapped; options and relative names stay as written.
  EXPECT_EQ(read(root / "args.txt"), "[-I\\Quib\\Include]\n[" + (root / "Quib/Obj/x.c").string() + "]\n[" +
                                         (root / "Quib/Lib").string() + "]\n[rel\\path]\n");
  // The current directory is where a touch run by a shell would have put the file.
  EXPECT_FALSE(fs::exists(root / "Quib/User/PWNED"));
}

// Quoting and splitting must undo each other, also for an empty word, a lone quote and a tab.
TEST_F(DosCommand, QuotedWordsComeBackAsTheyWere) {
  write(root / "bin1/argdump", kArgDump, true);
  const char* words[] = {"plain", "\\Quib\\Obj\\x", "my prog.c", "say\"hi", "\"", "", "tab\there", "a;b"};
  std::string line = "argdump", expect;
  for (const char* w : words) {
    char quoted[256];
    ASSERT_EQ(dos_quote_word(w, quoted, sizeof quoted), 0);
    line += std::string(" ") + quoted;
    // A word that starts with a backslash is still mapped to the host path after quoting; the
    // other words return unchanged.
    expect += std::string("[") + (w[0] == '\\' ? (root / "Quib/Obj/x").string() : w) + "]\n";
  }
  char small[4];
  // Quoted, the word takes five characters and the closing zero, which do not fit in four bytes.
  EXPECT_EQ(dos_quote_word("a b", small, sizeof small), -1);
  EXPECT_EQ(dos_system(line.c_str()), 0) << line;
  EXPECT_EQ(read(root / "args.txt"), expect) << line;
}

TEST_F(DosCommand, FileNamesWithShellCharactersAreOneWordAndOneProgram) {
  // A program whose own name holds characters a shell would act on.
  fs::path odd = root / "Quib/User/a;b $(x).exe";
  write(odd, kArgDump, true);
  // The name is given without .exe, so the search has to add the extension to a name that holds a
  // blank, a semicolon and a dollar sign.
  EXPECT_EQ(dos_system("\"a;b $(x)\" \"-one arg\""), 0);
  EXPECT_EQ(read(root / "args.txt"), "[-one arg]\n");
}

TEST_F(DosCommand, ExitStatusAndBatchFiles) {
  write(root / "bin1/fails.exe", "#!/bin/sh\nexit 3\n", true);
  // The script kills itself, so its end is reported as 128 plus the signal number: 143 for
  // SIGTERM, which is 15.
  write(root / "bin1/dies.exe", "#!/bin/sh\nkill -TERM $$\n", true);
  // The batch file has no interpreter line and reads its first argument as a shell script does;
  // that argument arrives already mapped to the host path.
  write(root / "Quib/User/script.bat", "printf '%s' \"$1\" > \"$ARGS_OUT\"\n");
  EXPECT_EQ(dos_system("fails"), 3);
  EXPECT_EQ(dos_system("dies"), 128 + SIGTERM);
  EXPECT_EQ(dos_system("script \\Quib\\Obj"), 0);
  EXPECT_EQ(read(root / "args.txt"), (root / "Quib/Obj").string());
  EXPECT_EQ(dos_system(""), 0);
  EXPECT_EQ(dos_system("   "), 0);
}

// A program named cls lies in the current directory, where the search would find it first, so the
// missing RAN file shows that the built-in command comes before the search.
TEST_F(DosCommand, ClsIsBuiltIn) {
  write(root / "Quib/User/cls.exe", "#!/bin/sh\ntouch RAN\n", true);
  std::string out = captureStdout(root, [] { EXPECT_EQ(dos_system("CLS"), 0); });
  EXPECT_EQ(out, "\033[H\033[2J");
  EXPECT_FALSE(fs::exists(root / "Quib/User/RAN"));
}

TEST_F(DosCommand, ComspecRunsAsTheShell) {
  // Split at its blank, this path would be two words, naming a program that does not exist.
  fs::path shell = root / "my shell/sh";
  write(shell, "#!/bin/sh\necho \"$#\" > \"$ARGS_OUT\"\n", true);
  setenv("COMSPEC", shell.c_str(), 1);
  EXPECT_EQ(dos_system(shell.c_str()), 0);  // blank in its path: still the shell, no arguments
  EXPECT_EQ(read(root / "args.txt"), "0\n");
  // Removed so that the second check can pass only if dos_shell ran the program again.
  fs::remove(root / "args.txt");
  EXPECT_EQ(dos_shell(), 0);
  EXPECT_EQ(read(root / "args.txt"), "0\n");
  unsetenv("COMSPEC");
}

TEST_F(DosCommand, ComspecFallsBackToShellThenBinSh) {
  const char* oldShell = getenv("SHELL");
  // Copied because the pointer from getenv may no longer be valid once the environment is changed.
  std::string saved = oldShell ? oldShell : "";
  unsetenv("COMSPEC");
  setenv("SHELL", "/some/shell", 1);
  EXPECT_STREQ(dos_comspec(), "/some/shell");
  EXPECT_STREQ(dos_getenv("COMSPEC"), "/some/shell");
  unsetenv("SHELL");
  EXPECT_STREQ(dos_comspec(), "/bin/sh");
  // An empty COMSPEC counts as not set. SHELL is unset at this point, so /bin/sh is what remains.
  setenv("COMSPEC", "", 1);
  EXPECT_STREQ(dos_comspec(), "/bin/sh");
  unsetenv("COMSPEC");
  if (oldShell) setenv("SHELL", saved.c_str(), 1);
}

// Ctrl+C reaches the child's process group; the caller waits on and gets the child's end.
TEST_F(DosCommand, InterruptEndsTheChildNotTheCaller) {
  // Signal target 0 means the sender's whole process group, so the interrupt also reaches the
  // process that called dos_system.
  write(root / "bin1/interrupted.exe", "#!/bin/sh\nkill -INT 0\nsleep 1\n", true);
  // The call runs in a forked helper because an interrupt that ended the caller would otherwise
  // end the test program itself.
  pid_t helper = fork();
  ASSERT_GE(helper, 0);
  if (helper == 0) {
    setpgid(0, 0);  // a group of its own, so the interrupt reaches nothing outside this test
    int rc = dos_system("interrupted");
    // _exit leaves at once, without running the exit handlers or flushing the output buffers
    // copied from the test program.
    _exit(rc == 128 + SIGINT ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(helper, &status, 0), helper);
  // Had the interrupt killed the helper, it would have ended by a signal and this would be false.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
