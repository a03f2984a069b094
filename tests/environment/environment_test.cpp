// Compile, run, the examples, the DOS shell and the read-me program: the command lines, the
// directories and tool names around each child, the memory check, the prompt bar, and real
// compiles and runs of small programs through Zumc and Vokl.
#include <conio.h>

#include <sys/mount.h>
#include <sched.h>

#include <vector>

#include "clock_views.h"
#include "environment_fixture.h"
#include "prompt_bar.h"
#include "rtl/rtl_farheap.h"

#include <alloc.h>

namespace {

const std::string kPromptUtf8 = "按SPACE键继续....";
const std::string kNoMemory = "\xc3\xbb\xd3\xd0\xd7\xe3\xb9\xbb";  // 没有足够

// What a child saw when it was started.
struct ChildSeen {
  std::string line;
  fs::path cwd;
  bool compilerRunnable = false;  // Zumc.Exe and Vokl.exe present, stored names absent
};

// A free-memory view with a figure of the test's choosing.
class FixedMemoryView : public TFreeMemoryView {
 public:
  explicit FixedMemoryView(long figure) : TFreeMemoryView(TRect(0, 0, 10, 1)), figure(figure) {}
  long heapSize() override { return figure; }
  long figure;
};

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  char** w = dos_split_words(line.c_str());
  for (char** p = w; p && *p; ++p) out.push_back(*p);
  dos_free_words(w);
  return out;
}

class Environment : public EnvironmentTest {
 protected:
  // Records every child instead of running it.
  void record() {
    childLauncher().system = [this](const char* line) {
      const fs::path bin = quib / "Bin";
      seen.push_back({line, fs::current_path(),
                      fs::exists(bin / "Zumc.Exe") && fs::exists(bin / "Vokl.exe") &&
                          !fs::exists(bin / "VarnoIns.Cfg") && !fs::exists(bin / "VarnoLoa.cfg")});
      return 0;
    };
    childLauncher().shell = [this] {
      seen.push_back({"<shell>", fs::current_path()});
      fs::current_path("/");  // the learner changes directory inside the shell
      return 0;
    };
  }
  void expectToolsStored() {
    EXPECT_TRUE(fs::exists(quib / "Bin/VarnoIns.Cfg"));
    EXPECT_TRUE(fs::exists(quib / "Bin/VarnoLoa.cfg"));
    EXPECT_FALSE(fs::exists(quib / "Bin/Zumc.Exe"));
    EXPECT_FALSE(fs::exists(quib / "Bin/Vokl.exe"));
  }
  std::vector<ChildSeen> seen;
};

TEST(CommandLines, CompileAndRunLinesKeepThePathAsItStandsAndQuoteOnlyWhenNeeded) {
  const struct {
    const char* program;
    const char* compileWord;
    const char* runLine;
  } cases[] = {
      {"/d/Quib/User/HELLO.C", "/d/Quib/User/HELLO.C", "\\Quib\\Obj\\HELLO"},
      {"/d/Quib/User/verylongname.c", "/d/Quib/User/verylongname.c", "\\Quib\\Obj\\verylong"},
      {"/d/Quib/User/noext", "/d/Quib/User/noext", "\\Quib\\Obj\\noext"},
      {"/d/my dir/my prog.c", "\"/d/my dir/my prog.c\"", "\"\\Quib\\Obj\\my prog\""},
      {"/d/say\"hi.c", "\"/d/say\"\"hi.c\"", "\"\\Quib\\Obj\\say\"\"hi\""},
      {"/d/a;b.c", "/d/a;b.c", "\\Quib\\Obj\\a;b"},
      {"/d/-rf.c", "/d/-rf.c", "\\Quib\\Obj\\-rf"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(compileCommandLine(c.program),
              std::string("Zumc -L\\Quib\\Lib -I\\Quib\\Include -ml -n\\Quib\\Obj ") + c.compileWord +
                  " \\Quib\\Lib\\Graphics.lib")
        << c.program;
    EXPECT_EQ(runCommandLine(c.program), c.runLine) << c.program;
    // The command interpreter gets the path back as one word, exactly.
    const auto w = words(compileCommandLine(c.program));
    ASSERT_EQ(w.size(), 7u) << c.program;
    EXPECT_EQ(w[5], c.program);
  }
}

TEST(CommandLines, ExamplesRunFromTheExploreFolderAndThePictureExampleGetsItsArgument) {
  const char* programs[] = {"Orbek.exe", "Tesvo.exe", "Basko.exe", "Strako.exe",
                            "Imvo.Exe  \\Quib\\Explore\\QubVarno.Bmp", "Lirra.exe"};
  const char* sources[] = {"Orbek.c", "Tesvo.c", "Basko.c", "Strako.c", "Imvo.c", "Lirra.c"};
  for (int n = 0; n < kExampleCount; ++n) {
    EXPECT_EQ(exampleCommandLine(n), std::string("\\Quib\\Explore\\") + programs[n]);
    EXPECT_EQ(exampleSourcePath(n), std::string("\\Quib\\Explore\\") + sources[n]);
  }
  // Two blanks before the argument, and the argument is an absolute path of its own.
  EXPECT_NE(exampleCommandLine(4).find(".Exe  \\Quib"), std::string::npos);
  EXPECT_EQ(words(exampleCommandLine(4)),
            (std::vector<std::string>{"\\Quib\\Explore\\Imvo.Exe", "\\Quib\\Explore\\QubVarno.Bmp"}));
}

TEST_F(Environment, CompileRunsInBinUnderTheRunNamesAndLeavesUserCurrent) {
  record();
  fs::current_path(quib / "Explore");  // as after the change-directory dialog
  const std::string program = (quib / "User/Hello.c").string();
  withKey([&] { app->compileProgram(program.c_str()); });
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].line, compileCommandLine(program.c_str()));
  EXPECT_EQ(fs::canonical(seen[0].cwd), fs::canonical(quib / "Bin"));
  EXPECT_TRUE(seen[0].compilerRunnable);
  EXPECT_EQ(fs::canonical(fs::current_path()), fs::canonical(quib / "User"));
  expectToolsStored();
}

// What the compile has done by the time it waits for its key: the child has run, the tools have
// their stored names back and the learner's directory is current again.
struct KeyWaitSeen {
  static inline std::function<void()> look;
  static void hook() {
    if (!look) return;
    look();
    look = nullptr;
    rtl_key_inject(0x3920);  // Space
  }
};

TEST_F(Environment, CompileWaitsForItsKeyWithTheToolsStoredAndTheUserFolderCurrent) {
  record();
  fs::current_path(quib / "Explore");
  const std::string program = (quib / "User/Hello.c").string();
  bool looked = false;
  std::size_t childrenBefore = 0;
  fs::path cwd;
  KeyWaitSeen::look = [&] {
    looked = true;
    childrenBefore = seen.size();
    cwd = fs::current_path();
    expectToolsStored();
  };
  rtl_set_poll_hook(&KeyWaitSeen::hook);
  captureTerminal([&] { app->compileProgram(program.c_str()); });
  rtl_set_poll_hook(nullptr);
  KeyWaitSeen::look = nullptr;
  ASSERT_TRUE(looked);
  EXPECT_EQ(childrenBefore, 1u);
  EXPECT_EQ(fs::canonical(cwd), fs::canonical(quib / "User"));
}

TEST_F(Environment, RunShellReadmeAndExampleLeaveTheDirectoryAsItWas) {
  record();
  // A host folder deeper than DOS's 80 bytes of current directory.
  const fs::path start = quib / "User" / std::string(100, 'd');
  fs::create_directories(start);
  fs::current_path(start);
  const std::string program = (quib / "User/Hello.c").string();
  struct Case {
    const char* what;
    std::function<void()> command;
    std::string line;
    bool waitsForKey;
  };
  const Case cases[] = {
      {"run", [&] { app->runProgram(program.c_str()); }, "\\Quib\\Obj\\Hello", true},
      {"readme", [&] { app->showReadme(); }, "\\Quib\\Readme.exe", false},
      {"shell", [&] { app->dosShell(); }, "<shell>", false},
      {"example", [&] { console->pushKey(0x011B); app->runExample(1); }, "\\Quib\\Explore\\Tesvo.exe", false},
  };
  for (const Case& c : cases) {
    seen.clear();
    if (c.waitsForKey)
      withKey(c.command);
    else
      captureTerminal(c.command);
    ASSERT_FALSE(seen.empty()) << c.what;
    EXPECT_EQ(seen.back().line, c.line) << c.what;
    EXPECT_EQ(fs::canonical(seen.back().cwd), fs::canonical(start)) << c.what;
    EXPECT_EQ(fs::canonical(fs::current_path()), fs::canonical(start)) << c.what;
  }
  expectToolsStored();
}

TEST_F(Environment, ShellClearsTheScreenAndSaysHowToComeBackBeforeTheShellStarts) {
  record();
  const std::string out = captureTerminal([&] { app->dosShell(); });
  ASSERT_EQ(seen.size(), 2u);  // "cls", then the shell
  EXPECT_EQ(seen[0].line, "cls");
  EXPECT_EQ(seen[1].line, "<shell>");
  EXPECT_NE(out.find("键入 EXIT 可返回QUIB..."), std::string::npos) << out;
  EXPECT_NE(out.find("QUIB...\n"), std::string::npos);  // a line of its own: the shell's prompt goes below
}

TEST_F(Environment, CompileNeedsAtLeast280000BytesOfFreeMemory) {
  record();
  const std::string program = (quib / "User/Hello.c").string();
  TFreeMemoryView* real = app->freeMemoryView;
  struct Case {
    const char* what;
    long figure;       // 0: the real view, with the heap check pretending
    int pretend;
    bool compiles;
  };
  const Case cases[] = {
      {"exactly 280000", 280000, 0, true},
      {"279999", 279999, 0, false},
      {"damaged heap", 0, _HEAPCORRUPT, false},
      {"empty heap", 0, _HEAPEMPTY, false},
  };
  for (const Case& c : cases) {
    seen.clear();
    std::unique_ptr<FixedMemoryView> fixed;
    if (c.figure) {
      fixed = std::make_unique<FixedMemoryView>(c.figure);
      app->freeMemoryView = fixed.get();
    }
    rtl_farheap_pretend(c.pretend);
    fs::current_path(quib / "Obj");
    bool boxShown = false;
    if (!c.compiles)
      step([&](ScriptedConsole& s) {
        boxShown = screenHas("Information") && screenHas(kNoMemory);
        s.pushKey(0x011B);  // the box has no button: Esc closes it
      });
    withKey([&] { app->compileProgram(program.c_str()); });
    rtl_farheap_pretend(0);
    app->freeMemoryView = real;
    if (c.compiles) {
      EXPECT_EQ(seen.size(), 1u) << c.what;
      continue;
    }
    rtl_getch();  // the key queued for a prompt bar that never came
    EXPECT_TRUE(boxShown) << c.what;
    EXPECT_TRUE(seen.empty()) << c.what;
    // Nothing renamed, no directory changed.
    expectToolsStored();
    EXPECT_EQ(fs::canonical(fs::current_path()), fs::canonical(quib / "Obj")) << c.what;
  }
}

// Makes a folder of the throwaway drive unwritable for this process: by its mode for an ordinary
// user, by a read-only mount of it in a mount namespace of this test's own for root (whom no mode
// stops). Undone when it goes.
class UnwritableFolder {
 public:
  explicit UnwritableFolder(const fs::path& folder) : folder_(folder) {
    if (geteuid() != 0) {
      fs::permissions(folder_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::remove);
      made_ = true;
      return;
    }
    mounted_ = unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               mount(folder_.c_str(), folder_.c_str(), nullptr, MS_BIND, nullptr) == 0;
    made_ = mounted_ && mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
  }
  ~UnwritableFolder() {
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
    else if (made_) fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::add);
  }
  bool made() const { return made_; }

 private:
  fs::path folder_;
  bool made_ = false;
  bool mounted_ = false;
};

// A drive that cannot be written: F9 says so in its own box instead of letting the command
// interpreter report a compiler it could not find; nothing runs, no tool is renamed.
TEST_F(Environment, OnADriveThatCannotBeWrittenCompileSaysSoAndRunsNothing) {
  record();
  const std::string program = (quib / "User/Hello.c").string();
  UnwritableFolder bin(quib / "Bin");
  if (!bin.made()) GTEST_SKIP() << "no way to make a folder unwritable here";
  fs::current_path(quib / "Obj");
  bool boxShown = false;
  step([&](ScriptedConsole& s) {
    boxShown = screenHas("Error") && screenHas("Quib\xcb\xf9\xd4\xda\xb5\xc4\xc5\xcc\xb2\xbb\xc4\xdc\xd0\xb4\xc8\xeb");
    s.pushKey(0x1C0D);
  });
  const std::string out = captureTerminal([&] { app->compileProgram(program.c_str()); });
  EXPECT_TRUE(boxShown);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(out.find("Bad command"), std::string::npos) << out;
  expectToolsStored();
  EXPECT_EQ(fs::canonical(fs::current_path()), fs::canonical(quib / "User"));
  EXPECT_FALSE(term::console().suspended());
}

TEST_F(Environment, PromptBarCoversColumns1To78OfRow25InYellowOnGreyAndKeepsTheColour) {
  for (int x = 0; x < 80; ++x) term::screen().put(x, 24, term::Cell{'#', 0x1F, term::Glyph::Text});
  textattr(0x07);
  showPromptBar(kContinuePrompt);
  const std::string prompt = kContinuePrompt;
  const std::string row = screenRow(24);
  EXPECT_EQ(row.substr(0, prompt.size()), prompt);
  EXPECT_EQ(row.substr(prompt.size(), 78 - prompt.size()), std::string(78 - prompt.size(), ' '));
  for (int x = 0; x < 78; ++x) EXPECT_EQ(screenAttr(x, 24), 0x7E) << x;
  EXPECT_EQ(row.substr(78), "##");  // columns 79 and 80 are not touched
  EXPECT_EQ(screenAttr(79, 24), 0x1F);
  text_info info;
  gettextinfo(&info);
  EXPECT_EQ(info.attribute, 0x7E);
}

// The terminal output of a compile and a run: the screen cleared first, the child's output,
// then the prompt bar on row 25 in yellow on grey; the colour stays for what follows.
TEST_F(Environment, CompileAndRunOfARealProgramShowTheirOutputAndThePromptBar) {
  write(quib / "User/Hello.c",
        "#include <stdio.h>\nmain()\n{\n  printf(\"\xc4\xe3\xba\xc3, Quib %d\\n\", 6 * 7);\n  return 0;\n}\n");
  const std::string program = (quib / "User/Hello.c").string();
  const std::string compiled = withKey([&] { app->compileProgram(program.c_str()); });
  const auto cleared = compiled.find("\033[2J");
  const auto zumc = compiled.find("Zumc");
  const auto bar = compiled.find("\033[25;1H");
  ASSERT_NE(cleared, std::string::npos) << compiled;
  ASSERT_NE(zumc, std::string::npos) << compiled;
  ASSERT_NE(bar, std::string::npos) << compiled;
  EXPECT_LT(cleared, zumc);
  EXPECT_LT(zumc, bar);
  EXPECT_NE(compiled.find("\033[0;93;47m" + std::string(78, ' '), bar), std::string::npos) << compiled;
  EXPECT_NE(compiled.find(kPromptUtf8, bar), std::string::npos) << compiled;
  EXPECT_TRUE(fs::exists(quib / "Obj/Hello.exe"));
  EXPECT_TRUE(fs::exists(quib / "Bin/turboc.$ln"));  // the link request, written where Zumc ran
  expectToolsStored();

  const std::string ran = withKey([&] { app->runProgram(program.c_str()); });
  const auto output = ran.find("你好, Quib 42");
  ASSERT_NE(output, std::string::npos) << ran;
  EXPECT_LT(ran.find("\033[2J"), output);
  // The bar sets its colours again after the child, whatever the child did to the terminal's.
  EXPECT_NE(ran.find("\033[0;93;47m" + std::string(78, ' '), output), std::string::npos) << ran;
  EXPECT_NE(ran.find(kPromptUtf8, output), std::string::npos) << ran;
  text_info info;
  gettextinfo(&info);
  EXPECT_EQ(info.attribute, 0x7E);
  // The application has the screen again and has redrawn it.
  EXPECT_FALSE(term::console().suspended());
  EXPECT_NE(screenRow(24).find("F9"), std::string::npos);
}

TEST_F(Environment, AFailedCompileShowsTheDiagnosticsAndThePromptBarAndMakesNoProgram) {
  write(quib / "User/Broken.c", "main()\n{\n  int x = ;\n}\n");
  const std::string program = (quib / "User/Broken.c").string();
  const std::string out = withKey([&] { app->compileProgram(program.c_str()); });
  EXPECT_NE(out.find("Broken.c"), std::string::npos) << out;
  EXPECT_NE(out.find("error"), std::string::npos) << out;
  EXPECT_NE(out.find(kPromptUtf8), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(quib / "Obj/Broken.exe"));
  expectToolsStored();
  EXPECT_EQ(fs::canonical(fs::current_path()), fs::canonical(quib / "User"));
}

TEST_F(Environment, AMissingCompilerIsReportedAndTheLinkerGetsItsStoredNameBack) {
  fs::remove(quib / "Bin/VarnoIns.Cfg");
  write(quib / "User/Hello.c", "main() { return 0; }\n");
  const std::string program = (quib / "User/Hello.c").string();
  const std::string out = withKey([&] { app->compileProgram(program.c_str()); });
  EXPECT_NE(out.find("Bad command or file name"), std::string::npos) << out;
  EXPECT_NE(out.find(kPromptUtf8), std::string::npos) << out;
  EXPECT_TRUE(fs::exists(quib / "Bin/VarnoLoa.cfg"));
  EXPECT_FALSE(fs::exists(quib / "Bin/Vokl.exe"));
  EXPECT_FALSE(fs::exists(quib / "Bin/Zumc.Exe"));
  EXPECT_FALSE(fs::exists(quib / "Bin/VarnoIns.Cfg"));
}

// A file name with blanks, quotes, semicolons or a leading dash compiles and runs that file and
// nothing else: each program prints its own mark, and no other file appears anywhere.
TEST_F(Environment, AwkwardFileNamesCompileAndRunThatFileAndNothingElse) {
  const char* names[] = {"my prog.c", "say\"hi.c", "semi;touch PWNED.c", "-rf.c", "a'b $(touch PWNED).c"};
  int mark = 0;
  for (const char* name : names) {
    ++mark;
    SCOPED_TRACE(name);
    fs::path source = quib / "User" / name;
    write(source, "#include <stdio.h>\nmain()\n{\n  printf(\"mark-" + std::to_string(mark) + "\\n\");\n  return 0;\n}\n");
    const std::string program = source.string();
    setCurrentProgram(program.c_str());
    const std::string compiled = withKey([&] { app->compileProgram(currentProgram); });
    const std::string ran = withKey([&] { app->runProgram(currentProgram); });
    EXPECT_NE(ran.find("mark-" + std::to_string(mark) + "\n"), std::string::npos) << compiled << "\n----\n" << ran;
  }
  for (const auto& e : fs::recursive_directory_iterator(root))
    EXPECT_EQ(e.path().filename().string().rfind("PWNED", 0), std::string::npos) << e.path();
}

TEST_F(Environment, EscInTheHintBoxStillRunsTheExampleAndItsSourceBecomesCurrent) {
  record();
  bool hintShown = false;
  step([&](ScriptedConsole& s) {
    hintShown = screenHas("\xcc\xe1\xca\xbe");  // 提示
    s.pushKey(0x011B);
  });
  captureTerminal([&] { app->runExample(4); });
  EXPECT_TRUE(hintShown);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].line, "\\Quib\\Explore\\Imvo.Exe  \\Quib\\Explore\\QubVarno.Bmp");
  EXPECT_STREQ(currentProgram, dos::hostPath("\\Quib\\Explore\\Imvo.c").c_str());
  // F9 now compiles the example's source, and its program lands in \Quib\Obj.
  childLauncher() = savedLauncher;
  withKey([&] { app->compileProgram(currentProgram); });
  EXPECT_TRUE(fs::exists(quib / "Obj/Imvo.exe"));
}

// Basko is an outside program that this drive does not have: the command interpreter says so,
// and the source window opens all the same, empty, under the source's name.
TEST_F(Environment, AMissingExampleProgramIsReportedAndItsSourceWindowOpensAllTheSame) {
  step([](ScriptedConsole& s) { s.pushKey(0x1C0D); });  // OK in the hint box
  const std::string out = captureTerminal([&] { app->runExample(2); });
  EXPECT_NE(out.find("Bad command or file name"), std::string::npos) << out;
  const std::string source = dos::hostPath("\\Quib\\Explore\\Basko.c");
  EXPECT_STREQ(currentProgram, source.c_str());
  EXPECT_TRUE(screenHas("Basko.c"));
  EXPECT_FALSE(fs::exists(source));
}

// An extended key at the prompt bar (F9 here) is taken whole: its second half is not left to
// end the next wait at once.
TEST_F(Environment, AnExtendedKeyAtThePromptBarIsTakenWhole) {
  record();
  const std::string program = (quib / "User/Hello.c").string();
  rtl_key_inject(0x4300);  // F9
  rtl_key_inject(0x2C7A);  // z, the key after it
  captureTerminal([&] { app->runProgram(program.c_str()); });
  EXPECT_EQ(rtl_getch(), 'z');
}

}  // namespace
