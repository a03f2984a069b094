// The file dialog and the change-directory dialog: listing, names, folders, wildcards, the
// messages; the modal runs go through a small application on the scripted console.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <memory>

#include "editor_fixture.h"
#include "scripted_console.h"

namespace {

// Checks the file and change-directory dialogs in two ways. FileDialogTest builds a dialog
// directly and calls valid, setData and getData with no application, inside a temporary folder
// that SetUp fills and makes the working directory. DialogRunTest adds a scripted console and this
// application: run() queues F8, whose handler opens the dialog modally, while the queued steps
// check the screen and push the next keys. Steps must therefore be queued before run() is called.
class TestApp : public TApplication {
 public:
  // TProgInit is a virtual base, so the most derived class has to construct it; TApplication's own
  // initialiser for it is not used here.
  TestApp()
      : TProgInit(&TProgram::initStatusLine, &TProgram::initMenuBar, &TProgram::initDeskTop) {}
  // F8 runs the test's action inside the event loop, as a menu command would.
  void handleEvent(TEvent& event) override {
    TApplication::handleEvent(event);
    // The base class goes first, so a key it has consumed no longer arrives as evKeyDown. The
    // event is cleared before the action because the action may run a whole modal dialog, and the
    // test for onF8 avoids calling an empty function.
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
  // If getcwd fails it returns null, and the root folder is remembered instead.
  CwdGuard() { saved_ = getcwd(buf_, sizeof buf_) ? buf_ : "/"; }
  ~CwdGuard() { (void)!chdir(saved_.c_str()); }

 private:
  char buf_[4096];
  std::string saved_;
};

class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The names cover upper and lower case, no extension, a leading dot, and folders that sort on
    // both sides of the files.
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
    // One byte more than the 255 passed to getText, for the terminator.
    char s[256];
    for (short i = 0; i < d.fileList->range; ++i) {
      d.fileList->getText(s, i, 255);
      v.push_back(s);
    }
    return v;
  }
  void setName(TFileDialog& d, const std::string& text) {
    // The zeroed 80-byte record with at most 79 copied keeps the name terminated, however long the
    // text is.
    char buf[80] = {};
    std::strncpy(buf, text.c_str(), 79);
    d.fileName->setData(buf);
  }
  // Constructed before SetUp changes the directory, so it remembers the one the test program
  // started in.
  CwdGuard cwd;
  TempFolder dir;
};

TEST_F(FileDialogTest, ListsFoldersFirstThenEveryFileForStarDotStar) {
  TFileDialog d("*.*", "Open file", "~N~ame", fdOpenButton, 100);
  EXPECT_EQ(d.directory, dir.path());
  // "*.*" also takes noext, which has no dot, while .hidden is left out.
  EXPECT_EQ(entries(d), (std::vector<std::string>{"../", "Adir/", "zdir/", "A.TXT", "b.c", "noext"}));
  EXPECT_STREQ(d.fileName->data, "*.*");
  EXPECT_EQ(d.fileList->numCols, 2);
  // The name line has the focus when the dialog opens.
  EXPECT_EQ(d.current, static_cast<TView*>(d.fileName));
}

TEST_F(FileDialogTest, AcceptingFoldersAndWildcardsChangesTheListAndKeepsTheDialogOpen) {
  TFileDialog d("*.*", "Open file", "~N~ame", fdOpenButton, 100);
  setName(d, "*.C");
  // False is what keeps the dialog open: the input was a wildcard or a folder, used to refresh the
  // list and not returned as a file. "*.C" finds b.c, so case does not matter, and folders stay
  // listed whatever the wildcard.
  EXPECT_FALSE(d.valid(cmFileOpen));
  EXPECT_EQ(entries(d), (std::vector<std::string>{"../", "Adir/", "zdir/", "b.c"}));
  setName(d, "zdir");
  EXPECT_FALSE(d.valid(cmFileOpen));
  EXPECT_EQ(d.directory, dir.file("zdir"));
  EXPECT_EQ(entries(d), (std::vector<std::string>{"../", "inner.c"}));
  // Entering a folder puts the active wildcard back in the name line in place of the folder's
  // name.
  EXPECT_STREQ(d.fileName->data, "*.C");
  setName(d, "../Adir/*.*");
  EXPECT_FALSE(d.valid(cmFileOpen));
  EXPECT_EQ(d.directory, dir.file("Adir"));
  EXPECT_EQ(d.wildCard, "*.*");
}

TEST_F(FileDialogTest, AFileNameIsTakenAsAFullPath) {
  TFileDialog d("*.*", "Open file", "~N~ame", fdOpenButton, 100);
  setName(d, "  zdir/new.c ");
  // The surrounding blanks are dropped and the file need not exist; getData then puts the listed
  // folder in front, but leaves an absolute path as it is.
  EXPECT_TRUE(d.valid(cmFileOpen));
  char out[80];
  d.getData(out);
  EXPECT_STREQ(out, dir.file("zdir/new.c").c_str());
  setName(d, "/abs/olute.c");
  d.getData(out);
  EXPECT_STREQ(out, "/abs/olute.c");
  EXPECT_TRUE(d.valid(cmCancel));
}

TEST_F(FileDialogTest, SetDataWithAFullPathListsItsFolder) {
  TFileDialog d("*.*", "Save", "~N~ame", fdOKButton, 101);
  char buf[80] = {};
  std::strncpy(buf, dir.file("zdir/inner.c").c_str(), 79);
  d.setData(buf);
  EXPECT_EQ(d.directory, dir.file("zdir"));
  EXPECT_STREQ(d.fileName->data, buf);
  char out[80];
  d.getData(out);
  // The name line already holds a full path, so the folder must not be added a second time.
  EXPECT_STREQ(out, buf);
}

TEST_F(FileDialogTest, NamesThatDoNotFitOrCannotBeFilesAreRefused) {
  TFileDialog d("*.*", "Open file", "~N~ame", fdOpenButton, 100);
  // No desktop here: the message box is not shown, the refusal stands.
  setName(d, std::string(79 - dir.path().size(), 'n'));
  // Folder, slash and name come to 80 characters, one too many for an 80-byte field with its
  // terminator. One letter fewer makes 79, which passes.
  EXPECT_FALSE(d.valid(cmFileOpen));
  setName(d, std::string(78 - dir.path().size(), 'n'));
  EXPECT_TRUE(d.valid(cmFileOpen));
  setName(d, "bad\x01name");
  EXPECT_FALSE(d.valid(cmFileOpen));
}

class DialogRunTest : public FileDialogTest {
 protected:
  void SetUp() override {
    FileDialogTest::SetUp();
    auto c = std::make_unique<ScriptedConsole>();
    console = c.get();
    term::setConsole(std::move(c));
    // The input history outlives a dialog, so entries from an earlier test would disturb the
    // history checks.
    clearHistory();
  }
  void TearDown() override { term::setConsole(std::make_unique<term::HeadlessConsole>()); }
  void run(std::function<void()> action) {
    TestApp app;
    app.onF8 = std::move(action);
    // Queued before the loop starts, so the action runs once the application is already handling
    // events.
    console->pushKey(kbF8);
    app.run();
  }
  void step(std::function<void(ScriptedConsole&)> f) { console->steps.push_back(std::move(f)); }
  ScriptedConsole* console = nullptr;
};

TEST_F(DialogRunTest, EnterOnAFolderEntersItAndOnANameAcceptsIt) {
  char name[80] = "*.*";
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
    // The letters fit the name line by themselves, but not together with the folder path in front.
    c.pushText(std::string(70, 'n').c_str());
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
  // The history keeps the name as typed, while the result buffer gets the full path.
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
  run([&] { result = TProgram::application->executeDialog(new TChDirDialog(cdNormal, 0), nullptr); });
  EXPECT_EQ(result, cmOK);
  char now[4096];
  // Asks the system and not the dialog, which shows that OK really changed the working directory
  // of the process.
  ASSERT_TRUE(getcwd(now, sizeof now));
  EXPECT_EQ(std::string(now), dir.file("zdir"));
}

TEST_F(FileDialogTest, TheDirectoryTreeShowsTheWayDownAndTheSubfolders) {
  TChDirDialog d(cdNormal, 0);
  TDirListBox* l = d.dirList;
  ASSERT_GT(l->range, 2);
  char s[256];
  l->getText(s, 0, 255);
  EXPECT_STREQ(s, "/");
  // Entries up to cur are the path from the root down to the current folder; its subfolders follow
  // in order, so Adir is at cur + 1 and zdir at cur + 2.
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
