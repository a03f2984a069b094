// The file editor: loading a host file as its bytes, saving with and without a backup, failed
// saves, the closing questions.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <memory>

#include "editor_fixture.h"
#include "support/small_file_limit.h"

namespace {

// Loads, edits, saves and closes TFileEditor on real files in a temporary folder and compares the
// bytes on disk. Text goes in through key events or insertText. DialogRecorder takes the place of
// the editor's dialogs: it logs the code and argument of each request and replies from its answers
// in order, so a test can check which question was asked and choose the reply. The editor flags,
// the clipboard pointer and the saving hook are static and shared by all editors, so tests that
// change the last two put them back to null.
class FileEditorTest : public ::testing::Test {
 protected:
  void SetUp() override { DialogRecorder::install(); }
  std::unique_ptr<TFileEditor> open(const std::string& path) {
    return std::make_unique<TFileEditor>(TRect(0, 0, 40, 10), nullptr, nullptr, nullptr,
                                         path.c_str());
  }
  TempFolder dir;
};

TEST_F(FileEditorTest, LoadsTheBytesAsTheyAreAndSavesThemBack) {
  // The length is given because the text holds a zero byte: 6 for the code, 2 for CR LF, 4 for the
  // Chinese text and 4 single bytes make 16.
  const std::string bytes = std::string("int a;\r\n\xd6\xd0\xce\xc4\x00\xff\tx", 16);
  dir.write("a.c", bytes);
  auto ed = open(dir.file("a.c"));
  ASSERT_TRUE(ed->isValid);
  EXPECT_EQ(textOf(*ed), bytes);
  EXPECT_FALSE(ed->modified);
  EXPECT_STREQ(ed->fileName, dir.file("a.c").c_str());
  TEditor::editorFlags = 0;
  ASSERT_TRUE(ed->save());
  EXPECT_EQ(dir.read("a.c"), bytes);
  EXPECT_TRUE(DialogRecorder::calls.empty());
}

TEST_F(FileEditorTest, AnLfOnlyFileEditsByItsLinesAndKeepsThem) {
  dir.write("lf.c", "one\ntwo\nthree\n");
  auto ed = open(dir.file("lf.c"));
  // Three line ends make four lines, the last one empty.
  EXPECT_EQ(ed->limit.y, 4);
  pressKey(*ed, kbDown);
  pressKey(*ed, kbEnd);
  typeText(*ed, "!");
  pressKey(*ed, kbEnter);
  typeText(*ed, "new");
  TEditor::editorFlags = 0;
  ASSERT_TRUE(ed->save());
  // Enter put CR LF after two!, and the LF that used to end two now ends new; the other line ends
  // are untouched.
  EXPECT_EQ(dir.read("lf.c"), "one\ntwo!\r\nnew\nthree\n");
}

TEST_F(FileEditorTest, AMissingFileGivesAnEmptyEditorWithThatNameAndNoMessage) {
  auto ed = open(dir.file("new.c"));
  EXPECT_TRUE(ed->isValid);
  EXPECT_EQ(ed->bufLen, 0u);
  EXPECT_STREQ(ed->fileName, dir.file("new.c").c_str());
  EXPECT_TRUE(DialogRecorder::calls.empty());
  EXPECT_FALSE(dir.exists("new.c"));
}

TEST_F(FileEditorTest, ARelativeNameBecomesAFullPath) {
  char cwd[4096];
  ASSERT_TRUE(getcwd(cwd, sizeof cwd));
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  // sub does not exist, so the .. has to be resolved in the text of the path.
  auto ed = open("sub/../b.c");
  EXPECT_STREQ(ed->fileName, dir.file("b.c").c_str());
  ASSERT_EQ(chdir(cwd), 0);
}

TEST_F(FileEditorTest, SizeLimitAndReadErrors) {
  // The two sides of the limit: maxBufLength bytes still load, one more does not.
  dir.write("max.c", std::string(maxBufLength, 'x'));
  dir.write("big.c", std::string(maxBufLength + 1, 'x'));
  std::filesystem::create_directory(dir.file("folder.c"));

  auto ok = open(dir.file("max.c"));
  EXPECT_TRUE(ok->isValid);
  EXPECT_EQ(ok->bufLen, maxBufLength);
  EXPECT_TRUE(DialogRecorder::calls.empty());

  auto big = open(dir.file("big.c"));
  EXPECT_FALSE(big->isValid);
  // cmValid is what Turbo Vision asks of a freshly built view; False has it thrown away instead of
  // inserted.
  EXPECT_FALSE(big->valid(cmValid));
  EXPECT_EQ(DialogRecorder::codes(), std::vector<int>{edOutOfMemory});

  DialogRecorder::calls.clear();
  auto folder = open(dir.file("folder.c"));
  EXPECT_FALSE(folder->isValid);
  ASSERT_EQ(DialogRecorder::codes(), std::vector<int>{edReadError});
  EXPECT_EQ(DialogRecorder::calls[0].arg, dir.file("folder.c"));
}

// A named pipe with no writer would hold the open for ever, a device may never end: whatever is
// not a regular file gives the read error at once (a hang here fails the test by its time-out).
TEST_F(FileEditorTest, WhatIsNoRegularFileGivesTheReadErrorWithoutWaiting) {
  ASSERT_EQ(mkfifo(dir.file("pipe.c").c_str(), 0600), 0);
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string sockPath = dir.file("sock.c");
  // sun_path is a small fixed array; strictly less leaves room for the terminator that strcpy
  // adds.
  ASSERT_LT(sockPath.size(), sizeof addr.sun_path);
  std::strcpy(addr.sun_path, sockPath.c_str());
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  // The link leads to the pipe, so the check has to look at the target, yet the message must name
  // the link.
  ASSERT_EQ(symlink(dir.file("pipe.c").c_str(), dir.file("link.c").c_str()), 0);

  for (const std::string path : {dir.file("pipe.c"), sockPath, dir.file("link.c"), std::string("/dev/null")}) {
    DialogRecorder::calls.clear();
    auto ed = open(path);
    EXPECT_FALSE(ed->isValid) << path;
    ASSERT_EQ(DialogRecorder::codes(), std::vector<int>{edReadError}) << path;
    EXPECT_EQ(DialogRecorder::calls[0].arg, path);
  }
  close(sock);
}

TEST_F(FileEditorTest, EachSaveKeepsThePreviousContentsAsBak) {
  dir.write("prog.c", "first");
  auto ed = open(dir.file("prog.c"));
  typeText(*ed, "2");
  ASSERT_TRUE(ed->save());
  // A fresh editor has its cursor at the start, so typed text lands before the old; the next save
  // finds 2first on disk and makes that the backup.
  EXPECT_EQ(dir.read("prog.c"), "2first");
  EXPECT_EQ(dir.read("prog.BAK"), "first");
  typeText(*ed, "3");
  ASSERT_TRUE(ed->save());
  EXPECT_EQ(dir.read("prog.c"), "23first");
  EXPECT_EQ(dir.read("prog.BAK"), "2first");
  EXPECT_FALSE(ed->modified);
  EXPECT_TRUE(DialogRecorder::calls.empty());
}

TEST_F(FileEditorTest, BackupNamesAndSavesWithoutBackup) {
  struct Case {
    const char* file;
    const char* backup;
  };
  // BAK replaces what follows the last dot of the file name and is added when there is none; the
  // dot in dir.x belongs to the folder and does not count.
  for (const Case& c : {Case{"Makefile", "Makefile.BAK"}, Case{"a.b.c", "a.b.BAK"},
                        Case{"dir.x/name", "dir.x/name.BAK"}}) {
    SCOPED_TRACE(c.file);
    dir.write(c.file, "old");
    auto ed = open(dir.file(c.file));
    typeText(*ed, "n");
    ASSERT_TRUE(ed->save());
    EXPECT_EQ(dir.read(c.backup), "old");
  }
  // A new file has nothing to back up and reports nothing.
  auto fresh = open(dir.file("fresh.c"));
  typeText(*fresh, "x");
  ASSERT_TRUE(fresh->save());
  EXPECT_EQ(dir.read("fresh.c"), "x");
  EXPECT_FALSE(dir.exists("fresh.BAK"));
  EXPECT_TRUE(DialogRecorder::calls.empty());
  // Without the backup flag the old contents go.
  TEditor::editorFlags = 0;
  dir.write("plain.c", "old");
  auto plain = open(dir.file("plain.c"));
  typeText(*plain, "n");
  ASSERT_TRUE(plain->save());
  EXPECT_FALSE(dir.exists("plain.BAK"));
  // A file named .BAK itself is not deleted before it is written.
  TEditor::editorFlags = efBackupFiles;
  // Here the backup name equals the file name, so making a backup would hit the file itself.
  dir.write("keep.BAK", "old");
  auto bak = open(dir.file("keep.BAK"));
  typeText(*bak, "n");
  ASSERT_TRUE(bak->save());
  EXPECT_EQ(dir.read("keep.BAK"), "nold");
}

// The hook is a plain function pointer that can capture nothing, so the name goes into a global.
std::string gSaved;
void recordSaving(const char* name) { gSaved = name; }

TEST_F(FileEditorTest, AFailedCreateReportsTheNameKeepsTheTextAndStillTellsTheHook) {
  gSaved.clear();
  TFileEditor::savingFile = recordSaving;
  const std::string name = dir.file("missing/dir/x.c");
  // Opening succeeds because a missing file is a new one; the missing folder shows up at the save.
  auto ed = open(name);
  typeText(*ed, "main(){}");
  EXPECT_FALSE(ed->save());
  EXPECT_EQ(gSaved, name);
  ASSERT_EQ(DialogRecorder::codes(), std::vector<int>{edCreateError});
  EXPECT_EQ(DialogRecorder::calls[0].arg, name);
  EXPECT_TRUE(ed->modified);
  EXPECT_EQ(textOf(*ed), "main(){}");
  // Closing it asks, and a Yes that fails again keeps it open.
  DialogRecorder::calls.clear();
  DialogRecorder::answers = {cmYes};
  EXPECT_FALSE(ed->valid(cmClose));
  EXPECT_EQ(DialogRecorder::codes(), (std::vector<int>{edSaveModify, edCreateError}));
  TFileEditor::savingFile = nullptr;
}

TEST_F(FileEditorTest, AWriteThatFailsAfterTheOpenChangesNothingOnDiskAndKeepsTheTextModified) {
  gSaved.clear();
  TFileEditor::savingFile = recordSaving;
  const std::string name = dir.file("big.c");
  dir.write("big.c", "the only good copy");
  dir.write("big.BAK", "an older copy");
  auto ed = open(name);
  const std::string text(9000, 'x');
  // 9000 bytes in front of the 18 loaded make 9018, more than the 8192 the limit allows, so the
  // file opens and the write fails part way.
  ed->insertText(text.data(), uint(text.size()), False);
  // Twice in a row, as a learner presses F2 again on a full disk: both copies survive.
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    DialogRecorder::calls.clear();
    {
      // The inner block lifts the limit before the checks below run.
      SmallFileLimit limit(8192);
      EXPECT_FALSE(ed->save());
    }
    EXPECT_EQ(gSaved, name);
    ASSERT_EQ(DialogRecorder::codes(), std::vector<int>{edWriteError});
    EXPECT_EQ(DialogRecorder::calls[0].arg, name);
    EXPECT_TRUE(ed->modified);
    EXPECT_EQ(dir.read("big.c"), "the only good copy");
    EXPECT_EQ(dir.read("big.BAK"), "an older copy");
    // Just big.c and big.BAK: a failed save leaves no partly written file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.dir()), {}), 2);
  }
  // Once the file may grow again the same text saves whole and the old copy becomes the backup.
  DialogRecorder::calls.clear();
  EXPECT_TRUE(ed->save());
  EXPECT_TRUE(DialogRecorder::calls.empty());
  EXPECT_FALSE(ed->modified);
  EXPECT_EQ(dir.read("big.c"), text + "the only good copy");
  EXPECT_EQ(dir.read("big.BAK"), "the only good copy");
  TFileEditor::savingFile = nullptr;
}

TEST_F(FileEditorTest, AFolderOfTheFilesNameIsACreateErrorAndStaysWhereItIs) {
  auto ed = open(dir.file("prog.c"));
  typeText(*ed, "x");
  // Made after the editor was opened, since opening a folder ends in a read error.
  std::filesystem::create_directories(dir.dir() / "prog.c" / "inside");
  EXPECT_FALSE(ed->save());
  EXPECT_EQ(DialogRecorder::codes(), std::vector<int>{edCreateError});
  EXPECT_TRUE(ed->modified);
  EXPECT_TRUE(dir.exists("prog.c/inside"));
  EXPECT_FALSE(dir.exists("prog.BAK"));
}

TEST_F(FileEditorTest, ClosingANamedModifiedEditorAsks) {
  struct Case {
    ushort answer;
    Boolean closes;
    const char* onDisk;
  };
  for (const Case& c : {Case{cmYes, True, "xold"}, Case{cmNo, True, "old"}, Case{cmCancel, False, "old"}}) {
    SCOPED_TRACE(c.answer);
    // A fresh recorder each round, so that the count of one call below covers this round alone.
    DialogRecorder::install();
    TEditor::editorFlags = 0;
    dir.write("q.c", "old");
    auto ed = open(dir.file("q.c"));
    EXPECT_TRUE(ed->valid(cmClose));  // unchanged: no question
    typeText(*ed, "x");
    DialogRecorder::answers = {c.answer};
    EXPECT_EQ(ed->valid(cmClose), c.closes);
    ASSERT_EQ(DialogRecorder::calls.size(), 1u);
    EXPECT_EQ(DialogRecorder::calls[0].code, edSaveModify);
    EXPECT_EQ(DialogRecorder::calls[0].arg, dir.file("q.c"));
    EXPECT_EQ(dir.read("q.c"), c.onDisk);
    // No drops the changes and clears the flag without writing; after Cancel the flag must stay,
    // or the next close would lose the text unasked.
    EXPECT_EQ(ed->modified, c.answer == cmCancel);
  }
}

TEST_F(FileEditorTest, ClosingAnUntitledModifiedEditorAsksForANameOnYes) {
  auto ed = open("");
  typeText(*ed, "text");
  // Yes, then the Save-as dialog cancelled: stays open and modified.
  DialogRecorder::answers = {cmYes, cmCancel};
  // Replies are used in order: cmYes answers edSaveUntitled, cmCancel the edSaveAs that follows.
  EXPECT_FALSE(ed->valid(cmQuit));
  EXPECT_EQ(DialogRecorder::codes(), (std::vector<int>{edSaveUntitled, edSaveAs}));
  EXPECT_EQ(DialogRecorder::calls[1].arg, "");
  EXPECT_TRUE(ed->modified);
  EXPECT_STREQ(ed->fileName, "");
  // Yes and a name: written under it.
  DialogRecorder::calls.clear();
  DialogRecorder::answers = {cmYes, cmFileOpen};
  DialogRecorder::saveAsName = dir.file("named.c");
  EXPECT_TRUE(ed->valid(cmQuit));
  EXPECT_EQ(dir.read("named.c"), "text");
  EXPECT_STREQ(ed->fileName, dir.file("named.c").c_str());
  EXPECT_FALSE(ed->modified);
}

TEST_F(FileEditorTest, TheClipboardNeverAsksToBeSaved) {
  auto clip = open("");
  TEditor::clipboard = clip.get();
  clip->insertText("abc", 3, True);
  // The text is modified and has no name, which would bring up edSaveUntitled in other editors.
  EXPECT_TRUE(clip->valid(cmQuit));
  EXPECT_TRUE(DialogRecorder::calls.empty());
  // clip is freed on return, so the static pointer must not keep its address.
  TEditor::clipboard = nullptr;
}

TEST_F(FileEditorTest, SaveAndSaveAsCommands) {
  auto ed = open(dir.file("c.c"));
  typeText(*ed, "x");
  TEditor::editorFlags = 0;
  sendCommand(*ed, cmSave);
  EXPECT_EQ(dir.read("c.c"), "x");
  DialogRecorder::answers = {cmFileOpen};
  DialogRecorder::saveAsName = dir.file("d.c");
  sendCommand(*ed, cmSaveAs);
  // Entry 0 is the Save-as request, so cmSave asked nothing; the dialog is offered the current
  // name.
  EXPECT_EQ(DialogRecorder::calls.at(0).arg, dir.file("c.c"));
  EXPECT_EQ(dir.read("d.c"), "x");
  EXPECT_STREQ(ed->fileName, dir.file("d.c").c_str());
}

}  // namespace
