// Recovery copies of unsaved editors: their names (beside the file, never twice, never the file
// itself, untitled ones numbered past what exists), the fall-back into \Quib\User, the list that
// the next start shows, and the box that shows it.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include <sys/stat.h>

#include "dos/dos_path.h"
#include "framework/tv.h"
#include "recovery.h"
#include "scripted_console.h"
#include "support/temp_folder.h"
#include "tutor_app.h"
#include "tutor_state.h"

namespace {

class Recovery : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRoot_ = dos_drive_root();
    drive.write("Quib/User/.keep", "");
    dos_set_drive_root(drive.path().c_str());
    auto c = std::make_unique<ScriptedConsole>();
    console = c.get();
    term::setConsole(std::move(c));
    app = std::make_unique<TTutorApp>();
    theApp = app.get();
  }
  void TearDown() override {
    app.reset();
    theApp = nullptr;
    term::setConsole(std::make_unique<term::HeadlessConsole>());
    dos_set_drive_root(savedRoot_.c_str());
  }
  // An editor window on path (null: untitled), with text typed into it when text is not null.
  void edit(const char* path, const char* text) {
    TEditWindow* w = app->openEditorWindow(TRect(0, 0, 60, 20), path, True);
    ASSERT_NE(w, nullptr);
    if (text) w->editor->insertText(text, static_cast<uint>(std::strlen(text)), False);
  }
  std::string user(const std::string& name) const { return drive.file("Quib/User/" + name); }

  TempFolder drive{"quib-recovery"};
  ScriptedConsole* console = nullptr;
  std::unique_ptr<TTutorApp> app;

 private:
  std::string savedRoot_;
};

TEST_F(Recovery, EachModifiedEditorGetsACopyOfItsOwn) {
  drive.write("Quib/User/hello.c", "saved c\r\n");
  drive.write("Quib/User/hello.h", "saved h\r\n");
  drive.write("Quib/User/kept.SAV", "an earlier copy\r\n");
  drive.write("Quib/User/NONAME00.SAV", "left by an earlier run");
  drive.write("src/keep.c", "untouched\r\n");
  ASSERT_NO_FATAL_FAILURE(edit(user("hello.c").c_str(), "c: "));
  ASSERT_NO_FATAL_FAILURE(edit(user("hello.h").c_str(), "h: "));
  ASSERT_NO_FATAL_FAILURE(edit(user("kept.SAV").c_str(), "edited: "));  // a recovered copy, edited
  ASSERT_NO_FATAL_FAILURE(edit(nullptr, "first\r\nuntitled"));
  ASSERT_NO_FATAL_FAILURE(edit(nullptr, "second untitled"));
  ASSERT_NO_FATAL_FAILURE(edit(drive.file("src/keep.c").c_str(), nullptr));  // not modified
  ASSERT_NO_FATAL_FAILURE(edit(drive.file("gone/new.c").c_str(), "no folder"));  // cannot go beside
  TEditor::clipboard->insertText("clip", 4, False);

  const std::vector<RecoveryCopy> copies = keepUnsavedWork();
  ASSERT_EQ(copies.size(), 6u);
  for (const RecoveryCopy& c : copies) EXPECT_TRUE(c.error.empty()) << c.editorFile << ": " << c.error;
  EXPECT_EQ(drive.read("Quib/User/hello.SAV") + drive.read("Quib/User/hello1.SAV"), "h: saved h\r\nc: saved c\r\n");
  EXPECT_EQ(drive.read("Quib/User/kept1.SAV"), "edited: an earlier copy\r\n");
  EXPECT_EQ(drive.read("Quib/User/kept.SAV"), "an earlier copy\r\n");
  EXPECT_EQ(drive.read("Quib/User/NONAME00.SAV"), "left by an earlier run");
  EXPECT_EQ(drive.read("Quib/User/NONAME01.SAV") + "|" + drive.read("Quib/User/NONAME02.SAV"),
            "second untitled|first\r\nuntitled");
  EXPECT_EQ(drive.read("Quib/User/new.SAV"), "no folder");
  EXPECT_FALSE(drive.exists("src/keep.SAV"));
  EXPECT_EQ(drive.read("Quib/User/hello.c"), "saved c\r\n");
  EXPECT_FALSE(drive.exists("gone"));  // no folder is made for a copy
}

// The editor holds a Chinese name in GB2312; the copy is made under the host's UTF-8 name, and the
// line names it so.
TEST_F(Recovery, AChineseNameGetsItsCopyUnderTheHostName) {
  drive.write("Quib/User/中文.c", "x\r\n");
  ASSERT_NO_FATAL_FAILURE(edit(user("\xd6\xd0\xce\xc4.c").c_str(), "y"));
  const std::vector<RecoveryCopy> copies = keepUnsavedWork();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].copy, user("中文.SAV"));
  EXPECT_EQ(drive.read("Quib/User/中文.SAV"), "yx\r\n");
}

// The copy of a private file is as private as the file.
TEST_F(Recovery, ACopyKeepsItsFilesPermissions) {
  drive.write("Quib/User/secret.c", "private\r\n");
  std::filesystem::permissions(user("secret.c"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  ASSERT_NO_FATAL_FAILURE(edit(user("secret.c").c_str(), "more "));
  ASSERT_EQ(keepUnsavedWork().size(), 1u);
  struct stat st;
  ASSERT_EQ(stat(user("secret.SAV").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(drive.read("Quib/User/secret.SAV"), "more private\r\n");
}

TEST_F(Recovery, TheListNamesTheCopiesOnceAndTheNextStartShowsThemInABox) {
  ASSERT_NO_FATAL_FAILURE(edit(user("a.c").c_str(), "a"));
  ASSERT_NO_FATAL_FAILURE(edit(nullptr, "b"));
  const std::vector<RecoveryCopy> copies = keepUnsavedWork();
  recordRecoveryCopies(copies);
  const std::string line = recoveryLine(SIGTERM, copies);
  EXPECT_EQ(line, "quib: asked to end (SIGTERM): unsaved text kept in " + user("NONAME00.SAV") + ", " + user("a.SAV"));
  EXPECT_EQ(recoveryLine(SIGHUP, {}), "");
  EXPECT_EQ(recoveryLine(SIGHUP, {RecoveryCopy{"/x/y.c", "", "cannot create /x/y.SAV: No space left on device"}}),
            "quib: the terminal went away (SIGHUP): could not keep /x/y.c (cannot create /x/y.SAV: No space left on device)");

  // A copy that is gone by the next start is not named.
  std::remove(user("a.SAV").c_str());
  bool shown = false;
  console->steps.push_back([&](ScriptedConsole& s) {
    shown = screenHas("Information") && screenHas(user("NONAME00.SAV")) && !screenHas(user("a.SAV"));
    s.pushKey(0x1C0D);
  });
  showRecoveryCopies();
  EXPECT_TRUE(shown);
  // Said once: the list is used up.
  EXPECT_FALSE(drive.exists("Quib/Recover.lst"));
  EXPECT_TRUE(takeRecoveryCopies().empty());
}

}  // namespace
