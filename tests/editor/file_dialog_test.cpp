// The file dialog and the change-directory dialog: listing, names, folders, wildcards, the
// messages; the modal runs go through a small application on the scripted console.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <memory>

#include "dos/dos_path.h"
#include "editor_fixture.h"
#include "scripted_console.h"

namespace {

// Drives TFileDialog and TChDirDialog in two ways. Plain tests build a dialog on the stack, put a
// name into its input line and call valid(), which answers whether the dialog may close and moves
// the list when the name is a folder or a wildcard. Modal tests queue screen checks and keys
// first, then run a TestApp whose F8 key opens the dialog inside the event loop. Both work in a
// temporary folder that SetUp fills and makes the working directory, and CwdGuard changes back
// afterwards.
class TestApp : public TApplication {
 public:
  TestApp()
      : TProgInit(&TProgram::initStatusLine, &TProgram::initMenuBar, &TProgram::initDeskTop) {}
  // F8 runs the test's action inside the event loop, as a menu command would.
  void handleEvent(TEvent& event) override {
    TApplication::handleEvent(event);
    if (event.what == evKeyDown && event.keyDown.keyCode == kbF8 && onF8) {
      clearEvent(event);
      onF8();
    }
  }
  std::function<void()> onF8;
};

// Keeps the working directory of the test program as it was.
class CwdGuard {
 public:
  CwdGuard() { saved_ = getcwd(buf_, sizeof buf_) ? buf_ : "/"; }
  ~CwdGuard() { (void)!chdir(saved_.c_str()); }

 private:
  char buf_[4096];
  std::string saved_;
};

class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Mixed case shows the sort order, noext tests *.* on a name without a dot, and .hidden must
    // stay out of the list.
    dir.write("b.c", "b");
    dir.write("A.TXT", "a");
    dir.write("noext", "n");
    dir.write(".hidden", "h");
    dir.write("zdir/inner.c", "i");
    dir.write("Adir/x", "x");
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
  }
  std::vector<std::string> entries(TFileDialog& d) {
    std::vector<std::string> v;
    char s[256];
    for (short i = 0; i < d.fileList->range; ++i) {
      d.fileList->getText(s, i, 255);
      v.push_back(s);
    }
    return v;
  }
  // Zero fill and the limit of maxHostPath - 1 keep the buffer terminated; longer text is cut
  // there.
  void setName(TFileDialog& d, const std::string& text) {
    std::vector<char> buf(maxHostPath, 0);
    std::strncpy(buf.data(), text.c_str(), maxHostPath - 1);
    d.fileName->setData(buf.data());
  }
  // The full path the dialog hands back.
  std::string chosen(TFileDialog& d) {
    // Filled with 'x' so that the string ends only where getData writes a terminator.
    std::vector<char> out(maxHostPath, 'x');
    d.getData(out.data());
    return out.data();
  }
  // Declared before dir, so cwd saves the directory before SetUp changes it and is destroyed after
  // dir.
  CwdGuard cwd;
  TempFolder dir;
};

TEST_F(FileDialogTest, ListsFoldersFirstThenEveryFileForStarDotStar) {
  TFileDialog d("*.*", "Open file", "~N~ame", fdOpenButton, 100);
  EXPECT_EQ(d.directory, dir.path());
  EXPECT_EQ(entries(d), (std::vector<std::string>{"../", "Adir/", "zdir/", "A.TXT", "b.c", "noext"}));
  EXPECT_STREQ(d.fileName->data, "*.*");
  EXPECT_EQ(d.fileList->numCols, 2);
  // The name line has the focus when the dialog opens.
  EXPECT_EQ(d.current, static_cast<TView*>(d.fileName));
}

TEST_F(FileDialogTest, AcceptingFoldersAndWildcardsChangesTheListAndKeepsTheDialogOpen) {
  TFileDialog d("*.*", "Open file", "~N~ame", fdOpenButton, 100);
  setName(d, "*.C");
  // False means the dialog stays open, not that the name was bad: the wildcard has been applied by
  // then.
  EXPECT_FALSE(d.valid(cmFileOpen));
  // The pattern ignores case: *.C finds b.c and drops A.TXT and noext.
  EXPECT_EQ(entries(d), (std::vector<std::string>{"../", "Adir/", "zdir/", "b.c"}));
  setName(d, "zdir");
  EXPECT_FALSE(d.valid(cmFileOpen));
  EXPECT_EQ(d.directory, dir.file("zdir"));
  // The wildcard outlives the change of folder: *.C still filters zdir and returns to the name
  // line.
  EXPECT_EQ(entries(d), (std::vector<std::string>{"../", "inner.c"}));
  EXPECT_STREQ(d.fileName->data, "*.C");
  setName(d, "../Adir/*.*");
  EXPECT_FALSE(d.valid(cmFileOpen));
  EXPECT_EQ(d.directory, dir.file("Adir"));
  EXPECT_EQ(d.wildCard, "*.*");
}

TEST_F(FileDialogTest, AFileNameIsTakenAsAFullPath) {
  TFileDialog d("*.*", "Open file", "~N~ame", fdOpenButton, 100);
  // The blanks around the name are dropped, and new.c need not exist to be accepted.
  setName(d, "  zdir/new.c ");
  EXPECT_TRUE(d.valid(cmFileOpen));
  EXPECT_EQ(chosen(d), dir.file("zdir/new.c"));
  // An absolute name is not joined to the listed folder; getData resolves it without a call of
  // valid() first.
  setName(d, "/abs/olute.c");
  EXPECT_EQ(chosen(d), "/abs/olute.c");
  EXPECT_TRUE(d.valid(cmCancel));
}

TEST_F(FileDialogTest, SetDataWithAFullPathListsItsFolder) {
  TFileDialog d("*.*", "Save", "~N~ame", fdOKButton, 101);
  const std::string full = dir.file("zdir/inner.c");
  std::vector<char> buf(maxHostPath, 0);
  std::strcpy(buf.data(), full.c_str());
  d.setData(buf.data());
  EXPECT_EQ(d.directory, dir.file("zdir"));
  // The name line keeps the full path although the list has already moved to zdir, and getData
  // must not prefix the folder a second time.
  EXPECT_EQ(std::string(d.fileName->data), full);
  EXPECT_EQ(chosen(d), full);
}

// Typed names are DOS names: case-blind, "\\" and "C:\\" through the drive.
TEST_F(FileDialogTest, TypedNamesAreDosPaths) {
  const std::string oldDrive = dos_drive_root();
  dos_set_drive_root(dir.path().c_str());
  dir.write("hello.c", "h");
  dir.write("Quib/Explore/Orbek.c", "o");
  TFileDialog d("*.*", "Open file", "~N~ame", fdOpenButton, 100);
  struct Case {
    const char* typed;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"HELLO.C", dir.file("hello.c")},
      {"zdir\\INNER.C", dir.file("zdir/inner.c")},
      {"\\Quib\\Explore\\orbek.C", dir.file("Quib/Explore/Orbek.c")},
      {"C:\\QUIB\\EXPLORE\\ORBEK.C", dir.file("Quib/Explore/Orbek.c")},
      {"\\quib\\explore\\New.c", dir.file("Quib/Explore/New.c")},  // a new file keeps its spelling
      {"New.C", dir.file("New.C")},
  };
  // One dialog takes all the names in turn. New.C comes last and is relative, so it also shows
  // that accepting files in zdir and Quib/Explore left the listed folder unchanged.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    setName(d, c.typed);
    EXPECT_TRUE(d.valid(cmFileOpen));
    // Existing parts take their spelling from the host: in \quib\explore\New.c the folders become
    // Quib/Explore while New.c stays as typed.
    EXPECT_EQ(chosen(d), c.expected);
  }
  // A DOS folder opens in the list.
  setName(d, "\\QUIB\\EXPLORE");
  EXPECT_FALSE(d.valid(cmFileOpen));
  EXPECT_EQ(d.directory, dir.file("Quib/Explore"));
  dos_set_drive_root(oldDrive.c_str());
}

// 练习.c is "\xc1\xb7\xcf\xb0.c" in GB2312 and "\xe7\xbb\x83\xe4\xb9\xa0.c" in UTF-8.
TEST_F(FileDialogTest, HostNamesInUtf8ShowAndAreChosenInGb2312) {
  dir.write("\xe7\xbb\x83\xe4\xb9\xa0.c", "x");
  dir.write("\xe7\x9b\xae\xe5\xbd\x95/a.c", "a");  // 目录/
  TFileDialog d("*.*", "Open file", "~N~ame", fdOpenButton, 100);
  // Within folders and within files the order fits the GB2312 bytes: 0xC4 is above 'z', so 目录/
  // comes after zdir/, and 0xC1 puts 练习.c after noext.
  EXPECT_EQ(entries(d), (std::vector<std::string>{"../", "Adir/", "zdir/", "\xc4\xbf\xc2\xbc/", "A.TXT",
                                                  "b.c", "noext", "\xc1\xb7\xcf\xb0.c"}));
  setName(d, "\xc1\xb7\xcf\xb0.c");
  EXPECT_TRUE(d.valid(cmFileOpen));
  EXPECT_EQ(chosen(d), dir.file("\xc1\xb7\xcf\xb0.c"));
  setName(d, "\xc4\xbf\xc2\xbc");
  EXPECT_FALSE(d.valid(cmFileOpen));
  EXPECT_EQ(d.directory, dir.file("\xc4\xbf\xc2\xbc"));
  EXPECT_EQ(entries(d), (std::vector<std::string>{"../", "a.c"}));
}

TEST_F(FileDialogTest, NamesThatDoNotFitOrCannotBeFilesAreRefused) {
  TFileDialog d("*.*", "Open file", "~N~ame", fdOpenButton, 100);
  // No desktop here: the message box is not shown, the refusal stands.
  // Any host path fits, however deep; a part longer than the host takes, or a path longer
  // than the host takes, does not.
  std::string deep;
  for (int i = 0; i < 20; ++i) deep += std::string(30, char('a' + i)) + "/";
  setName(d, deep + "prog.c");
  EXPECT_TRUE(d.valid(cmFileOpen));
  EXPECT_EQ(chosen(d), dir.file(deep + "prog.c"));
  setName(d, std::string(256, 'n'));
  EXPECT_FALSE(d.valid(cmFileOpen));
  std::string tooLong;
  while (tooLong.size() < std::size_t(maxHostPath)) tooLong += std::string(200, 'x') + "/";
  // setName cuts this to maxHostPath - 1 bytes, but the name is relative, so the listed folder's
  // path comes on top and takes it past the limit.
  setName(d, tooLong + "x.c");
  EXPECT_FALSE(d.valid(cmFileOpen));
  setName(d, "bad\x01name");
  EXPECT_FALSE(d.valid(cmFileOpen));
}

class DialogRunTest : public FileDialogTest {
 protected:
  void SetUp() override {
    FileDialogTest::SetUp();
    auto c = std::make_unique<ScriptedConsole>();
    // The terminal layer takes ownership; this plain pointer stays for queuing keys and steps and
    // must not be used after TearDown replaces the console.
    console = c.get();
    term::setConsole(std::move(c));
    clearHistory();
  }
  void TearDown() override { term::setConsole(std::make_unique<term::HeadlessConsole>()); }
  // Steps have to be queued before this call, because app.run() returns when the application has
  // ended. F8 is queued ahead so that the action has its dialog on screen when the first step
  // looks.
  void run(std::function<void()> action) {
    TestApp app;
    app.onF8 = std::move(action);
    console->pushKey(kbF8);
    app.run();
  }
  void step(std::function<void(ScriptedConsole&)> f) { console->steps.push_back(std::move(f)); }
  ScriptedConsole* console = nullptr;
};

TEST_F(DialogRunTest, EnterOnAFolderEntersItAndOnANameAcceptsIt) {
  // Carries data both ways: the dialog starts from *.* and writes the chosen full path back, so it
  // needs room for maxHostPath bytes.
  char name[maxHostPath] = "*.*";
  ushort result = 0;
  step([](ScriptedConsole& c) {
    EXPECT_TRUE(screenHas("Open file"));
    EXPECT_TRUE(screenHas("Name"));
    EXPECT_TRUE(screenHas("Files"));
    EXPECT_TRUE(screenHas("Adir/"));
    c.pushText("zdir");
    c.pushKey(kbEnter);
  });
  step([&](ScriptedConsole& c) {
    EXPECT_TRUE(screenHas("inner.c"));
    EXPECT_FALSE(screenHas("Adir/"));
    EXPECT_TRUE(screenHas(dir.file("zdir/*.*")));
    c.pushText(std::string(256, 'n').c_str());  // longer than a host name may be
    c.pushKey(kbEnter);
  });
  step([](ScriptedConsole& c) {
    EXPECT_TRUE(screenHas("Invalid file name."));
    c.pushKey(kbEnter);
  });
  step([](ScriptedConsole& c) {
    EXPECT_FALSE(screenHas("Invalid file name."));
    c.pushKey(kbCtrlY);  // empties the name line
    c.pushText("new.c");
    c.pushKey(kbEnter);
  });
  run([&] {
    result = TProgram::application->executeDialog(
        new TFileDialog("*.*", "Open file", "~N~ame", fdOpenButton, 100), name);
  });
  EXPECT_EQ(result, cmFileOpen);
  EXPECT_STREQ(name, dir.file("zdir/new.c").c_str());
  EXPECT_GE(historyCount(100), 1);
  // History keeps the text as it was typed, not the full path.
  EXPECT_STREQ(historyStr(100, 0), "new.c");
}

TEST_F(DialogRunTest, ChangeDirectoryChangesOnOkAndRefusesAFolderThatIsNot) {
  step([&](ScriptedConsole& c) {
    EXPECT_TRUE(screenHas("Change Directory"));
    EXPECT_TRUE(screenHas("Directory name"));
    EXPECT_TRUE(screenHas("Directory tree"));
    EXPECT_TRUE(screenHas("Chdir"));
    EXPECT_TRUE(screenHas("Revert"));
    c.pushText(dir.file("nowhere").c_str());
    c.pushKey(kbEnter);
  });
  step([&](ScriptedConsole& c) {
    EXPECT_TRUE(screenHas("Invalid directory"));
    c.pushKey(kbEnter);
  });
  step([&](ScriptedConsole& c) {
    c.pushKey(kbCtrlY);
    c.pushText(dir.file("zdir").c_str());
    c.pushKey(kbEnter);
  });
  ushort result = 0;
  // No record is passed: the outcome of this dialog is the working directory of the process, read
  // back with getcwd.
  run([&] { result = TProgram::application->executeDialog(new TChDirDialog(cdNormal, 0), nullptr); });
  EXPECT_EQ(result, cmOK);
  char now[4096];
  ASSERT_TRUE(getcwd(now, sizeof now));
  EXPECT_EQ(std::string(now), dir.file("zdir"));
}

TEST_F(FileDialogTest, ADirectoryNameIsADosPathToo) {
  const std::string oldDrive = dos_drive_root();
  dos_set_drive_root(dir.path().c_str());
  dir.write("\xe7\x9b\xae\xe5\xbd\x95/a.c", "a");  // 目录, named in UTF-8 on the host
  struct Case {
    const char* typed;
    std::string expected;
  };
  for (const Case& c : {Case{"ADIR", dir.file("Adir")}, Case{"\\ZDIR\\", dir.file("zdir")},
                        Case{"\xc4\xbf\xc2\xbc", dir.file("\xe7\x9b\xae\xe5\xbd\x95")}}) {
    SCOPED_TRACE(c.typed);
    // valid(cmOK) changes the working directory, and ADIR and 目录 are relative, so each round
    // starts from the same folder.
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    TChDirDialog d(cdNormal, 0);
    std::strcpy(d.dirInput->data, c.typed);
    EXPECT_TRUE(d.valid(cmOK));
    char now[4096];
    ASSERT_TRUE(getcwd(now, sizeof now));
    // getcwd answers in host bytes, so the folder typed as GB2312 C4BF C2BC comes back in UTF-8.
    EXPECT_EQ(std::string(now), c.expected);
  }
  dos_set_drive_root(oldDrive.c_str());
}

TEST_F(FileDialogTest, TheDirectoryTreeShowsTheWayDownAndTheSubfolders) {
  TChDirDialog d(cdNormal, 0);
  TDirListBox* l = d.dirList;
  ASSERT_GT(l->range, 2);
  char s[256];
  // Row 0 is the root, row cur the current folder, and its subfolders follow in order: Adir at cur
  // + 1, zdir at cur + 2.
  l->getText(s, 0, 255);
  EXPECT_STREQ(s, "/");
  EXPECT_EQ(l->dirs()->at(l->cur)->dir, dir.path());
  l->getText(s, short(l->cur + 1), 255);
  EXPECT_NE(std::string(s).find("Adir"), std::string::npos);
  EXPECT_EQ(l->dirs()->at(short(l->cur + 2))->dir, dir.file("zdir"));
  EXPECT_STREQ(d.dirInput->data, dir.path().c_str());
  // Chdir on a focused subfolder moves the tree there; Revert goes back.
  l->focusItem(short(l->cur + 2));
  sendCommand(d, cmDirChange);
  EXPECT_EQ(l->dir, dir.file("zdir"));
  EXPECT_STREQ(d.dirInput->data, dir.file("zdir").c_str());
  sendCommand(d, cmRevert);
  EXPECT_EQ(l->dir, dir.path());
}

}  // namespace
