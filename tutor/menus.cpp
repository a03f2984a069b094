// The menu bar and the status line of the tutor, with their Chinese texts, commands and keys.
#include "tutor_app.h"
#include "tutor_commands.h"

namespace {

// The status line sees mouse presses while the application fetches them, before the
// application's event filter: here too only a plain left-button press chooses an item.
class TTutorStatusLine : public TStatusLine {
 public:
  using TStatusLine::TStatusLine;
  void handleEvent(TEvent& event) override {
    if (event.what == evMouseDown && event.mouse.buttons != mbLeftButton) {
      clearEvent(event);
      return;
    }
    TStatusLine::handleEvent(event);
  }
};

}  // namespace

TMenuBar* TTutorApp::initMenuBar(TRect r) {
  r.b.y = r.a.y + 1;
  TSubMenu& file =
      *new TSubMenu("~F~\xce\xc4\xbc\xfe", kbAltF) +  // ~F~文件
      *new TMenuItem("~N~\xd0\xc2\xce\xc4\xbc\xfe", cmNewFile, kbNoKey) +  // ~N~新文件
      *new TMenuItem("~O~\xb4\xf2\xbf\xaa\xce\xc4\xbc\xfe F3 ", cmOpenFile, kbF3) +  // ~O~打开文件 F3
      *new TMenuItem("~S~\xb4\xe6\xc5\xcc F2", cmSave, kbF2) +  // ~S~存盘 F2
      *new TMenuItem("~A~\xc1\xed\xb4\xe6\xce\xaa...", cmSaveAs, kbNoKey) +  // ~A~另存为...
      newLine() +
      *new TMenuItem("~C~\xb8\xc4\xb1\xe4\xb5\xb1\xc7\xb0\xc4\xbf\xc2\xbc...", cmChangeDir, kbNoKey) +  // ~C~改变当前目录...
      *new TMenuItem("~D~OS\xcd\xe2\xbf\xc7", cmDosShell, kbNoKey) +  // ~D~OS外壳
      newLine() +
      *new TMenuItem("~X~\xcd\xcb\xb3\xf6", cmQuit, kbAltX);  // ~X~退出

  TSubMenu& course =
      *new TSubMenu("~C~Sukro", kbAltC) +
      *new TMenuItem("~1~\xd3\xef\xd1\xd4\xb8\xc5\xc2\xdb", cmChapter1, kbAlt1) +  // ~1~语言概论
      *new TMenuItem("~2~\xca\xfd\xbe\xdd\xc0\xe0\xd0\xcd\xa1\xa2\xd4\xcb\xcb\xe3\xb7\xfb\xa1\xa2\xb1\xed\xb4\xef\xca\xbd",
                     cmChapter1 + 1, kbAlt2) +  // ~2~数据类型、运算符、表达式
      *new TMenuItem("~3~\xa3\xc3\xb3\xcc\xd0\xf2\xc9\xe8\xbc\xc6\xb3\xf5\xb2\xbd", cmChapter1 + 2, kbAlt3) +  // ~3~Ｃ程序设计初步
      newLine() +
      *new TMenuItem("~4~\xca\xfd\xd7\xe9", cmChapter1 + 3, kbAlt4) +  // ~4~数组
      *new TMenuItem("~5~\xba\xaf\xca\xfd", cmChapter1 + 4, kbAlt5) +  // ~5~函数
      newLine() +
      *new TMenuItem("~6~\xd6\xb8\xd5\xeb", cmChapter1 + 5, kbAlt6) +  // ~6~指针
      *new TMenuItem("~7~\xbd\xe1\xb9\xb9\xba\xcd\xc1\xaa\xba\xcf", cmChapter1 + 6, kbAlt7) +  // ~7~结构和联合
      newLine() +
      *new TMenuItem("~8~\xc6\xe4\xcb\xfc\xca\xfd\xbe\xdd\xc0\xe0\xd0\xcd", cmChapter1 + 7, kbAlt8) +  // ~8~其它数据类型
      *new TMenuItem("~9~\xd4\xa4\xb4\xa6\xc0\xed", cmChapter9, kbAlt9);  // ~9~预处理

  // Advanced items 1 and 2 carry the keys of chapters 8 and 9, which the search meets first.
  TSubMenu& advanced =
      *new TSubMenu("~A~\xb8\xdf\xbc\xb6\xc2\xdb\xcc\xe2", kbAltA) +  // ~A~高级论题
      *new TMenuItem("~1~\xca\xfd\xbe\xdd\xc0\xe0\xd0\xcd\xbc\xb0\xd7\xaa\xbb\xbb", cmAdvanced1, kbAlt8) +  // ~1~数据类型及转换
      *new TMenuItem("~2~\xc1\xf9\xd6\xd6\xb1\xe0\xd2\xeb\xc4\xa3\xca\xbd", cmAdvanced1 + 1, kbAlt9) +  // ~2~六种编译模式
      newLine() +
      *new TMenuItem("~3~\xce\xc4\xbc\xfe\xcf\xb5\xcd\xb3", cmAdvanced1 + 2, kbNoKey) +  // ~3~文件系统
      *new TMenuItem("~4~\xcd\xbc\xd0\xce\xb4\xa6\xc0\xed", cmAdvanced1 + 3, kbNoKey) +  // ~4~图形处理
      *new TMenuItem("~5~\xba\xba\xd7\xd6\xcf\xd4\xca\xbe", cmAdvanced1 + 4, kbNoKey) +  // ~5~汉字显示
      newLine() +
      *new TMenuItem("~6~\xb3\xa3\xbc\xfb\xb4\xed\xce\xf3\xb7\xd6\xce\xf6", cmAdvanced1 + 5, kbNoKey) +  // ~6~常见错误分析
      *new TMenuItem("~7~\xd3\xef\xd1\xd4\xbf\xe2\xba\xaf\xca\xfd", cmAdvanced7, kbNoKey);  // ~7~语言库函数

  TSubMenu& examples =
      *new TSubMenu("~P~\xd3\xa6\xd3\xc3\xb7\xb6\xc0\xfd", kbAltP) +  // ~P~应用范例
      *new TMenuItem("~1~\xcc\xab\xd1\xf4\xa1\xa2\xb5\xd8\xc7\xf2\xa1\xa2\xd4\xc2\xc1\xc1", cmExample1, kbNoKey) +  // ~1~太阳、地球、月亮
      *new TMenuItem("~2~\xa3\xc3\xb1\xea\xd6\xbe\xb7\xfb\xc3\xfc\xc3\xfb", cmExample1 + 1, kbNoKey) +  // ~2~Ｃ标志符命名
      *new TMenuItem("~3~\xca\xfd\xd6\xc6\xd7\xaa\xbb\xbb", cmExample1 + 2, kbNoKey) +  // ~3~数制转换
      *new TMenuItem("~4~\xcd\xbc\xd0\xce\xbb\xe6\xd6\xc6", cmExample1 + 3, kbNoKey) +  // ~4~图形绘制
      *new TMenuItem("~5~\xcd\xbc\xcf\xf1\xcf\xd4\xca\xbe", cmExample1 + 4, kbNoKey) +  // ~5~图像显示
      *new TMenuItem("~6~\xb5\xe7\xc4\xd4\xd2\xf4\xc0\xd6", cmExample6, kbNoKey);  // ~6~电脑音乐

  TSubMenu& environment =
      *new TSubMenu("~V~\xb1\xe0\xb3\xcc\xbb\xb7\xbe\xb3", kbAltV) +  // ~V~编程环境
      *new TMenuItem("~1~\xd7\xd4\xd3\xc9\xb1\xe0\xb3\xcc", cmFreeProgramming, kbNoKey) +  // ~1~自由编程
      *new TMenuItem("~2~\xb1\xe0\xd2\xeb F9", cmCompile, kbF9) +  // ~2~编译 F9
      *new TMenuItem("~3~\xd4\xcb\xd0\xd0 Ctrl+F9", cmRun, kbCtrlF9);  // ~3~运行 Ctrl+F9

  TSubMenu& edit =
      *new TSubMenu("~E~\xb1\xe0\xbc\xad\xbf\xd8\xd6\xc6", kbAltE) +  // ~E~编辑控制
      *new TMenuItem("~U~\xc8\xa1\xcf\xfb", cmUndo, kbNoKey) +  // ~U~取消
      newLine() +
      *new TMenuItem("~T~\xbc\xf4\xb2\xc3", cmCut, kbShiftDel, hcNoContext, "Shift-Del") +  // ~T~剪裁
      *new TMenuItem("~C~\xbf\xbd\xb1\xb4", cmCopy, kbCtrlIns, hcNoContext, "Ctrl-Ins") +  // ~C~拷贝
      *new TMenuItem("~P~\xd5\xb3\xcc\xf9", cmPaste, kbShiftIns, hcNoContext, "Shift-Ins") +  // ~P~粘贴
      newLine() +
      *new TMenuItem("~L~\xc7\xe5\xb3\xfd", cmClear, kbCtrlDel, hcNoContext, "Ctrl-Del");  // ~L~清除

  // The sound switch's key 0x0013 never arrives from the keyboard (Ctrl+S is 0x1F13), and
  // Alt+A opens the Advanced menu first: both items are reached inside the open menu only.
  TSubMenu& system =
      *new TSubMenu("~S~\xcf\xb5\xcd\xb3", kbAltS) +  // ~S~系统
      *new TMenuItem("~N~\xc9\xf9\xd2\xf4\xbf\xaa\xb9\xd8", cmSoundSwitch, 0x0013) +  // ~N~声音开关
      newLine() +
      *new TMenuItem("~A~\xb9\xd8\xd3\xda", cmAbout, kbAltA) +  // ~A~关于
      *new TMenuItem("~H~\xb0\xef\xd6\xfa F1", cmHelp, kbAltH);  // ~H~帮助 F1

  // The window menu: no title text, no Alt letter.
  TSubMenu& windows =
      *new TSubMenu("~~", kbAltW) +
      *new TMenuItem("~S~\xcb\xf5\xb7\xc5/\xd2\xc6\xb6\xaf", cmResize, kbCtrlF5, hcNoContext, "Ctrl-F5") +  // ~S~缩放/移动
      *new TMenuItem("~Z~\xcb\xf5\xb7\xc5\xca\xd3\xb4\xb0", cmZoom, kbF5, hcNoContext, "F5") +  // ~Z~缩放视窗
      *new TMenuItem("~T~\xb2\xa2\xc1\xd0\xca\xd3\xb4\xb0", cmTile, kbNoKey) +  // ~T~并列视窗
      *new TMenuItem("~A~\xb4\xae\xc1\xd0\xca\xd3\xb4\xb0", cmCascade, kbNoKey) +  // ~A~串列视窗
      *new TMenuItem("~N~\xcf\xc2\xd2\xbb\xca\xd3\xb4\xb0", cmNext, kbF6, hcNoContext, "F6") +  // ~N~下一视窗
      *new TMenuItem("~P~\xc7\xb0\xd2\xbb\xca\xd3\xb4\xb0", cmPrev, kbShiftF6, hcNoContext, "Shift-F6") +  // ~P~前一视窗
      *new TMenuItem("~C~\xb9\xd8\xb1\xd5\xca\xd3\xb4\xb0", cmClose, kbAltF3, hcNoContext, "Alt-F3");  // ~C~关闭视窗

  return new TMenuBar(r, file + course + advanced + examples + environment + edit + system + windows);
}

TStatusLine* TTutorApp::initStatusLine(TRect r) {
  r.a.y = r.b.y - 1;
  // The first item pairs F1 with the help command, so its label names F1 and help.
  return new TTutorStatusLine(
      r, *new TStatusDef(0, 0xFFFF) +
             *new TStatusItem("~F1~ \xb0\xef\xd6\xfa", kbF1, cmHelp) +  // ~F1~ 帮助
             *new TStatusItem("~F9~ \xb1\xe0\xd2\xeb  ", kbF9, cmCompile) +  // ~F9~ 编译
             *new TStatusItem("~Ctrl-F9~ \xd4\xcb\xd0\xd0", kbCtrlF9, cmRun) +  // ~Ctrl-F9~ 运行
             *new TStatusItem("~Alt-F3~ \xb9\xd8\xb1\xd5", kbAltF3, cmClose) +  // ~Alt-F3~ 关闭
             *new TStatusItem("~F5~ \xb7\xc5\xb4\xf3", kbF5, cmZoom) +  // ~F5~ 放大
             *new TStatusItem("~F10~ \xb2\xcb\xb5\xa5", kbF10, cmMenu) +  // ~F10~ 菜单
             *new TStatusItem("", kbF6, cmNext) +
             *new TStatusItem(nullptr, kbCtrlF5, cmResize));
}
