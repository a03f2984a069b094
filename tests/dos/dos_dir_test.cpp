// Path splitting, directories, the drive and renames.
#include <errno.h>

#include "dos/dos_dir.h"
#include "temp_drive.h"

namespace {

TEST(DosFnsplit, Pieces) {
  struct Case {
    const char* path;
    const char *drive, *dir, *name, *ext;
    int flags;
  } cases[] = {
      {"C:\\Quib\\User\\Hello.c", "C:", "\\Quib\\User\\", "Hello", ".c", DRIVE | DIRECTORY | FILENAME | EXTENSION},
      {"/home/ann/Quib/User/hello.c", "", "/home/ann/Quib/User/", "hello", ".c", DIRECTORY | FILENAME | EXTENSION},
      {"LongProgramName.cpp", "", "", "LongProg", ".cpp", FILENAME | EXTENSION},
      {"a.b.c", "", "", "a.b", ".c", FILENAME | EXTENSION},
      // A UTF-8 host name keeps the whole characters that fit in eight bytes.
      {"/u/\xe7\xa8\x8b\xe5\xba\x8f\xe4\xb8\x80.c", "", "/u/", "\xe7\xa8\x8b\xe5\xba\x8f", ".c",
       DIRECTORY | FILENAME | EXTENSION},
      {"ab\xe4\xb8\xad\xe6\x96\x87.c", "", "", "ab\xe4\xb8\xad\xe6\x96\x87", ".c", FILENAME | EXTENSION},
      {"noext", "", "", "noext", "", FILENAME},
      {"/dir.d/file", "", "/dir.d/", "file", "", DIRECTORY | FILENAME},
      {"x.longext", "", "", "x", ".lon", FILENAME | EXTENSION},
      {"*.c", "", "", "*", ".c", WILDCARDS | FILENAME | EXTENSION},
      {"/tmp/", "", "/tmp/", "", "", DIRECTORY},
      {"", "", "", "", "", 0},
  };
  for (const Case& c : cases) {
    char drive[MAXDRIVE], dir[MAXDIR], name[MAXFILE], ext[MAXEXT];
    EXPECT_EQ(dos_fnsplit(c.path, drive, dir, name, ext), c.flags) << c.path;
    EXPECT_STREQ(drive, c.drive) << c.path;
    EXPECT_STREQ(dir, c.dir) << c.path;
    EXPECT_STREQ(name, c.name) << c.path;
    EXPECT_STREQ(ext, c.ext) << c.path;
  }
}

// The program's name counts a Chinese character as two bytes, as DOS did with its GB2312 form.
TEST(DosProgramName, EightDosBytes) {
  const struct {
    const char *path, *name;
  } cases[] = {
      {"/u/hello.c", "hello"},
      {"C:\\Quib\\User\\LongProgramName.c", "LongProg"},
      {"ex3.5.c", "ex3.5"},
      {"/u/\xe7\xa8\x8b\xe5\xba\x8f\xe4\xb8\x80.c", "\xe7\xa8\x8b\xe5\xba\x8f\xe4\xb8\x80"},     // 程序一
      {"\xe7\xbb\x83\xe4\xb9\xa0\xe7\xa8\x8b\xe5\xba\x8f\xe4\xb8\x80.c",                      // 练习程序一
       "\xe7\xbb\x83\xe4\xb9\xa0\xe7\xa8\x8b\xe5\xba\x8f"},
      {"a\xe7\xbb\x83\xe4\xb9\xa0\xe7\xa8\x8b\xe5\xba\x8f.c", "a\xe7\xbb\x83\xe4\xb9\xa0\xe7\xa8\x8b"},  // a练习程序
      {"noext", "noext"},
  };
  for (const auto& c : cases) {
    char name[4 * MAXFILE];
    EXPECT_EQ(dos_program_name(c.path, name, sizeof name), (int)strlen(c.name)) << c.path;
    EXPECT_STREQ(name, c.name) << c.path;
  }
  char tiny[3];
  EXPECT_EQ(dos_program_name("/u/hello.c", tiny, sizeof tiny), -1);
  EXPECT_STREQ(tiny, "");
}

TEST(DosFnsplit, LongHostDirectoryIsCutNotOverflowed) {
  std::string longDir = "/" + std::string(200, 'd') + "/prog.c";
  struct {
    char dir[MAXDIR];
    char guard[8];
  } b;
  // guard lies right behind dir, so a write even one byte too long would change a G.
  memset(b.guard, 'G', sizeof b.guard);
  char name[MAXFILE];
  // Null is passed for the pieces that aren't wanted. The folder part is 202 characters long;
  // cutting it must not spoil the name behind it.
  dos_fnsplit(longDir.c_str(), nullptr, b.dir, name, nullptr);
  EXPECT_EQ(strlen(b.dir), (size_t)MAXDIR - 1);
  EXPECT_EQ(std::string(b.guard, 8), "GGGGGGGG");
  EXPECT_STREQ(name, "prog");
}

using DosDir = TempDrive;

// A failed change leaves the current folder as it was, and a buffer too small for the path gives
// null instead of a cut path.
TEST_F(DosDir, ChdirTakesDosAndHostPaths) {
  EXPECT_EQ(dos_chdir("\\QUIB\\BIN"), 0);
  char cwd[4096];
  ASSERT_NE(dos_getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_EQ(std::string(cwd), (root / "Quib/Bin").string());
  EXPECT_EQ(dos_chdir((root / "Quib/User").c_str()), 0);
  EXPECT_EQ(fs::current_path(), root / "Quib/User");
  EXPECT_EQ(dos_chdir("\\Quib\\Missing"), -1);
  EXPECT_EQ(fs::current_path(), root / "Quib/User");
  EXPECT_EQ(dos_getcwd(cwd, 3), nullptr);
}

// Drives count from 0 for A, so 2 is C. Choosing another drive changes neither the current drive
// nor the current folder.
TEST_F(DosDir, OneDriveC) {
  EXPECT_EQ(dos_getdisk(), 2);
  dos_setdisk(0);
  EXPECT_EQ(dos_getdisk(), 2);
  EXPECT_EQ(fs::current_path(), root / "Quib/User");
}

// Existing names are found in any case, while the new file gets exactly the spelling asked for.
TEST_F(DosDir, RenameMapsBothNamesAndNeverReplaces) {
  write(root / "Quib/Bin/VarnoIns.Cfg", "compiler");
  EXPECT_EQ(dos_rename("\\Quib\\Bin\\VarnoIns.Cfg", "\\Quib\\Bin\\Zumc.Exe"), 0);
  EXPECT_EQ(read(root / "Quib/Bin/Zumc.Exe"), "compiler");
  EXPECT_EQ(dos_rename("\\QUIB\\BIN\\ZUMC.EXE", "\\Quib\\Bin\\VarnoIns.Cfg"), 0);
  EXPECT_TRUE(fs::exists(root / "Quib/Bin/VarnoIns.Cfg"));
  // An existing file of the new name is kept and the rename fails.
  write(root / "Quib/Bin/Vokl.exe", "old");
  // The target differs from Vokl.exe only in case. A plain rename would create a second file next
  // to it, so the check for an existing name has to ignore case.
  EXPECT_EQ(dos_rename("\\Quib\\Bin\\VarnoIns.Cfg", "\\Quib\\Bin\\VOKL.EXE"), -1);
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(read(root / "Quib/Bin/Vokl.exe"), "old");
  EXPECT_EQ(read(root / "Quib/Bin/VarnoIns.Cfg"), "compiler");
  // A change of case only.
  EXPECT_EQ(dos_rename("\\Quib\\Bin\\vokl.exe", "\\Quib\\Bin\\VOKL.EXE"), 0);
  // Here the name already "in use" is the file itself, so the refusal above must not apply.
  // Checking both spellings proves that the name on disk really changed.
  EXPECT_TRUE(fs::exists(root / "Quib/Bin/VOKL.EXE"));
  EXPECT_FALSE(fs::exists(root / "Quib/Bin/Vokl.exe"));
  // A missing file fails.
  EXPECT_EQ(dos_rename("\\Quib\\Bin\\none", "\\Quib\\Bin\\other"), -1);
}

}  // namespace

// The drive of a program file is the folder above the Quib folder that holds it, however deep;
// the file's own name never counts, though Quib's own file is named Quib too.
TEST(DosDrive, TakenFromTheProgramsPath) {
  struct Case {
    const char* program;
    const char* drive;  // null: none found
  };
  const Case cases[] = {
      {"/d/Quib/Quib", "/d"},
      {"/d/e/QUIB/Readme.exe", "/d/e"},
      {"/d/Quib/Bin/Zumc.Exe", "/d"},
      {"/Quib/Quib", "/"},
      {"/d/Quib", nullptr},
      {"/d/x/prog", nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.program);
    char out[PATH_MAX] = "unchanged";
    EXPECT_EQ(dos_drive_of_program(k.program, out, sizeof out), k.drive ? 1 : 0);
    EXPECT_STREQ(out, k.drive ? k.drive : "unchanged");
  }
}

// A relative drive folder is made absolute at once, so it still names the same folder after the
// current directory has moved.
TEST_F(DosDir, RelativeDriveFolderIsMadeAbsolute) {
  fs::current_path(root / "Quib");
  dos_set_drive_root("..");
  EXPECT_EQ(fs::path(dos_drive_root()), fs::canonical(root));
  fs::current_path(root / "Quib/User");
  EXPECT_EQ(dos::hostPath("\\Quib\\Bin"), (fs::canonical(root) / "Quib/Bin").string());
  dos_set_drive_root(".");
  EXPECT_EQ(fs::path(dos_drive_root()), fs::canonical(root / "Quib/User"));
}
