// How keys become commands: the status line's keys at fetch time, the menu bar's letters and hot
// keys, Alt+digit window selection before the chapter keys, and the keys that do nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell_fixture.h"

namespace {

const std::string kLessonDialogTitle = "\xbd\xcc\xb3\xcc\xd1\xa1\xd4\xf1 ";  // 教程选择
const char kReadme[] = "\\Quib\\Readme.exe";

class KeyRoutingTest : public ShellTest {};

// The first event that the application's getEvent yields for a key.
TEvent fetch(RecordingApp& a) {
  TEvent e;
  for (int i = 0; i < 10; ++i) {
    e.what = evNothing;
    a.getEvent(e);
    if (e.what != evNothing) break;
  }
  return e;
}

// A loop that fetches through the application receives the status line's command, not the key.
TEST_F(KeyRoutingTest, StatusKeysBecomeCommandsWhileTheEventIsFetched) {
  struct Case {
    ushort key;
    ushort what;
    ushort commandOrKey;
  };
  const Case cases[] = {
      {0x4300, evCommand, 112},     // F9: compile
      {0x6600, evCommand, 113},     // Ctrl+F9: run
      {0x4400, evCommand, 3},       // F10: menu
      {0x3F00, evKeyDown, 0x3F00},  // F5: zoom is disabled with no window, the key passes on
      {0x2D00, evKeyDown, 0x2D00},  // Alt+X: a menu key, not a status key
  };
  RecordingApp& a = build();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.key);
    console->pushKey(k.key);
    const TEvent e = fetch(a);
    ASSERT_EQ(e.what, k.what);
    EXPECT_EQ(e.what == evCommand ? e.message.command : e.keyDown.keyCode, k.commandOrKey);
  }
}

struct KeyCase {
  const char* name;
  std::vector<ushort> keys;
  bool withWindow;
  std::vector<ushort> commands;  // what reaches the application's event handler
};

// Tutor commands are recorded and dropped here, so no dialog opens; what they do is tested
// with the commands themselves.
TEST_F(KeyRoutingTest, KeysSendTheirCommands) {
  std::vector<KeyCase> cases = {
      {"F3", {0x3D00}, false, {100}},
      {"F2 without an editor", {0x3C00}, false, {}},
      {"window keys without a window", {0x3F00, 0x4000, 0x6200, 0x6A00, 0x5900}, false, {}},
      {"F5", {0x3F00}, true, {5}},
      {"F6", {0x4000}, true, {7}},
      {"Shift+F6", {0x5900}, true, {8}},
      {"Ctrl+F5", {0x6200, 0x011B}, true, {6}},
      {"Alt+F3", {0x6A00}, true, {4}},
      {"editing keys without an editor", {0x0700, 0x0400, 0x0500, 0x0600}, false, {}},
      {"Alt+W, Ctrl+S", {0x1100, 0x1F13}, false, {}},
  };
  for (ushort d = 0; d < 9; ++d)
    cases.push_back({"Alt+digit", {ushort(0x7800 + (d << 8))}, false, {ushort(1111 + d)}});
  for (const KeyCase& k : cases) {
    SCOPED_TRACE(k.name);
    fresh();
    RecordingApp& a = build();
    a.swallowTutorCommands = true;
    if (k.withWindow) a.deskTop->insert(new TWindow(TRect(5, 3, 40, 15), "w", wnNoNumber));
    std::vector<ushort> seen;
    step([](ScriptedConsole&) {});  // an idle pass: the menus take up the window's commands
    step([&](ScriptedConsole& c) {
      for (ushort key : k.keys) c.pushKey(key);
    });
    step([&](ScriptedConsole&) { seen = a.commands; });
    run();
    EXPECT_EQ(seen, k.commands);
    EXPECT_TRUE(launcher->lines.empty());
  }
}

// F1 (status line) and Alt+H (System menu) both become the help command, which the event
// filter takes before any view sees it: the read-me program runs.
TEST_F(KeyRoutingTest, HelpKeysRunTheReadme) {
  for (ushort key : {ushort(0x3B00), ushort(0x2300)}) {
    SCOPED_TRACE(key);
    fresh();
    RecordingApp& a = build();
    step([&](ScriptedConsole& c) { c.pushKey(key); });
    step([&](ScriptedConsole&) {
      EXPECT_EQ(launcher->lines, std::vector<std::string>{kReadme});
      EXPECT_TRUE(a.commands.empty()) << "help reached the event handler";
    });
    run();
  }
}

TEST_F(KeyRoutingTest, AltXQuits) {
  RecordingApp& a = build();
  console->pushKey(0x2D00);
  run();  // returns: the loop ended
  EXPECT_EQ(a.commands, std::vector<ushort>{1});
  EXPECT_EQ(console->polls(), 1);
}

// Advanced items 1 and 2 carry the keys of chapters 8 and 9, which the search meets first.
TEST_F(KeyRoutingTest, AltEightAndNineOpenTheLessonSelectionOfChaptersEightAndNine) {
  for (ushort d : {ushort(8), ushort(9)}) {
    SCOPED_TRACE(d);
    fresh();
    RecordingApp& a = build();
    step([&](ScriptedConsole& c) { c.pushKey(ushort(0x7800 + ((d - 1) << 8))); });
    step([&](ScriptedConsole& c) {
      EXPECT_TRUE(screenHas(kLessonDialogTitle));
      EXPECT_EQ(a.commands, std::vector<ushort>{ushort(1110 + d)});
      c.pushKey(0x011B);
    });
    run();
  }
}

// The advanced items are reached inside their open menu, by digit.
TEST_F(KeyRoutingTest, AdvancedItemsAreChosenInsideTheirMenu) {
  RecordingApp& a = build();
  step([](ScriptedConsole& c) {
    c.pushKey(0x1E00);  // Alt+A
    c.pushKey(0x0231);  // 1
  });
  step([&](ScriptedConsole& c) {
    EXPECT_TRUE(screenHas(kLessonDialogTitle));
    EXPECT_EQ(a.commands, std::vector<ushort>{1141});
    c.pushKey(0x011B);
  });
  run();
}

// The About box is reached through the open System menu, with A.
TEST_F(KeyRoutingTest, AboutIsChosenInsideTheSystemMenu) {
  RecordingApp& a = build();
  step([](ScriptedConsole& c) {
    c.pushKey(0x1F00);  // Alt+S
    c.pushKey(0x1E61);  // a
  });
  step([&](ScriptedConsole& c) {
    EXPECT_EQ(a.commands, std::vector<ushort>{1200});
    EXPECT_TRUE(screenHas("About"));
    c.pushKey(0x011B);
  });
  run();
}

// Keys and the mouse inside open menus: Alt+letter and Alt+digit mean the bar's titles, then the
// hot keys, never an item of the open box; one Esc closes the whole menu; the bar and the boxes
// open on what was used last; a release outside every menu closes it.
TEST_F(KeyRoutingTest, MenuKeysInsideAnOpenMenu) {
  struct Input {
    ushort key;  // 0: a mouse event
    term::InputKind kind = term::InputKind::Key;
    short x = 0, y = 0;
  };
  const Input press{0, term::InputKind::MouseDown, 3, 0};  // on the title 文件
  const Input drag{0, term::InputKind::MouseMove, 40, 15};
  const Input release{0, term::InputKind::MouseUp, 40, 15};
  const ushort altF = 0x2100, altC = 0x2E00, altS = 0x1F00, altA = 0x1E00, altP = 0x1900,
               altV = 0x2F00, alt1 = 0x7800, esc = 0x011B, down = 0x5000, enter = 0x1C0D,
               f10 = 0x4400, letterC = 0x2E63;
  const std::string newFile = "\xd0\xc2\xce\xc4\xbc\xfe";          // 新文件 (File menu)
  const std::string changeDir = "\xb8\xc4\xb1\xe4\xb5\xb1\xc7\xb0";  // 改变当前 (File menu)
  const std::string chapter1 = "\xd3\xef\xd1\xd4\xb8\xc5\xc2\xdb";   // 语言概论 (Sukro menu)
  const std::string advanced1 = "\xbc\xb0\xd7\xaa\xbb\xbb";          // 及转换 (Advanced menu)
  const std::string about = "\xb9\xd8\xd3\xda";                        // 关于 (System menu)
  const std::string sound = "\xc9\xf9\xd2\xf4\xbf\xaa\xb9\xd8";      // 声音开关 (System menu)
  const std::string orbek = "\xcc\xab\xd1\xf4";                        // 太阳 (Examples menu)
  const std::string freeProgramming = "\xd7\xd4\xd3\xc9\xb1\xe0\xb3\xcc";  // 自由编程
  struct Case {
    const char* name;
    std::vector<Input> inputs;
    std::vector<ushort> commands;
    std::vector<std::string> shown, hidden;
  };
  const std::vector<Case> cases = {
      {"Alt+F, Alt+C opens the Sukro menu", {{altF}, {altC}}, {}, {chapter1}, {changeDir}},
      {"Alt+S, Alt+A opens the Advanced menu", {{altS}, {altA}}, {}, {advanced1}, {about}},
      {"Alt+F, Alt+S opens the System menu and saves nothing", {{altF}, {altS}}, {}, {sound}, {newFile}},
      {"Alt+P, Alt+1 is the chapter 1 hot key", {{altP}, {alt1}}, {1111}, {}, {orbek}},
      {"Alt+F, Alt+F leaves the File menu open", {{altF}, {altF}}, {}, {newFile}, {}},
      {"a plain letter chooses in the open box", {{altF}, {letterC}}, {102}, {}, {newFile}},
      {"one Esc closes the whole menu", {{altF}, {esc}, {down}}, {}, {}, {newFile}},
      {"a box opens on the item used last", {{altF}, {down}, {esc}, {altF}, {enter}}, {100}, {}, {}},
      {"F10 opens on the title used last", {{altV}, {esc}, {f10}, {down}}, {3}, {freeProgramming}, {}},
      {"a release outside every menu closes it", {press, drag, release, {down}}, {}, {}, {newFile}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    fresh();
    RecordingApp& a = build();
    a.swallowTutorCommands = true;
    std::vector<ushort> seen;
    step([&](ScriptedConsole& c) {
      for (const Input& in : k.inputs) {
        if (in.key) {
          c.pushKey(in.key);
          continue;
        }
        term::InputEvent e;
        e.kind = in.kind;
        e.x = in.x;
        e.y = in.y;
        e.buttons = in.kind == term::InputKind::MouseUp ? 0 : term::kLeftButton;
        c.push(e);
      }
    });
    step([&](ScriptedConsole&) {
      seen = a.commands;
      for (const std::string& t : k.shown) EXPECT_TRUE(screenHas(t)) << "not shown: " << t;
      for (const std::string& t : k.hidden) EXPECT_FALSE(screenHas(t)) << "shown: " << t;
    });
    run();
    EXPECT_EQ(seen, k.commands);
  }
}

// Keys typed ahead all at once (a paste, a busy machine): each meets the command states that the
// keys before it made, so F2 right after the new window saves it (asks for a name).
TEST_F(KeyRoutingTest, KeysTypedAheadMeetTheCurrentCommandStates) {
  RecordingApp& a = build();
  step([](ScriptedConsole& c) {
    c.pushKey(0x2100);  // Alt+F
    c.pushKey(0x316E);  // n: a new editor window, which enables cmSave
    c.pushText("int x;");
    c.pushKey(0x3C00);  // F2
  });
  step([&](ScriptedConsole& c) {
    EXPECT_EQ(a.commands, (std::vector<ushort>{101, 80}));
    EXPECT_TRUE(screenHas("\xb4\xe6\xce\xaa")) << "no save-as dialog";  // 存为
    c.pushKey(0x011B);
  });
  step([&](ScriptedConsole&) {
    static_cast<TEditWindow*>(a.deskTop->current)->editor->modified = False;
  });
  run();
}

// A window numbered 3 takes Alt+3 before the course menu does.
TEST_F(KeyRoutingTest, AltThreeSelectsWindowThreeAndSendsNoChapterCommand) {
  RecordingApp& a = build();
  auto* three = new TWindow(TRect(2, 2, 30, 12), "three", 3);
  a.deskTop->insert(three);
  a.deskTop->insert(new TWindow(TRect(40, 2, 70, 12), "other", wnNoNumber));
  step([&](ScriptedConsole& c) {
    EXPECT_NE(a.deskTop->current, three);
    c.pushKey(0x7A00);  // Alt+3
  });
  step([&](ScriptedConsole&) {
    EXPECT_EQ(a.deskTop->current, three);
    EXPECT_TRUE(a.commands.empty());
    EXPECT_FALSE(screenHas(kLessonDialogTitle));
  });
  run();
}

}  // namespace
