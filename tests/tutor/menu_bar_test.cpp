// The menu bar: the tree of eight menus as it is built, and how the bar and its drop-downs show
// on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell_fixture.h"

namespace {

struct ItemRow {
  const char* name;  // null: a separator
  ushort command;
  ushort keyCode;
  const char* keyText;
};
const ItemRow kSeparator{nullptr, 0, 0, nullptr};

struct MenuRow {
  const char* title;
  ushort keyCode;
  std::vector<ItemRow> items;
};

// The eight menus in bar order.
const std::vector<MenuRow> kMenus = {
    {"~F~\xce\xc4\xbc\xfe",  // ~F~文件
     0x2100,
     {
         {"~N~\xd0\xc2\xce\xc4\xbc\xfe", 101, 0, nullptr},  // ~N~新文件
         {"~O~\xb4\xf2\xbf\xaa\xce\xc4\xbc\xfe F3 ", 100, 0x3D00, nullptr},  // ~O~打开文件 F3 
         {"~S~\xb4\xe6\xc5\xcc F2", 80, 0x3C00, nullptr},  // ~S~存盘 F2
         {"~A~\xc1\xed\xb4\xe6\xce\xaa...", 81, 0, nullptr},  // ~A~另存为...
         kSeparator,
         {"~C~\xb8\xc4\xb1\xe4\xb5\xb1\xc7\xb0\xc4\xbf\xc2\xbc...", 102, 0, nullptr},  // ~C~改变当前目录...
         {"~D~OS\xcd\xe2\xbf\xc7", 103, 0, nullptr},  // ~D~OS外壳
         kSeparator,
         {"~X~\xcd\xcb\xb3\xf6", 1, 0x2D00, nullptr},  // ~X~退出
     }},
    {"~C~Sukro",  // ~C~Sukro
     0x2E00,
     {
         {"~1~\xd3\xef\xd1\xd4\xb8\xc5\xc2\xdb", 1111, 0x7800, nullptr},  // ~1~语言概论
         {"~2~\xca\xfd\xbe\xdd\xc0\xe0\xd0\xcd\xa1\xa2\xd4\xcb\xcb\xe3\xb7\xfb\xa1\xa2\xb1\xed\xb4\xef\xca\xbd", 1112, 0x7900, nullptr},  // ~2~数据类型、运算符、表达式
         {"~3~\xa3\xc3\xb3\xcc\xd0\xf2\xc9\xe8\xbc\xc6\xb3\xf5\xb2\xbd", 1113, 0x7A00, nullptr},  // ~3~Ｃ程序设计初步
         kSeparator,
         {"~4~\xca\xfd\xd7\xe9", 1114, 0x7B00, nullptr},  // ~4~数组
         {"~5~\xba\xaf\xca\xfd", 1115, 0x7C00, nullptr},  // ~5~函数
         kSeparator,
         {"~6~\xd6\xb8\xd5\xeb", 1116, 0x7D00, nullptr},  // ~6~指针
         {"~7~\xbd\xe1\xb9\xb9\xba\xcd\xc1\xaa\xba\xcf", 1117, 0x7E00, nullptr},  // ~7~结构和联合
         kSeparator,
         {"~8~\xc6\xe4\xcb\xfc\xca\xfd\xbe\xdd\xc0\xe0\xd0\xcd", 1118, 0x7F00, nullptr},  // ~8~其它数据类型
         {"~9~\xd4\xa4\xb4\xa6\xc0\xed", 1119, 0x8000, nullptr},  // ~9~预处理
     }},
    {"~A~\xb8\xdf\xbc\xb6\xc2\xdb\xcc\xe2",  // ~A~高级论题
     0x1E00,
     {
         {"~1~\xca\xfd\xbe\xdd\xc0\xe0\xd0\xcd\xbc\xb0\xd7\xaa\xbb\xbb", 1141, 0x7F00, nullptr},  // ~1~数据类型及转换
         {"~2~\xc1\xf9\xd6\xd6\xb1\xe0\xd2\xeb\xc4\xa3\xca\xbd", 1142, 0x8000, nullptr},  // ~2~六种编译模式
         kSeparator,
         {"~3~\xce\xc4\xbc\xfe\xcf\xb5\xcd\xb3", 1143, 0, nullptr},  // ~3~文件系统
         {"~4~\xcd\xbc\xd0\xce\xb4\xa6\xc0\xed", 1144, 0, nullptr},  // ~4~图形处理
         {"~5~\xba\xba\xd7\xd6\xcf\xd4\xca\xbe", 1145, 0, nullptr},  // ~5~汉字显示
         kSeparator,
         {"~6~\xb3\xa3\xbc\xfb\xb4\xed\xce\xf3\xb7\xd6\xce\xf6", 1146, 0, nullptr},  // ~6~常见错误分析
         {"~7~\xd3\xef\xd1\xd4\xbf\xe2\xba\xaf\xca\xfd", 1147, 0, nullptr},  // ~7~语言库函数
     }},
    {"~P~\xd3\xa6\xd3\xc3\xb7\xb6\xc0\xfd",  // ~P~应用范例
     0x1900,
     {
         {"~1~\xcc\xab\xd1\xf4\xa1\xa2\xb5\xd8\xc7\xf2\xa1\xa2\xd4\xc2\xc1\xc1", 1131, 0, nullptr},  // ~1~太阳、地球、月亮
         {"~2~\xa3\xc3\xb1\xea\xd6\xbe\xb7\xfb\xc3\xfc\xc3\xfb", 1132, 0, nullptr},  // ~2~Ｃ标志符命名
         {"~3~\xca\xfd\xd6\xc6\xd7\xaa\xbb\xbb", 1133, 0, nullptr},  // ~3~数制转换
         {"~4~\xcd\xbc\xd0\xce\xbb\xe6\xd6\xc6", 1134, 0, nullptr},  // ~4~图形绘制
         {"~5~\xcd\xbc\xcf\xf1\xcf\xd4\xca\xbe", 1135, 0, nullptr},  // ~5~图像显示
         {"~6~\xb5\xe7\xc4\xd4\xd2\xf4\xc0\xd6", 1136, 0, nullptr},  // ~6~电脑音乐
     }},
    {"~V~\xb1\xe0\xb3\xcc\xbb\xb7\xbe\xb3",  // ~V~编程环境
     0x2F00,
     {
         {"~1~\xd7\xd4\xd3\xc9\xb1\xe0\xb3\xcc", 111, 0, nullptr},  // ~1~自由编程
         {"~2~\xb1\xe0\xd2\xeb F9", 112, 0x4300, nullptr},  // ~2~编译 F9
         {"~3~\xd4\xcb\xd0\xd0 Ctrl+F9", 113, 0x6600, nullptr},  // ~3~运行 Ctrl+F9
     }},
    {"~E~\xb1\xe0\xbc\xad\xbf\xd8\xd6\xc6",  // ~E~编辑控制
     0x1200,
     {
         {"~U~\xc8\xa1\xcf\xfb", 23, 0, nullptr},  // ~U~取消
         kSeparator,
         {"~T~\xbc\xf4\xb2\xc3", 20, 0x0700, "Shift-Del"},  // ~T~剪裁
         {"~C~\xbf\xbd\xb1\xb4", 21, 0x0400, "Ctrl-Ins"},  // ~C~拷贝
         {"~P~\xd5\xb3\xcc\xf9", 22, 0x0500, "Shift-Ins"},  // ~P~粘贴
         kSeparator,
         {"~L~\xc7\xe5\xb3\xfd", 24, 0x0600, "Ctrl-Del"},  // ~L~清除
     }},
    {"~S~\xcf\xb5\xcd\xb3",  // ~S~系统
     0x1F00,
     {
         {"~N~\xc9\xf9\xd2\xf4\xbf\xaa\xb9\xd8", 1300, 0x0013, nullptr},  // ~N~声音开关
         kSeparator,
         {"~A~\xb9\xd8\xd3\xda", 1200, 0x1E00, nullptr},  // ~A~关于
         {"~H~\xb0\xef\xd6\xfa F1", 9, 0x2300, nullptr},  // ~H~帮助 F1
     }},
    {"~~",  // ~~
     0x1100,
     {
         {"~S~\xcb\xf5\xb7\xc5/\xd2\xc6\xb6\xaf", 6, 0x6200, "Ctrl-F5"},  // ~S~缩放/移动
         {"~Z~\xcb\xf5\xb7\xc5\xca\xd3\xb4\xb0", 5, 0x3F00, "F5"},  // ~Z~缩放视窗
         {"~T~\xb2\xa2\xc1\xd0\xca\xd3\xb4\xb0", 25, 0, nullptr},  // ~T~并列视窗
         {"~A~\xb4\xae\xc1\xd0\xca\xd3\xb4\xb0", 26, 0, nullptr},  // ~A~串列视窗
         {"~N~\xcf\xc2\xd2\xbb\xca\xd3\xb4\xb0", 7, 0x4000, "F6"},  // ~N~下一视窗
         {"~P~\xc7\xb0\xd2\xbb\xca\xd3\xb4\xb0", 8, 0x5900, "Shift-F6"},  // ~P~前一视窗
         {"~C~\xb9\xd8\xb1\xd5\xca\xd3\xb4\xb0", 4, 0x6A00, "Alt-F3"},  // ~C~关闭视窗
     }},
};

std::string show(const char* s) { return s ? "\"" + std::string(s) + "\"" : "null"; }

class MenuBarTest : public ShellTest {};

TEST_F(MenuBarTest, TreeHoldsTheEightMenusWithEveryItemInOrder) {
  build();
  ASSERT_NE(TProgram::menuBar, nullptr);
  ASSERT_NE(TProgram::menuBar->menu, nullptr);
  EXPECT_EQ(TProgram::menuBar->getBounds(), TRect(0, 0, 80, 1));
  TMenuItem* title = TProgram::menuBar->menu->items;
  for (const MenuRow& m : kMenus) {
    ASSERT_NE(title, nullptr) << "missing menu " << m.title;
    SCOPED_TRACE(m.title);
    EXPECT_STREQ(title->name, m.title);
    EXPECT_EQ(title->command, 0);
    EXPECT_EQ(title->keyCode, m.keyCode);
    EXPECT_EQ(title->helpCtx, hcNoContext);
    ASSERT_NE(title->subMenu, nullptr);
    TMenuItem* item = title->subMenu->items;
    int row = 0;
    for (const ItemRow& want : m.items) {
      ++row;
      ASSERT_NE(item, nullptr) << "row " << row << " missing";
      SCOPED_TRACE("row " + std::to_string(row) + " " + show(want.name));
      EXPECT_STREQ(item->name, want.name);
      if (want.name) {
        EXPECT_EQ(item->command, want.command);
        EXPECT_EQ(item->keyCode, want.keyCode);
        EXPECT_STREQ(item->param, want.keyText);
        EXPECT_EQ(item->subMenu, nullptr);
        EXPECT_EQ(item->helpCtx, hcNoContext);
      }
      item = item->next;
    }
    EXPECT_EQ(item, nullptr) << "more items than the table";
    title = title->next;
  }
  EXPECT_EQ(title, nullptr) << "more menus than eight";
}

// The titles stand from column 1, each as " title "; the window menu's "~~" leaves two blank
// cells at the right end, and a click there opens it.
TEST_F(MenuBarTest, TitlesStandInBarOrderAndTheWindowMenuOpensFromItsBlankCells) {
  step([](ScriptedConsole& c) {
    const std::string bar = screenRow(0);
    int x = 1;
    for (const MenuRow& m : kMenus) {
      std::string shown;
      for (const char* p = m.title; *p; ++p)
        if (*p != '~') shown += *p;
      EXPECT_EQ(bar.substr(x, shown.size() + 2), " " + shown + " ") << m.title;
      x += int(shown.size()) + 2;
    }
    EXPECT_EQ(x, 69);
    EXPECT_EQ(bar.substr(67, 4), "    ");
    click(c, 68, 0);
  });
  step([](ScriptedConsole& c) {
    EXPECT_TRUE(screenHas("\xcb\xf5\xb7\xc5\xca\xd3\xb4\xb0")) << "window menu not open";  // 缩放视窗
    c.pushKey(0x011B);
    c.pushKey(0x011B);
  });
  run();
}

// A drop-down shows each item's key text at its right edge, two cells before the frame.
TEST_F(MenuBarTest, DropDownsShowKeyTextsAtTheRightEdge) {
  struct Case {
    ushort openKey;
    std::vector<std::pair<std::string, std::string>> rows;  // item text, key text
  };
  const std::vector<Case> cases = {
      {0x1200,  // Alt+E
       {{"\xbc\xf4\xb2\xc3", "Shift-Del"},   // 剪裁
        {"\xbf\xbd\xb1\xb4", "Ctrl-Ins"},    // 拷贝
        {"\xd5\xb3\xcc\xf9", "Shift-Ins"},   // 粘贴
        {"\xc7\xe5\xb3\xfd", "Ctrl-Del"}}},  // 清除
      {0x4400,  // F10, Left to the window menu, Down
       {{"\xcb\xf5\xb7\xc5/\xd2\xc6\xb6\xaf", "Ctrl-F5"},  // 缩放/移动
        {"\xcb\xf5\xb7\xc5\xca\xd3\xb4\xb0", "F5"},        // 缩放视窗
        {"\xcf\xc2\xd2\xbb\xca\xd3\xb4\xb0", "F6"},        // 下一视窗
        {"\xc7\xb0\xd2\xbb\xca\xd3\xb4\xb0", "Shift-F6"},  // 前一视窗
        {"\xb9\xd8\xb1\xd5\xca\xd3\xb4\xb0", "Alt-F3"}}},  // 关闭视窗
  };
  for (const Case& k : cases) {
    fresh();
    step([&](ScriptedConsole& c) {
      c.pushKey(k.openKey);
      if (k.openKey == 0x4400) {
        c.pushKey(0x4B00);  // Left wraps from the first title to the last
        c.pushKey(0x5000);  // Down opens it
      }
    });
    step([&](ScriptedConsole& c) {
      for (const auto& [text, keyText] : k.rows) {
        const int y = rowOf(text);
        ASSERT_GE(y, 0) << "no row for key text " << keyText;
        const int x = columnOf(y, keyText);
        ASSERT_GT(x, columnOf(y, text)) << keyText;
        const int end = x + int(keyText.size());
        EXPECT_EQ(term::screen().get(end, y).ch, ' ') << keyText;
        EXPECT_EQ(term::screen().get(end + 1, y).ch, ' ') << keyText;
        EXPECT_EQ(term::screen().get(end + 2, y).kind, term::Glyph::Graphic) << keyText;
        EXPECT_EQ(term::screen().get(end + 2, y).ch, 179) << keyText;
      }
      c.pushKey(0x011B);
      c.pushKey(0x011B);
    });
    run();
  }
}

// No editor records undo, so the undo item shows disabled also while an editor is active; the
// editing items show disabled while nothing is selected and the clipboard is empty. Tile, which
// the hidden clipboard window keeps enabled, shows in the plain colour. The marks follow the
// command set at the idle step after it changed.
TEST_F(MenuBarTest, UndoAndTheEditingItemsShowDisabled) {
  RecordingApp& a = build();
  TEditWindow* w = a.openEditorWindow(TRect(2, 2, 78, 23), nullptr, True);
  ASSERT_NE(w, nullptr);
  step([](ScriptedConsole& c) { c.pushText("int x;"); });
  step([](ScriptedConsole&) {});  // an idle pass
  step([](ScriptedConsole& c) { c.pushKey(0x1200); });  // Alt+E
  step([](ScriptedConsole& c) {
    const int undoRow = rowOf("\xc8\xa1\xcf\xfb");  // 取消
    ASSERT_GE(undoRow, 0);
    // The first item is the current one: selected and disabled.
    EXPECT_EQ(screenAttr(columnOf(undoRow, "\xc8\xa1\xcf\xfb"), undoRow), 0x28);
    for (const char* text : {"\xbc\xf4\xb2\xc3", "\xbf\xbd\xb1\xb4", "\xd5\xb3\xcc\xf9",
                             "\xc7\xe5\xb3\xfd"}) {  // 剪裁 拷贝 粘贴 清除
      const int y = rowOf(text);
      ASSERT_GE(y, 0);
      EXPECT_EQ(screenAttr(columnOf(y, text), y), 0x78) << "enabled look: row " << y;
    }
    c.pushKey(0x5000);  // Down: past the separator to the next item
  });
  step([](ScriptedConsole& c) {
    const int undoRow = rowOf("\xc8\xa1\xcf\xfb");
    EXPECT_EQ(screenAttr(columnOf(undoRow, "\xc8\xa1\xcf\xfb"), undoRow), 0x78);
    c.pushKey(0x011B);  // one Esc closes the whole menu
    c.pushKey(0x4400);  // F10 opens on the title used last, 编辑控制
    c.pushKey(0x4D00);  // Right, Right: past 系统 to the window menu
    c.pushKey(0x4D00);
    c.pushKey(0x1C0D);  // Enter opens it
  });
  step([&](ScriptedConsole& c) {
    c.pushKey(0x011B);
    c.pushKey(0x011B);
    w->editor->modified = False;  // quit without the save question
    const std::string tile = "\xb2\xa2\xc1\xd0\xca\xd3\xb4\xb0";  // 并列视窗
    const int y = rowOf(tile);
    ASSERT_GE(y, 0) << "window menu not open";
    EXPECT_EQ(screenAttr(columnOf(y, tile), y), 0x70);
  });
  run();
}

}  // namespace
