// Zumc and Vokl on a throwaway drive, driven exactly as the tutor drives them.
#include "zumc_fixture.h"

#include <sstream>

namespace {

using Zumc = ZumcDrive;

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

// A failed compile or link reports one line per message, in the DOS compiler's form with the
// file as the learner named it, and leaves no executable: a run afterwards cannot start the old
// one as if the new program had built.
TEST_F(Zumc, AFailedCompileOrLinkReportsAndRemovesTheOldProgram) {
  struct Case {
    const char* source;
    const char* message;
  } cases[] = {
      {"main()\n{\n  int x = ;\n}\n", "\nError Prog.c 3: expected expression before ';' token\n"},
      {"main()\n{\n  char *s = \"\xc4\xe3\";\n  int k = \xc4\xe3;\n}\n", "\nError Prog.c 4: stray '\xe4\xbd\xa0' in program\n"},
      {"main()\n{\n  not_defined_anywhere();\n}\n", "\nError: Undefined symbol not_defined_anywhere in module Prog.c\n"},
  };
  for (const Case& c : cases) {
    write(quib / "User/Prog.c", kHello);
    ASSERT_EQ(compile((quib / "User/Prog.c").string()), 0) << output;
    write(quib / "User/Prog.c", c.source);
    EXPECT_EQ(compile((quib / "User/Prog.c").string()), 1) << c.source;
    EXPECT_NE(output.find(c.message), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(quib / "Obj/Prog.exe")) << c.source;
    // Every line is the tool's banner, a file heading or one whole message; nothing of the host's
    // notes, source quotes or carets.
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
      bool known = line.rfind("Zumc ", 0) == 0 || line.rfind("Vokl ", 0) == 0 || line == "Prog.c:" ||
                   line.rfind("Error ", 0) == 0 || line.rfind("Error: ", 0) == 0 ||
                   line.rfind("Warning ", 0) == 0 || line.rfind("Compile failed", 0) == 0;
      EXPECT_TRUE(known) << line << "\n" << output;
    }
    EXPECT_EQ(run("\\Quib\\Obj\\Prog"), -1);
    EXPECT_NE(output.find("Bad command or file name"), std::string::npos) << output;
  }
  for (const auto& e : fs::directory_iterator(quib / "Obj"))
    EXPECT_TRUE(e.path().filename() == "Prog.obj") << e.path();
}

// Each undefined symbol is named once, in the module that calls it, and the failed link does not
// name the program it did not make.
TEST_F(Zumc, EveryUndefinedSymbolNamesTheLearnersModule) {
  write(quib / "User/Two.c", "main()\n{\n  first_one();\n  second_one();\n  first_one();\n}\n");
  write(quib / "User/Helper.c", "helper()\n{\n  third_one();\n}\n");
  EXPECT_EQ(compile((quib / "User/Two.c").string() + " " + (quib / "User/Helper.c").string()), 1);
  const size_t link = output.find("Vokl ");
  ASSERT_NE(link, std::string::npos) << output;
  EXPECT_EQ(output.substr(output.find('\n', link) + 1),
            "Error: Undefined symbol first_one in module Two.c\n"
            "Error: Undefined symbol second_one in module Two.c\n"
            "Error: Undefined symbol third_one in module Helper.c\n"
            "Error: link failed\n");
  write(quib / "User/Two.c", kHello);
  EXPECT_EQ(compile((quib / "User/Two.c").string()), 0) << output;
  EXPECT_NE(output.find("\nTwo.exe\n"), std::string::npos) << output;
}

// Warnings come one line each too; the host library's note on gets adds nothing.
TEST_F(Zumc, WarningsAreOneLineEach) {
  write(quib / "User/w.c", "#include <stdio.h>\nmain()\n{\n  char s[9]; int *p = 5;\n  gets(s);\n  printf(\"%d\\n\", *s);\n}\n");
  EXPECT_EQ(compile((quib / "User/w.c").string()), 0) << output;
  EXPECT_NE(output.find("\nWarning w.c 4: initialization of 'int *' from 'int' makes pointer from integer without a cast\n"),
            std::string::npos)
      << output;
  EXPECT_EQ(output.find("gets"), std::string::npos) << output;
  // Turbo C had no word on a result left unused, whatever the host library marks.
  write(quib / "User/u.c", "#include <string.h>\n#include <stdlib.h>\nmain()\n{\n  strdup(\"x\");\n  realloc(0, 4);\n}\n");
  EXPECT_EQ(compile((quib / "User/u.c").string()), 0) << output;
  EXPECT_EQ(output.find("Warning"), std::string::npos) << output;
}

// The learner's file name reaches the compiler in its host form (UTF-8) and is quoted as it is.
TEST_F(Zumc, AChineseFileNameIsQuotedWhole) {
  fs::path chinese = quib / "User/\xe7\xbb\x83\xe4\xb9\xa0.c";  // 练习.c
  write(chinese, "main()\n{\n  int x = ;\n}\n");
  EXPECT_EQ(compile(chinese.string()), 1);
  EXPECT_NE(output.find("\nError \xe7\xbb\x83\xe4\xb9\xa0.c 3: "), std::string::npos) << output;
}

// A Chinese character typed outside a string is named as the character, once, not as two bytes.
TEST_F(Zumc, AStrayChineseCharacterIsNamedWhole) {
  write(quib / "User/s.c", "main()\n{\n  int \xd6\xd0 = 1;\n  int x = 2 \\ 3;\n}\n");  // 中, then a stray ASCII byte
  EXPECT_EQ(compile((quib / "User/s.c").string()), 1);
  EXPECT_NE(output.find("\nError s.c 3: stray '\xe4\xb8\xad' in program\n"), std::string::npos) << output;
  EXPECT_EQ(output.find("\\326"), std::string::npos) << output;
  EXPECT_NE(output.find("\nError s.c 4: stray '\\' in program\n"), std::string::npos) << output;
}

TEST_F(Zumc, NamesWithBlanksAndLongNames) {
  fs::path odd = quib / "User/my prog;x.c";
  write(odd, kHello);
  EXPECT_EQ(compile("\"" + odd.string() + "\""), 0) << output;
  EXPECT_TRUE(fs::exists(quib / "Obj/my prog;.exe"));  // the name part holds eight characters
  write(quib / "User/LongProgramName.c", kHello);
  EXPECT_EQ(compile((quib / "User/LongProgramName.c").string()), 0) << output;
  char name[4 * MAXFILE];
  dos_program_name((quib / "User/LongProgramName.c").c_str(), name, sizeof name);
  EXPECT_EQ(run(std::string("\\Quib\\Obj\\") + name), 0);
  EXPECT_EQ(output, "hello 42\n");
}

// Two Chinese names that differ in their third character make two programs, each run by its name.
TEST_F(Zumc, ChineseNamesKeepTheirWholeProgramName) {
  const std::string one = "\xe7\xa8\x8b\xe5\xba\x8f\xe4\xb8\x80", two = "\xe7\xa8\x8b\xe5\xba\x8f\xe4\xba\x8c";  // 程序一, 程序二
  write(quib / ("User/" + one + ".c"), "#include <stdio.h>\nmain() { puts(\"ONE\"); return 0; }\n");
  write(quib / ("User/" + two + ".c"), "#include <stdio.h>\nmain() { puts(\"TWO\"); return 0; }\n");
  ASSERT_EQ(compile((quib / ("User/" + one + ".c")).string()), 0) << output;
  ASSERT_EQ(compile((quib / ("User/" + two + ".c")).string()), 0) << output;
  EXPECT_TRUE(fs::exists(quib / ("Obj/" + one + ".exe")));
  EXPECT_TRUE(fs::exists(quib / ("Obj/" + two + ".exe")));
  EXPECT_EQ(run("\\Quib\\Obj\\" + one), 0);
  EXPECT_EQ(output, "ONE\n");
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
