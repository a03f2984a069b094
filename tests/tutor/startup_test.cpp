// Start-up steps that need no terminal: graphics mode from the argument count and the search
// path that every child inherits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include <unistd.h>

#include "dos/dos_path.h"
#include "startup.h"

namespace {

// The count includes the program's own name, as in argc, so 1 means no arguments and 2 is the
// first count that turns graphics on.
TEST(Startup, AnyArgumentSwitchesGraphicsModeOn) {
  EXPECT_EQ(graphicsModeFor(1), 0);
  EXPECT_EQ(graphicsModeFor(2), 1);
  EXPECT_EQ(graphicsModeFor(4), 1);
}

TEST(Startup, SearchPathEntryPutsTheProductFoldersFirst) {
  struct Case {
    const char* old;
    const char* entry;
  };
  // An empty and a null old value give the same entry, which keeps the semicolon after the last
  // folder.
  for (const Case& k : {Case{"C:\\DOS;C:\\UTIL", "PATH=\\Quib\\Bin;\\Quib;C:\\DOS;C:\\UTIL"},
                        Case{"", "PATH=\\Quib\\Bin;\\Quib;"}, Case{nullptr, "PATH=\\Quib\\Bin;\\Quib;"}}) {
    char* entry = makeSearchPathEntry(k.old);
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry, k.entry);
    // The entry is heap memory that the caller owns and releases with free, not delete.
    std::free(entry);
  }
}

// The environment gets the host form: the drive's Quib/Bin and Quib folders, then the old value.
class SearchPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRoot_ = dos_drive_root();
    if (const char* p = std::getenv("PATH")) savedPath_ = p;
    // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string; drive_
    // then takes the finished name.
    std::string pattern = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/quib-startup-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    drive_ = pattern;
    dos_set_drive_root(drive_.c_str());
  }
  void TearDown() override {
    // The optional tells a PATH that was unset from one that was empty, so each is put back as it
    // was.
    if (savedPath_)
      setenv("PATH", savedPath_->c_str(), 1);
    else
      unsetenv("PATH");
    dos_set_drive_root(savedRoot_.c_str());
    // rmdir removes only an empty folder, which is enough while the tests create nothing under the
    // drive root.
    rmdir(drive_.c_str());
  }
  std::string drive_;

 private:
  std::string savedRoot_;
  std::optional<std::string> savedPath_;
};

TEST_F(SearchPathTest, AnOldValueFollowsThePrefix) {
  setenv("PATH", "/usr/local/bin:/usr/bin", 1);
  extendSearchPath();
  ASSERT_NE(std::getenv("PATH"), nullptr);
  EXPECT_EQ(std::string(std::getenv("PATH")), drive_ + "/Quib/Bin:" + drive_ + "/Quib:/usr/local/bin:/usr/bin");
}

// Unlike the DOS entry, the host form ends without a separator when there is no old value.
TEST_F(SearchPathTest, AnUnsetPathGetsThePrefixAlone) {
  unsetenv("PATH");
  extendSearchPath();
  ASSERT_NE(std::getenv("PATH"), nullptr);
  EXPECT_EQ(std::string(std::getenv("PATH")), drive_ + "/Quib/Bin:" + drive_ + "/Quib");
}

}  // namespace
