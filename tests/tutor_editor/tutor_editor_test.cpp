// The tutor's editor messages and dialogs, its editor windows and file commands, run in the real
// application on the scripted console.
#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "editor_dialogs.h"
#include "scripted_console.h"
#include "tutor_app.h"
#include "tutor_state.h"

namespace {

// The texts are GB2312 bytes, two to a character, written as escapes so that the source encoding
// does not matter. The three file errors end in a blank because the file name and a full stop
// follow them; kModified starts with one because the name comes before it.
const std::string kReadError = "\xb6\xc1\xce\xc4\xbc\xfe\xb3\xf6\xb4\xed! ";               // 读文件出错!
const std::string kWriteError = "\xd0\xb4\xce\xc4\xbc\xfe\xb3\xf6\xb4\xed! ";              // 写文件出错!
const std::string kCreateError = "\xb4\xb4\xbd\xa8\xce\xc4\xbc\xfe\xca\xa7\xb0\xdc! ";     // 创建文件失败!
const std::string kOutOfMemory = "\xc3\xbb\xd3\xd0\xd7\xe3\xb9\xbb\xc4\xda\xb4\xe6!";      // 没有足够内存!
const std::string kModified = " \xd2\xd1\xbe\xad\xb1\xbb\xd0\xde\xb8\xc4,\xca\xc7\xb7\xf1\xb4\xe6\xc5\xcc?";  // 已经被修改,是否存盘?
const std::string kSaveNew = "\xb1\xa3\xb4\xe6\xd0\xc2\xce\xc4\xbc\xfe\xc2\xf0?";          // 保存新文件吗?
const std::string kNotFound = "\xb2\xe9\xd5\xd2\xd7\xd3\xb4\xae\xce\xb4\xd5\xd2\xb5\xbd!";  // 查找子串未找到!
const std::string kReplaceHere = "\xca\xc7\xb7\xf1\xcc\xe6\xbb\xbb\xb4\xcb\xb4\xa6?";      // 是否替换此处?
const std::string kYes = "\xca\xc7", kNo = "\xb7\xf1";                                     // 是 否
const std::string kOK = "\xc8\xb7\xc8\xcf", kCancel = "\xc8\xa1\xcf\xfb";                  // 确认 取消
const std::string kSaveAsTitle = "\xb4\xe6\xce\xaa:";                                      // 存为:
const std::string kFileNameLabel = "\xce\xc4\xbc\xfe\xc3\xfb";                             // 文件名


// The application with one extra key: F8 runs the test's action inside the event loop.
class TestApp : public TTutorApp {
 public:
  // The most derived class builds the virtual base: the tutor's own factories, as TTutorApp's.
  TestApp()
      : TProgInit(&TTutorApp::initStatusLine, &TTutorApp::initMenuBar, &TProgram::initDeskTop) {}
  void handleEvent(TEvent& event) override {
    if (event.what == evKeyDown && event.keyDown.keyCode == kbF8 && onF8) {
      // The event is cleared before the action runs, and the return keeps F8 from the tutor's own
      // handler. The action may open modal dialogs, whose nested event loops then take the next
      // scripted keys.
      clearEvent(event);
      onF8();
      return;
    }
    TTutorApp::handleEvent(event);
  }
  std::function<void()> onF8;
};

// What the modal dialog on top shows: title, static text, buttons, bounds on the desktop.
struct ModalView {
  std::string title, text;
  std::vector<std::string> buttons;
  TRect bounds;
};

// Reads the view that is modal at this moment, so it is meant to be called from a step while a
// dialog waits for input. If the top view is no dialog, the result stays empty and the caller's
// comparisons fail instead of crashing.
ModalView modal() {
  ModalView m;
  auto* d = dynamic_cast<TDialog*>(TView::theTopView);
  if (!d) return m;
  m.title = d->title ? d->title : "";
  m.bounds = d->getBounds();
  // The walk goes from the frontmost view to the back, and later insertions lie in front, so
  // buttons are met in reverse order.
  for (TView* v = d->first(); v; v = v->nextView()) {
    if (auto* b = dynamic_cast<TButton*>(v)) m.buttons.push_back(b->title);
    // TLabel derives from TStaticText, so labels have to be ruled out or an input line's label
    // could pass for the message. With several static texts the last one met wins.
    if (auto* t = dynamic_cast<TStaticText*>(v); t && !dynamic_cast<TLabel*>(v)) m.text = t->text;
  }
  std::reverse(m.buttons.begin(), m.buttons.end());  // in insertion order
  return m;
}

// Takes the first visible edit window in front-to-back order; hidden ones, such as the
// clipboard's, are passed over. Null means that no edit window is showing.
TEditWindow* frontEditWindow() {
  for (TView* v = TProgram::deskTop->first(); v; v = v->nextView())
    if (auto* w = dynamic_cast<TEditWindow*>(v); w && (w->state & sfVisible)) return w;
  return nullptr;
}

class TutorEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto c = std::make_unique<ScriptedConsole>();
    // setConsole takes ownership, so this raw pointer is valid only until TearDown installs
    // another console.
    console = c.get();
    term::setConsole(std::move(c));
    setCurrentProgram(nullptr);
    // The history, the editor flags and the search strings are global and would carry over from an
    // earlier test, for example putting an old entry at index 0.
    clearHistory();
    TEditor::editorFlags = efPromptOnReplace | efBackupFiles;
    TEditor::findStr[0] = TEditor::replaceStr[0] = 0;
    char cwd[4096];
    savedCwd = getcwd(cwd, sizeof cwd) ? cwd : "/";
    // Relative names typed into the file dialogs resolve against the working directory, so the
    // tests work inside the temporary folder.
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
  }
  // Leaves the temporary folder before the member dir is destroyed, which happens after TearDown.
  void TearDown() override {
    (void)!chdir(savedCwd.c_str());
    term::setConsole(std::make_unique<term::HeadlessConsole>());
  }
  // Runs the application; F8 (pushed first) runs action.
  void run(std::function<void()> action = nullptr) {
    // The application lives only for this call, so theApp is set before the loop starts and
    // cleared once it ends; steps and the action may use it in between.
    TestApp app;
    theApp = &app;
    app.onF8 = std::move(action);
    // The F8 step goes in front of the steps already queued, so the action starts before the first
    // of them. Those steps then run inside whatever dialog or window the action has opened.
    if (app.onF8) console->steps.insert(console->steps.begin(), [](ScriptedConsole& c) { c.pushKey(kbF8); });
    app.run();
    theApp = nullptr;
    // These globals outlive the local application, so they are reset here and the next application
    // starts with none.
    TEditor::clipboard = nullptr;
    clipWindow = nullptr;
  }
  void step(std::function<void(ScriptedConsole&)> f) { console->steps.push_back(std::move(f)); }

  ScriptedConsole* console = nullptr;
  TempFolder dir;
  std::string savedCwd;
};

struct MessageCase {
  int code;
  // Null for the messages that name no file; otherwise the file name passed through the dialog
  // function's untyped argument.
  const char* arg;
  std::string text;
  std::string title;
  std::vector<std::string> buttons;
  ushort key;
  ushort result;
};

// Each call of the dialog function blocks in its modal loop until the matching step has checked
// the box and pushed a key. Steps and calls are therefore paired by order alone, and both loops
// must go through the cases in the same sequence.
TEST_F(TutorEditorTest, EachMessageCodeShowsItsTextWithItsFlagsAndReturnsTheButton) {
  const std::vector<std::string> error = {kOK};
  const std::vector<std::string> question = {kYes, kNo, kCancel};
  const std::vector<MessageCase> cases = {
      {edOutOfMemory, nullptr, kOutOfMemory, "Error", error, kbEnter, cmOK},
      {edReadError, "/t/x.c", kReadError + "/t/x.c.", "Error", error, kbEsc, cmCancel},
      {edWriteError, "/t/x.c", kWriteError + "/t/x.c.", "Error", error, kbEnter, cmOK},
      {edCreateError, "/t/x.c", kCreateError + "/t/x.c.", "Error", error, kbEnter, cmOK},
      {edSaveModify, "/t/x.c", "/t/x.c" + kModified, "Information", question, kbEnter, cmYes},
      {edSaveUntitled, "", kSaveNew, "Information", question, kbEsc, cmCancel},
      {edSearchFailed, nullptr, kNotFound, "Error", error, kbEnter, cmOK},
  };
  std::vector<ushort> results;
  for (const MessageCase& c : cases) {
    // The reference is to an element of the vector, which outlives run(), and not to a copy that
    // would end with the loop pass.
    step([&c](ScriptedConsole& con) {
      SCOPED_TRACE(c.code);
      ModalView m = modal();
      EXPECT_EQ(m.text, c.text);
      EXPECT_EQ(m.title, c.title);
      EXPECT_EQ(m.buttons, c.buttons);
      con.pushKey(c.key);
    });
  }
  run([&] {
    for (const MessageCase& c : cases) results.push_back(tutorEditorDialog(c.code, c.arg));
    // A code no editor passes shows nothing.
    results.push_back(tutorEditorDialog(99, nullptr));
  });
  ASSERT_EQ(results.size(), cases.size() + 1);
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(results[i], cases[i].result) << i;
  // The extra result belongs to the unknown code: it has no step of its own and comes back as a
  // cancel.
  EXPECT_EQ(results.back(), cmCancel);
}

// A long path gives way in the messages: "..." and the end of the name, the texts around it
// whole, 79 bytes at most, never a cut inside a character.
TEST_F(TutorEditorTest, LongNamesAreShortenedAndTheMessageKeptWhole) {
  const std::string ascii = "/" + std::string(200, 'a') + "/prog.c";
  // "/" and then 练 (C1B7) after an odd number of ASCII bytes, so that a cut by bytes would
  // fall inside a character.
  std::string chinese = "/abc";
  for (int i = 0; i < 60; ++i) chinese += "\xc1\xb7";
  chinese += ".c";
  for (const std::string& name : {ascii, chinese}) {
    SCOPED_TRACE(name.size());
    auto fresh = std::make_unique<ScriptedConsole>();  // each run ends its console
    console = fresh.get();
    term::setConsole(std::move(fresh));
    std::string created, modified;
    step([&](ScriptedConsole& c) { created = modal().text; c.pushKey(kbEnter); });
    step([&](ScriptedConsole& c) { modified = modal().text; c.pushKey(kbEsc); });
    run([&] {
      tutorEditorDialog(edCreateError, name.c_str());
      tutorEditorDialog(edSaveModify, name.c_str());
    });
    for (const std::string* text : {&created, &modified}) {
      EXPECT_LE(text->size(), 79u);
      EXPECT_GE(text->size(), 78u);  // no more room given away than a character's second byte
      EXPECT_NE(text->find("..."), std::string::npos);
    }
    EXPECT_EQ(created.substr(0, kCreateError.size() + 3), kCreateError + "...");
    EXPECT_EQ(created.back(), '.');
    EXPECT_EQ(modified.substr(0, 3), "...");
    EXPECT_EQ(modified.substr(modified.size() - kModified.size()), kModified);
    // What is left of the name is its end, starting on a character.
    const std::string keptName = modified.substr(3, modified.size() - 3 - kModified.size());
    EXPECT_EQ(name.substr(name.size() - keptName.size()), keptName);
    if (name == chinese) EXPECT_EQ((name.size() - keptName.size() - 4) % 2, 0u);
  }
  // A short name stays as it is.
  auto fresh = std::make_unique<ScriptedConsole>();
  console = fresh.get();
  term::setConsole(std::move(fresh));
  std::string shortText;
  step([&](ScriptedConsole& c) { shortText = modal().text; c.pushKey(kbEnter); });
  run([&] { tutorEditorDialog(edWriteError, "/a/b.c"); });
  EXPECT_EQ(shortText, kWriteError + "/a/b.c.");
}

TEST_F(TutorEditorTest, TheReplacePromptSitsAtTheTopUnlessTheCursorIsOnOrAboveItsRows) {
  struct Case {
    short cursorRow;
    int firstRow, lastRow;  // screen rows of the box
  };
  // The switch lies between cursor rows 10 and 11: up to 10 the box takes the lower rows 15 to 21,
  // from 11 on the upper rows 2 to 8. Both neighbours are in the table to pin that edge.
  const std::vector<Case> cases = {{5, 15, 21}, {10, 15, 21}, {1, 15, 21}, {11, 2, 8}, {12, 2, 8}, {23, 2, 8}};
  std::vector<ushort> results;
  for (const Case& c : cases) {
    step([&c](ScriptedConsole& con) {
      SCOPED_TRACE(c.cursorRow);
      ModalView m = modal();
      EXPECT_EQ(m.text, kReplaceHere);
      EXPECT_EQ(m.title, "Information");
      EXPECT_EQ(m.buttons, (std::vector<std::string>{kYes, kNo, kCancel}));
      // Desktop row r is screen row r + 1.
      EXPECT_EQ(m.bounds, TRect(20, c.firstRow - 1, 60, c.lastRow));
      con.pushKey(kbEnter);
    });
  }
  run([&] {
    for (const Case& c : cases) {
      // The prompt receives a pointer to the cursor position; the local point is enough because
      // the call returns only after the box is answered.
      TPoint p{30, c.cursorRow};
      results.push_back(tutorEditorDialog(edReplacePrompt, &p));
    }
  });
  EXPECT_EQ(results, std::vector<ushort>(cases.size(), cmYes));
}

TEST_F(TutorEditorTest, FindAndReplaceDialogsFocusTheirFirstLineAndShareHistoryTen) {
  auto histories = [](TDialog* d) {
    std::vector<ushort> ids;
    for (TView* v = d->first(); v; v = v->nextView())
      if (auto* h = dynamic_cast<THistory*>(v)) ids.insert(ids.begin(), h->historyId);
    return ids;
  };
  TDialog* find = makeFindDialog();
  EXPECT_EQ(find->size, (TPoint{38, 12}));
  EXPECT_STREQ(find->title, "Find");
  // ofCentered combines the horizontal and the vertical bit, so the comparison demands both, where
  // a plain non-zero test would accept either.
  EXPECT_TRUE((find->options & ofCentered) == ofCentered);
  auto* first = dynamic_cast<TInputLine*>(find->current);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->origin, (TPoint{3, 3}));
  EXPECT_EQ(histories(find), std::vector<ushort>{10});
  // The dialog copies dataSize() bytes to and from the record, so a control added or resized
  // without changing the record would shift fields or overrun it.
  EXPECT_EQ(find->dataSize(), sizeof(TFindDialogRec));
  TObject::destroy(find);

  TDialog* rep = makeReplaceDialog();
  EXPECT_EQ(rep->size, (TPoint{40, 16}));
  EXPECT_STREQ(rep->title, "Replace");
  first = dynamic_cast<TInputLine*>(rep->current);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->origin, (TPoint{3, 3}));
  EXPECT_EQ(histories(rep), (std::vector<ushort>{10, 11}));
  EXPECT_EQ(rep->dataSize(), sizeof(TReplaceDialogRec));
  TObject::destroy(rep);

  // A find text typed in the Find dialog is offered in the Replace dialog's history 10.
  TFindDialogRec f("", efCaseSensitive | 0x0100);
  // Both records start with empty strings, so the texts checked at the end can only have come from
  // the dialogs.
  TReplaceDialogRec r("", "", 0x0100);
  ushort findResult = 0, replaceResult = 0;
  step([](ScriptedConsole& c) {
    EXPECT_TRUE(screenHas("Text to find"));
    EXPECT_TRUE(screenHas("Case sensitive"));
    c.pushText("needle");
    c.pushKey(kbEnter);
  });
  // This step waits until the keys above are used up; by then the Find dialog has closed, storing
  // its text in the history, and the Replace dialog is open.
  step([](ScriptedConsole& c) {
    EXPECT_TRUE(screenHas("Prompt on replace"));
    c.pushKey(kbDown);  // opens history 10 of the first line
  });
  step([](ScriptedConsole& c) {
    EXPECT_STREQ(historyStr(10, 0), "needle");
    // This Enter goes to the open history list and only picks the entry. Tab then moves on to the
    // replacement line, and the last Enter accepts the dialog.
    c.pushKey(kbEnter);  // takes it
    c.pushKey(kbTab);
    c.pushText("pin");
    c.pushKey(kbEnter);
  });
  run([&] {
    findResult = tutorEditorDialog(edFind, &f);
    replaceResult = tutorEditorDialog(edReplace, &r);
  });
  EXPECT_EQ(findResult, cmOK);
  EXPECT_STREQ(f.find, "needle");
  // The options make the round trip through the check boxes and come back unchanged, as no step
  // touches them.
  EXPECT_EQ(f.options, efCaseSensitive | 0x0100);
  EXPECT_EQ(replaceResult, cmOK);
  EXPECT_STREQ(r.find, "needle");
  EXPECT_STREQ(r.replace, "pin");
  EXPECT_STREQ(historyStr(11, 0), "pin");
}

TEST_F(TutorEditorTest, SaveAsShowsTheChineseTitleAndLabelAndFillsTheNameBuffer) {
  char name[maxHostPath] = "";
  ushort first = 0, second = 0;
  step([](ScriptedConsole& c) {
    ModalView m = modal();
    EXPECT_EQ(m.title, kSaveAsTitle);
    EXPECT_TRUE(screenHas(kFileNameLabel));
    EXPECT_EQ(m.buttons, (std::vector<std::string>{"O~K~", "Cancel"}));
    c.pushKey(kbEsc);
  });
  step([](ScriptedConsole& c) {
    c.pushText("saved.c");
    c.pushKey(kbEnter);
  });
  run([&] {
    first = tutorEditorDialog(edSaveAs, name);
    EXPECT_STREQ(name, "");
    second = tutorEditorDialog(edSaveAs, name);
  });
  EXPECT_EQ(first, cmCancel);
  EXPECT_EQ(second, cmFileOpen);
  EXPECT_EQ(std::string(name), dir.file("saved.c"));
  EXPECT_STREQ(historyStr(101, 0), "saved.c");
}

TEST_F(TutorEditorTest, TheClipboardIsAHiddenUndoFreeEditorOverTheWholeScreen) {
  // A complete run comes first so that its cleanup has set the clipboard globals to null; the
  // values checked below must then come from the second application.
  run();
  // run() has ended; check what the constructor made in a fresh application.
  TestApp app;
  ASSERT_NE(clipWindow, nullptr);
  EXPECT_EQ(TEditor::clipboard, clipWindow->editor);
  EXPECT_FALSE(clipWindow->state & sfVisible);
  EXPECT_EQ(clipWindow->getBounds(), TRect(0, 0, 80, 25));
  EXPECT_FALSE(TEditor::clipboard->canUndo);
  EXPECT_STREQ(currentProgram, "");
  EXPECT_EQ(TEditor::editorDialog, &tutorEditorDialog);
  // The second application does not go through run(), so its globals are reset by hand.
  TEditor::clipboard = nullptr;
  clipWindow = nullptr;
}

TEST_F(TutorEditorTest, OpenFileAndNewFileWindowsAndTheCurrentProgram) {
  dir.write("prog.c", "int x;\r\n");
  step([](ScriptedConsole& c) { c.pushKey(kbF3); });
  step([](ScriptedConsole& c) {
    EXPECT_EQ(modal().title, "Open file");
    EXPECT_TRUE(screenHas("prog.c"));
    c.pushText("prog.c");
    c.pushKey(kbEnter);
  });
  step([&](ScriptedConsole& c) {
    TEditWindow* w = frontEditWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->getBounds(), TRect(1, 1, 79, 24));
    EXPECT_STREQ(w->getTitle(80), dir.file("prog.c").c_str());
    // The current program is held as a full path although the dialog was given a relative name.
    EXPECT_EQ(std::string(currentProgram), dir.file("prog.c"));
    EXPECT_TRUE(screenHas("int x;"));
    EXPECT_FALSE(w->editor->canUndo);
    // The bottom frame row lies below the desktop: the status line still shows.
    EXPECT_NE(screenRow(24).find("F10"), std::string::npos);
    c.pushKey(0x2100);  // Alt+F
    c.pushKey(0x316E);  // N: new file
  });
  step([](ScriptedConsole& c) {
    TEditWindow* w = frontEditWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->getBounds(), TRect(2, 2, 78, 23));
    EXPECT_STREQ(w->getTitle(80), "Untitled");
    EXPECT_TRUE(screenHas("Untitled"));
    // Opening an untitled window clears the current program, which still named prog.c in the step
    // before.
    EXPECT_STREQ(currentProgram, "");
    // The indicator on the bottom frame row (screen row 23), from the window's third column.
    EXPECT_NE(screenRow(23).substr(4, 14).find(" 1:1 "), std::string::npos);
    c.pushText("\xd6\xd0x");  // 中x: typed as two GB2312 bytes and a letter
    c.pushKey(kbEnter);
    c.pushText("y");
  });
  step([](ScriptedConsole&) {
    // The window starts at desktop column 2 and row 2. One frame cell makes the column 3, and one
    // frame row plus the menu bar makes the screen row 4.
    EXPECT_EQ(screenRow(4).substr(3, 3), "\xd6\xd0x");
    EXPECT_EQ(screenRow(5).substr(3, 1), "y");
    EXPECT_NE(screenRow(23).substr(4, 14).find(" 2:2 "), std::string::npos) << screenRow(23);
    // The asterisk in the indicator's first cell marks the text as modified.
    EXPECT_EQ(screenRow(23)[4], '*');
    // With the flag cleared, the Alt+X that ends the script quits directly instead of raising the
    // save question with no step left to answer it.
    frontEditWindow()->editor->modified = False;
  });
  run();
}

TEST_F(TutorEditorTest, AFailedSaveShowsTheCreateErrorAndStillMakesTheFileCurrent) {
  // The folder in this path is not there, so the window opens on a new file and only the save
  // fails, when the file is to be created.
  const std::string name = dir.file("nowhere/x.c");
  TEditWindow* w = nullptr;
  step([&](ScriptedConsole& c) {
    ASSERT_NE(w, nullptr);
    // Opening the window has already set the current program. Clearing it shows that the save sets
    // it again, and the next step finds it set while the error box is still open.
    setCurrentProgram(nullptr);
    c.pushText("main(){}");
    c.pushKey(kbF2);
  });
  step([&](ScriptedConsole& c) {
    ModalView m = modal();
    EXPECT_EQ(m.text, kCreateError + name + ".");
    EXPECT_EQ(std::string(currentProgram), name);
    c.pushKey(kbEnter);
  });
  step([&](ScriptedConsole& c) {
    EXPECT_TRUE(w->editor->modified);
    // Eight bytes is the length of \"main(){}\": the failed save leaves the typed text in the
    // buffer.
    EXPECT_EQ(w->editor->bufLen, 8u);
    // Undo stays off after typing, cutting and pasting.
    c.pushKey(kbHome, kbLeftShift);
    c.pushKey(kbShiftDel);
    c.pushKey(kbShiftIns);
    c.pushKey(kbShiftIns);
  });
  step([&](ScriptedConsole&) {
    EXPECT_EQ(w->editor->bufLen, 16u);
    EXPECT_FALSE(TView::curCommandSet.has(cmUndo));
    EXPECT_TRUE(TView::curCommandSet.has(cmPaste));
    EXPECT_TRUE(TView::curCommandSet.has(cmSave));
    w->editor->modified = False;  // lets the application quit without a question
  });
  run([&] { w = theApp->openEditorWindow(TRect(0, 0, 60, 15), name.c_str(), True); });
}

// The window is closed three times: Esc keeps it, No drops the change, and Yes, given to a second
// window on the same file, saves. The steps depend on one another, as each starts from the state
// that the previous answer left.
TEST_F(TutorEditorTest, ClosingAModifiedWindowAsksAndItsThreeAnswers) {
  dir.write("a.c", "old");
  TEditWindow* w = nullptr;
  auto modifiedQuestion = [&] { return dir.file("a.c") + kModified; };
  step([&](ScriptedConsole& c) {
    c.pushText("x");
    c.pushKey(kbAltF3);
  });
  step([&](ScriptedConsole& c) {
    EXPECT_EQ(modal().text, modifiedQuestion());
    c.pushKey(kbEsc);  // keeps the window
  });
  step([&](ScriptedConsole& c) {
    EXPECT_EQ(frontEditWindow(), w);
    c.pushKey(kbAltF3);
  });
  step([&](ScriptedConsole& c) {
    c.pushKey(kbTab);    // to "否"
    c.pushKey(kbEnter);
  });
  step([&](ScriptedConsole& c) {
    EXPECT_EQ(frontEditWindow(), nullptr);
    EXPECT_EQ(dir.read("a.c"), "old");
    // onF8 is still set, so the key runs the opening action again and w points to the new window;
    // the first one is gone.
    c.pushKey(kbF8);  // a second window, answered with Yes
  });
  step([&](ScriptedConsole& c) {
    c.pushText("y");
    c.pushKey(kbAltF3);
  });
  step([&](ScriptedConsole& c) {
    EXPECT_EQ(modal().buttons, (std::vector<std::string>{kYes, kNo, kCancel}));
    c.pushKey(kbEnter);  // "是"
  });
  step([&](ScriptedConsole&) {
    EXPECT_EQ(frontEditWindow(), nullptr);
    // The cursor starts at the beginning of the file, so the typed letter lands in front of the
    // old text.
    EXPECT_EQ(dir.read("a.c"), "yold");
    // SetUp turns efBackupFiles on, so the save keeps the previous contents under the same name
    // with the extension replaced by .BAK.
    EXPECT_EQ(dir.read("a.BAK"), "old");
  });
  run([&] { w = theApp->openEditorWindow(TRect(0, 0, 60, 15), dir.file("a.c").c_str(), True); });
}

TEST_F(TutorEditorTest, AfterClosingOneWindowF2SavesTheNextAtOnce) {
  step([](ScriptedConsole& c) {
    // Both keys are pushed in one step, so F2 is already waiting when the first window closes and
    // must reach the window behind it without another round of the script.
    c.pushKey(kbAltF3);  // the front window, unchanged: closes without a question
    c.pushKey(kbF2);     // saves the one that is now active
  });
  step([&](ScriptedConsole&) { EXPECT_EQ(dir.read("first.c"), "1"); });
  run([&] {
    dir.write("first.c", "1");
    dir.write("second.c", "2");
    theApp->openEditorWindow(TRect(0, 0, 60, 15), dir.file("first.c").c_str(), True);
    theApp->openEditorWindow(TRect(5, 5, 65, 20), dir.file("second.c").c_str(), True);
    // The file is deleted after the editor has loaded it, so finding it again with \"1\" proves
    // that F2 wrote it; the unmodified text alone would leave no trace.
    std::filesystem::remove(dir.file("first.c"));
  });
}

TEST_F(TutorEditorTest, ClosingAModifiedUntitledWindowAsksAndCancelledSaveAsKeepsIt) {
  step([](ScriptedConsole& c) {
    c.pushText("text");
    c.pushKey(kbAltF3);
  });
  step([](ScriptedConsole& c) {
    EXPECT_EQ(modal().text, kSaveNew);
    c.pushKey(kbEnter);  // "是": asks for a name
  });
  step([](ScriptedConsole& c) {
    EXPECT_EQ(modal().title, kSaveAsTitle);
    c.pushKey(kbEsc);
  });
  step([](ScriptedConsole&) {
    TEditWindow* w = frontEditWindow();
    ASSERT_NE(w, nullptr);
    // Cancelling the name dialog cancels the save and the close with it, so the window is still
    // there with its text unsaved.
    EXPECT_TRUE(w->editor->modified);
    w->editor->modified = False;
  });
  run([] { theApp->newFile(); });
}

TEST_F(TutorEditorTest, AFileTooLongForTheEditorIsRefusedAndNoWindowOpens) {
  // 0xFFE0 + 1 is 65505 bytes, a length the editor refuses with its out-of-memory message.
  dir.write("big.c", std::string(0xFFE0 + 1, 'x'));
  // A non-null marker that is never dereferenced: the null found at the end must then be the
  // result of the call.
  TEditWindow* w = reinterpret_cast<TEditWindow*>(1);
  step([](ScriptedConsole& c) {
    EXPECT_EQ(modal().text, kOutOfMemory);
    c.pushKey(kbEnter);
  });
  run([&] { w = theApp->openEditorWindow(TRect(1, 1, 79, 24), dir.file("big.c").c_str(), True); });
  EXPECT_EQ(w, nullptr);
  // The refused file still becomes the current program, although no window shows it.
  EXPECT_EQ(std::string(currentProgram), dir.file("big.c"));
}

TEST_F(TutorEditorTest, ReplaceWithPromptAndReplaceAllThroughTheRealDialogs) {
  dir.write("r.c", "a a a");
  TEditWindow* w = nullptr;
  step([](ScriptedConsole& c) {
    // Ctrl+Q is the first half of a two-key editor command, and the letter a completes it as
    // replace.
    c.pushKey(kbCtrlQ);
    c.pushKey('a');
  });
  step([](ScriptedConsole& c) {
    EXPECT_EQ(modal().title, "Replace");
    c.pushText("a");
    c.pushKey(kbTab);
    c.pushText("b");
    c.pushKey(0x1300);  // Alt+R: replace all (prompting is on already)
    c.pushKey(kbEnter);
  });
  step([](ScriptedConsole& c) {
    EXPECT_EQ(modal().text, kReplaceHere);
    c.pushKey(kbEnter);  // yes
  });
  step([](ScriptedConsole& c) {
    EXPECT_EQ(modal().text, kReplaceHere);
    // Esc at the second match ends the whole replace-all, so of \"a a a\" only the first letter
    // has changed.
    c.pushKey(kbEsc);  // stop
  });
  step([&](ScriptedConsole& c) {
    std::string t;
    for (uint i = 0; i < w->editor->bufLen; ++i) t += w->editor->bufChar(i);
    EXPECT_EQ(t, "b a a");
    // The dialog's choices and efDoReplace stay in the global flags, which is why the next
    // search-again key replaces and prompts; efBackupFiles from SetUp survives beside them.
    EXPECT_EQ(TEditor::editorFlags, efPromptOnReplace | efReplaceAll | efDoReplace | efBackupFiles);
    // Clearing the flag this early is enough, because the prompt still to come is answered with
    // Esc and changes nothing.
    w->editor->modified = False;
    c.pushKey(kbCtrlL);  // search again: replaces from the cursor on, asking again
  });
  step([](ScriptedConsole& c) {
    EXPECT_EQ(modal().text, kReplaceHere);
    c.pushKey(kbEsc);
  });
  run([&] { w = theApp->openEditorWindow(TRect(0, 0, 60, 15), dir.file("r.c").c_str(), True); });
}

// The editor hands the prompt its cursor in screen coordinates. The window's first text row is
// screen row 10, so a match there puts the box near the desktop's bottom, and a match on the next
// row (screen row 11, but only the editor's second row) puts it near the top.
TEST_F(TutorEditorTest, TheReplacePromptKeepsClearOfTheMatchInARealWindow) {
  dir.write("p.c", "a\r\na\r\n");
  TEditWindow* w = nullptr;
  std::vector<TRect> boxes;
  // One handler serves both prompts and records where each box stood; the positions are compared
  // after the run, when both are known.
  auto answer = [&](ScriptedConsole& c) {
    EXPECT_EQ(modal().text, kReplaceHere);
    boxes.push_back(modal().bounds);
    c.pushKey(kbEnter);
  };
  step([](ScriptedConsole& c) {
    c.pushKey(kbCtrlQ);
    c.pushKey('a');
  });
  step([](ScriptedConsole& c) {
    c.pushText("a");
    c.pushKey(kbTab);
    c.pushText("b");
    c.pushKey(0x1300);  // Alt+R: replace all, prompting
    c.pushKey(kbEnter);
  });
  step(answer);
  step(answer);
  // Both matches are replaced by now and no prompt is open, so this step runs in the editor's own
  // loop.
  step([&](ScriptedConsole&) { w->editor->modified = False; });
  // The top edge at desktop row 8 is what the test depends on: the frame row and the menu bar put
  // the first text line on screen row 10, the last row that sends the box down, and the second on
  // row 11.
  run([&] { w = theApp->openEditorWindow(TRect(0, 8, 60, 23), dir.file("p.c").c_str(), True); });
  // Desktop row r is screen row r + 1: rows 15 to 21, then rows 2 to 8.
  EXPECT_EQ(boxes, (std::vector<TRect>{TRect(20, 14, 60, 21), TRect(20, 1, 60, 8)}));
}

}  // namespace
