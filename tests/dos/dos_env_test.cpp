// PATH in host form.
#include "dos/dos_system.h"
#include "temp_drive.h"

namespace {

using DosEnv = TempDrive;

// Each folder of the prefix becomes a host path, and ';' becomes ':'. The old value is appended
// unchanged, so the semicolon in "/odd;dir" survives. An unset or empty PATH leaves no trailing
// colon, which would put the current folder on the search path.
TEST_F(DosEnv, PathPrefixBecomesHostFoldersAndTheOldValueStays) {
  std::string d = root.string();
  struct Case {
    const char* old;  // nullptr: PATH not set
    std::string expect;
  } cases[] = {
      {"/usr/bin:/bin", d + "/Quib/Bin:" + d + "/Quib:/usr/bin:/bin"},
      {nullptr, d + "/Quib/Bin:" + d + "/Quib"},
      {"", d + "/Quib/Bin:" + d + "/Quib"},
      {"/odd;dir:/bin", d + "/Quib/Bin:" + d + "/Quib:/odd;dir:/bin"},
  };
  for (const Case& c : cases) {
    if (c.old) setenv("PATH", c.old, 1); else unsetenv("PATH");
    EXPECT_EQ(dos_setenv_path_prefix("\\Quib\\Bin;\\Quib;"), 0);
    EXPECT_EQ(std::string(getenv("PATH")), c.expect) << (c.old ? c.old : "(unset)");
  }
}

TEST_F(DosEnv, PutenvOfAPathEntryAsTheTutorBuildsIt) {
  setenv("PATH", "/usr/bin", 1);
  // Mixes DOS folders with a host PATH in one entry, so the two forms have to be told apart when
  // it is converted.
  std::string entry = std::string("PATH=\\Quib\\Bin;\\Quib;") + getenv("PATH");
  EXPECT_EQ(dos_putenv(entry.data()), 0);
  std::string d = root.string();
  EXPECT_EQ(std::string(getenv("PATH")), d + "/Quib/Bin:" + d + "/Quib:/usr/bin");
  // The folders' own spelling on disk wins, as in every DOS path.
  fs::create_directories(root / "QUIB/BIN2");
  std::string other = "PATH=C:\\quib\\bin2;/bin";
  EXPECT_EQ(dos_putenv(other.data()), 0);
  EXPECT_EQ(std::string(getenv("PATH")), d + "/QUIB/BIN2:/bin");
}

TEST_F(DosEnv, OtherEntriesAndBadOnes) {
  // Static because POSIX putenv keeps the caller's string itself in the environment, so the string
  // has to outlive the call.
  static char entry[] = "QUIBTEST=1";
  EXPECT_EQ(dos_putenv(entry), 0);
  EXPECT_STREQ(getenv("QUIBTEST"), "1");
  unsetenv("QUIBTEST");
  static char bad[] = "NOEQUALS";
  // Without an equals sign there is no name to set, so the entry is refused.
  EXPECT_EQ(dos_putenv(bad), -1);
}

}  // namespace
