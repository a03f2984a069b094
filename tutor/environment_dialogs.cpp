// The programming environment's small dialogs: the hint before an example, the About box, and
// the C library help window.
#include <memory>

#include "dos/dos_path.h"
#include "environment.h"
#include "framework/help.h"
#include "framework/tv.h"
#include "tutor_app.h"

short helpBusy = 0;

namespace {

// 学习C语言就要注意研究一些优秀C程序。下面就是一例。 \n 请先看看程序的执行过程, 然后仔细阅读源程序
const char kExampleHint[] =
    "\x03\xd1\xa7\xcf\xb0" "C\xd3\xef\xd1\xd4\xbe\xcd\xd2\xaa\xd7\xa2\xd2\xe2\xd1\xd0\xbe\xbf\xd2\xbb\xd0\xa9\xd3\xc5\xd0\xe3"
    "C\xb3\xcc\xd0\xf2\xa1\xa3\xcf\xc2\xc3\xe6\xbe\xcd\xca\xc7\xd2\xbb\xc0\xfd\xa1\xa3 "
    "\n"
    "\x03 \xc7\xeb\xcf\xc8\xbf\xb4\xbf\xb4\xb3\xcc\xd0\xf2\xb5\xc4\xd6\xb4\xd0\xd0\xb9\xfd\xb3\xcc, "
    "\xc8\xbb\xba\xf3\xd7\xd0\xcf\xb8\xd4\xc4\xb6\xc1\xd4\xb4\xb3\xcc\xd0\xf2";
const char kHintTitle[] = "\xcc\xe1\xca\xbe";   // 提示
const char kHintButton[] = " \xc8\xb7\xc8\xcf";  // " 确认"

// Quib / ＣSukro软件 / (empty) / C语言学习与编程 / (empty) / 1.0 版
const char kAboutText[] =
    "\x03Quib\n"
    "\x03\xa3\xc3Sukro\xc8\xed\xbc\xfe\n"
    "\x03\n"
    "\x03" "C\xd3\xef\xd1\xd4\xd1\xa7\xcf\xb0\xd3\xeb\xb1\xe0\xb3\xcc\n"
    "\x03\n"
    "\x03" "1.0 \xb0\xe6\n";
const char kAboutButton[] = "~O~\xc8\xb7\xc8\xcf";  // ~O~确认

const char kCannotOpen[] = "\xb2\xbb\xc4\xdc\xb4\xf2\xbf\xaa\xcb\xf9\xd0\xe8\xce\xc4\xbc\xfe!";  // 不能打开所需文件!

// The frame both boxes share: 39 x 13, centred on the desktop, a text and one default OK button.
void runTextBox(const char* title, const char* text, const char* button) {
  TDialog* d = new TDialog(TRect(0, 0, 39, 13), title);
  d->options |= ofCentered;
  d->insert(new TStaticText(TRect(9, 2, 30, 9), text));
  d->insert(new TButton(TRect(14, 10, 25, 12), button, cmOK, bfDefault));
  TProgram::deskTop->execView(d);
  TObject::destroy(d);
}

}  // namespace

void TTutorApp::exampleHintBox() { runTextBox(kHintTitle, kExampleHint, kHintButton); }

void TTutorApp::aboutBox() { runTextBox("About", kAboutText, kAboutButton); }

void TTutorApp::showHelpFile() {
  if (helpBusy) return;
  helpBusy = 1;
  const std::string path = dos::hostPath(kHelpFilePath);
  auto file = std::make_unique<THelpFile>(path.c_str());
  if (file->ok()) {
    TView* w = validView(new THelpWindow(*file, 0));
    if (w) {
      execView(w);
      TObject::destroy(w);
    }
  } else {
    messageBox(kCannotOpen, mfError | mfOKButton);
  }
  helpBusy = 0;
}
