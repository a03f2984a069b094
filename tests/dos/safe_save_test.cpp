// The safe save: a failed save changes nothing on disk; a good one keeps the old text as the
// backup, the mode and owner, and writes through symbolic links.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "dos/safe_save.h"
#include "support/small_file_limit.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// The extension is swapped, not appended, so the backup of prog.c is expected as prog.BAK.
const dos::SaveOptions withBackup{".BAK"};

// Comparing the whole set of names also catches a scratch file that a save leaves behind, which
// checks on single files would miss.
std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

// The mask drops the file type bits: a regular file's 0100644 comes back as 0644. stat follows
// symbolic links, and a failed stat gives 0 because st starts zeroed.
mode_t modeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

// Makes this test process the only one that sees a mount it makes (a mount namespace of its own,
// inside a user namespace when it lacks the right). False when the host allows neither.
bool ownMounts() {
  // -1 means not tried, 0 refused, 1 granted. It is set to 0 before the first attempt, so every
  // early return below is remembered as a refusal, and unshare, which lasts for the life of the
  // process, is not repeated.
  static int state = -1;
  if (state >= 0) return state == 1;
  state = 0;
  // Read before unshare: inside a new user namespace without a map, both calls would return the
  // overflow ids instead of the real ones.
  uid_t uid = ::getuid();
  gid_t gid = ::getgid();
  if (::unshare(CLONE_NEWNS) != 0) {
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    auto put = [](const char* file, const std::string& text) {
      std::ofstream(file) << text;
    };
    // The kernel lets an unprivileged process write gid_map only after setgroups is denied, so
    // this comes first.
    put("/proc/self/setgroups", "deny");
    // Maps one id: with uid 1000 the line is "0 1000 1", which makes the process root inside the
    // namespace while its files still belong to 1000 outside.
    put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
    put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
  }
  // The copied mounts may still be in a shared group with the host's; without this step the tmpfs
  // could show up outside the test.
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  state = 1;
  return true;
}

// A small tmpfs on a folder of the test's own, unmounted at the end.
class SmallDisk {
 public:
  SmallDisk(const std::string& folder, const std::string& options) : folder_(folder) {
    fs::create_directories(folder);
    // The order matters: when ownMounts fails, mount is not called, so nothing is mounted in the
    // host's own namespace.
    mounted_ = ownMounts() && ::mount("quibtest", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  // A test's SmallDisk is a local, so it is unmounted before the fixture's tmp goes. Streams
  // opened on the disk must be closed by then, since umount refuses a busy file system; declaring
  // them after the SmallDisk does that.
  ~SmallDisk() {
    if (mounted_) ::umount(folder_.c_str());
  }
  bool mounted() const { return mounted_; }

 private:
  std::string folder_;
  bool mounted_ = false;
};

// Fills the disk with one file until a write fails; the space is given back when it is deleted.
void fillUp(const std::string& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  char block[4096] = {};
  // A short write still counts as progress; the loop ends at the next call, which finds no room at
  // all.
  while (::write(fd, block, sizeof block) > 0) {
  }
  ::close(fd);
}

// Makes empty files until no inode is left.
void useAllInodes(const std::string& folder) {
  // O_EXCL makes each success a new file and so one inode used. The bound only stops the loop on a
  // disk without a small inode limit.
  for (int i = 0; i < 10000; ++i) {
    int fd = ::open((folder + "/f" + std::to_string(i)).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return;
    ::close(fd);
  }
}

class SafeSave : public ::testing::Test {
 protected:
  TempFolder tmp;
};

TEST_F(SafeSave, ANewFileTakesTheHostsDefaultModeAndHasNoBackup) {
  const std::string path = tmp.file("new.c");
  // The mask is fixed so the expected mode does not depend on the caller's: 0666 without 022 is
  // 0644. It belongs to the whole process, hence the restore right after the save.
  mode_t mask = ::umask(022);
  EXPECT_EQ(dos::saveFile(path, "main(){}", withBackup), dos::SaveResult::saved);
  ::umask(mask);
  EXPECT_EQ(tmp.read("new.c"), "main(){}");
  EXPECT_EQ(modeOf(path), 0644u);
  EXPECT_EQ(namesIn(tmp.dir()), std::set<std::string>{"new.c"});
}

TEST_F(SafeSave, EachSaveMakesTheOldTextTheBackupAndReplacesAnOlderOne) {
  const std::string path = tmp.write("prog.c", "one");
  // The text may also come in pieces, written one after another: "tw" and "o" make "two", which
  // the next save turns into the backup in place of "one".
  const std::string_view pieces[] = {"tw", "o"};
  EXPECT_EQ(dos::saveFile(path, pieces, withBackup), dos::SaveResult::saved);
  EXPECT_EQ(dos::saveFile(path, "three", withBackup), dos::SaveResult::saved);
  EXPECT_EQ(tmp.read("prog.c"), "three");
  EXPECT_EQ(tmp.read("prog.BAK"), "two");
  // Without the option the backup is left alone.
  EXPECT_EQ(dos::saveFile(path, "four"), dos::SaveResult::saved);
  EXPECT_EQ(tmp.read("prog.BAK"), "two");
  EXPECT_EQ(namesIn(tmp.dir()), (std::set<std::string>{"prog.BAK", "prog.c"}));
}

TEST_F(SafeSave, AWriteThatFailsAfterTheOpenTwiceInARowChangesNothing) {
  const std::string path = tmp.write("prog.c", std::string(3000, 'o'));
  tmp.write("prog.BAK", "older");
  // 9000 bytes cross the limit of 8192 while the 3000 old ones do not. The limit lives inside the
  // loop body, so it is gone before the files are read back, and the second attempt meets whatever
  // the first one left.
  const std::string text(9000, 'n');
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    SmallFileLimit limit(8192);
    std::string why;
    EXPECT_EQ(dos::saveFile(path, text, withBackup, &why), dos::SaveResult::cannotWrite);
    EXPECT_NE(why.find(path), std::string::npos) << why;
  }
  EXPECT_EQ(tmp.read("prog.c"), std::string(3000, 'o'));
  EXPECT_EQ(tmp.read("prog.BAK"), "older");
  EXPECT_EQ(namesIn(tmp.dir()), (std::set<std::string>{"prog.BAK", "prog.c"}));
}

TEST_F(SafeSave, AFullDiskTwiceInARowChangesNothing) {
  const std::string disk = tmp.file("disk");
  // 64k holds the 20000 old bytes, the small backup and, once the filler is gone, the 30000 new
  // bytes beside them. The 64 inodes are plenty, so only space runs out.
  SmallDisk small(disk, "size=64k,nr_inodes=64");
  if (!small.mounted()) GTEST_SKIP() << "this host lets no test mount a small tmpfs";
  const std::string path = disk + "/prog.c";
  const std::string original(20000, 'o');
  { std::ofstream(path, std::ios::binary) << original; }
  { std::ofstream(disk + "/prog.BAK", std::ios::binary) << "older"; }
  fillUp(disk + "/filler");
  // Taken after the filler is made, so the filler belongs to the expected names.
  const auto before = namesIn(disk);
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    EXPECT_EQ(dos::saveFile(path, std::string(30000, 'n'), withBackup), dos::SaveResult::cannotWrite);
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), original);
    std::ifstream bak(disk + "/prog.BAK", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(bak), {}), "older");
    EXPECT_EQ(namesIn(disk), before);
  }
  // With room again the same save goes through.
  fs::remove(disk + "/filler");
  EXPECT_EQ(dos::saveFile(path, std::string(30000, 'n'), withBackup), dos::SaveResult::saved);
  std::ifstream bak(disk + "/prog.BAK", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(bak), {}), original);
}

TEST_F(SafeSave, NoFreeInodeChangesNothing) {
  const std::string disk = tmp.file("disk");
  // Here space is ample and inodes are few: a save that needs a new file beside the old one has to
  // fail when creating it.
  SmallDisk small(disk, "size=1m,nr_inodes=16");
  if (!small.mounted()) GTEST_SKIP() << "this host lets no test mount a small tmpfs";
  const std::string path = disk + "/prog.c";
  { std::ofstream(path, std::ios::binary) << "only copy"; }
  { std::ofstream(disk + "/prog.BAK", std::ios::binary) << "older"; }
  useAllInodes(disk);
  const auto before = namesIn(disk);
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_EQ(dos::saveFile(path, "new text", withBackup), dos::SaveResult::cannotWrite);
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "only copy");
    std::ifstream bak(disk + "/prog.BAK", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(bak), {}), "older");
    EXPECT_EQ(namesIn(disk), before);
  }
}

TEST_F(SafeSave, AFolderIsNeverRenamed) {
  struct Case {
    const char* folder;  // made as a folder before the save
  };
  // In the first case the target itself is a folder, in the second the backup's name is taken by
  // one. The entry inside shows that the folder was neither moved nor emptied.
  for (const Case& c : {Case{"prog.c"}, Case{"prog.BAK"}}) {
    SCOPED_TRACE(c.folder);
    TempFolder t;
    if (std::string(c.folder) != "prog.c") t.write("prog.c", "text");
    fs::create_directories(t.dir() / c.folder / "inside");
    const auto before = namesIn(t.dir());
    EXPECT_EQ(dos::saveFile(t.file("prog.c"), "new", withBackup), dos::SaveResult::cannotCreate);
    EXPECT_TRUE(t.exists(std::string(c.folder) + "/inside"));
    EXPECT_EQ(namesIn(t.dir()), before);
  }
  // Missing parent folders are an error and are not created.
  EXPECT_EQ(dos::saveFile(tmp.file("no/such/folder.c"), "x"), dos::SaveResult::cannotCreate);
  EXPECT_FALSE(tmp.exists("no"));
}

TEST_F(SafeSave, TheModeAndTheOwnerAreKept) {
  // None of these modes is the 0644 a new file gets under the common mask 022, so a save that
  // forgets to copy the mode shows up.
  for (mode_t mode : {0600u, 0640u, 0755u}) {
    const std::string path = tmp.write("prog.c", "old");
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    EXPECT_EQ(dos::saveFile(path, "new", withBackup), dos::SaveResult::saved);
    EXPECT_EQ(modeOf(path), mode);
  }
  const std::string path = tmp.write("given.c", "old");
  // Two different numbers, so that a swapped user and group would be noticed. The mode checks
  // above have already run when this skips.
  if (::chown(path.c_str(), 4321, 4322) != 0) GTEST_SKIP() << "only a privileged test can give a file away";
  EXPECT_EQ(dos::saveFile(path, "new"), dos::SaveResult::saved);
  struct stat st {};
  ::stat(path.c_str(), &st);
  EXPECT_EQ(st.st_uid, 4321u);
  EXPECT_EQ(st.st_gid, 4322u);
}

TEST_F(SafeSave, AReadOnlyFileStaysAsItIs) {
  const std::string path = tmp.write("prog.c", "old");
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  // Root passes this check whatever the mode, and so does a process that ownMounts has made root
  // in its own user namespace. For others the save must look at the file's own mode, as a rename
  // over it would need rights on the folder only.
  if (::access(path.c_str(), W_OK) == 0) GTEST_SKIP() << "a privileged test may write any file";
  EXPECT_EQ(dos::saveFile(path, "new", withBackup), dos::SaveResult::cannotCreate);
  EXPECT_EQ(tmp.read("prog.c"), "old");
  EXPECT_EQ(namesIn(tmp.dir()), std::set<std::string>{"prog.c"});
}

TEST_F(SafeSave, ASymbolicLinkIsSavedThroughToItsTarget) {
  tmp.write("real/prog.c", "old");
  fs::create_directories(tmp.dir() / "links");
  // A relative target counts from the link's folder, links, not from the working directory. The
  // backup is expected next to the real file, not next to a link.
  fs::create_symlink("../real/prog.c", tmp.dir() / "links/first.c");
  fs::create_symlink(tmp.file("links/first.c"), tmp.dir() / "links/second.c");  // a link to a link
  EXPECT_EQ(dos::saveFile(tmp.file("links/second.c"), "new", withBackup), dos::SaveResult::saved);
  EXPECT_TRUE(fs::is_symlink(tmp.dir() / "links/second.c"));
  EXPECT_TRUE(fs::is_symlink(tmp.dir() / "links/first.c"));
  EXPECT_EQ(tmp.read("real/prog.c"), "new");
  EXPECT_EQ(tmp.read("real/prog.BAK"), "old");
  EXPECT_EQ(namesIn(tmp.dir() / "links"), (std::set<std::string>{"first.c", "second.c"}));
  // A link whose target does not exist yet makes it.
  fs::create_symlink("later.c", tmp.dir() / "links/dangling.c");
  EXPECT_EQ(dos::saveFile(tmp.file("links/dangling.c"), "made", withBackup), dos::SaveResult::saved);
  EXPECT_EQ(tmp.read("links/later.c"), "made");
  // Links that go round in circles are an error.
  fs::create_symlink("loop2.c", tmp.dir() / "links/loop1.c");
  fs::create_symlink("loop1.c", tmp.dir() / "links/loop2.c");
  EXPECT_EQ(dos::saveFile(tmp.file("links/loop1.c"), "x"), dos::SaveResult::cannotCreate);
}

TEST_F(SafeSave, ALongNameStillFindsRoomForItsScratchFile) {
  // The name has 252 bytes and its backup 254, just under the usual limit of 255, so a scratch
  // name made by adding more than three characters to it would be refused.
  const std::string name = std::string(250, 'a') + ".c";
  const std::string path = tmp.write(name, "old");
  EXPECT_EQ(dos::saveFile(path, "new", withBackup), dos::SaveResult::saved);
  EXPECT_EQ(tmp.read(name), "new");
  EXPECT_EQ(tmp.read(std::string(250, 'a') + ".BAK"), "old");
}

TEST(SafeSaveNames, TheExtensionIsReplacedOrAdded) {
  struct Case {
    const char *in, *out;
  };
  // Only the last dot of the last path part counts: a.b.c keeps a.b, and the dot in the folder d.x
  // is ignored, so name gets the extension added.
  for (const Case& c : {Case{"/d/prog.c", "/d/prog.BAK"}, Case{"/d/Makefile", "/d/Makefile.BAK"},
                        Case{"/d/a.b.c", "/d/a.b.BAK"}, Case{"/d.x/name", "/d.x/name.BAK"},
                        Case{"name", "name.BAK"}})
    EXPECT_EQ(dos::withExtension(c.in, ".BAK"), c.out) << c.in;
}

}  // namespace
