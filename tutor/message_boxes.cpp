// Every message box of the system shows the framework's English titles and the tutor's Chinese
// button captions, with no letter keys.
#include "framework/msgbox.h"
#include "tutor_app.h"

namespace {

struct MessageBoxTexts {
  MessageBoxTexts() {
    messageBoxTitles[0] = "Warning";
    messageBoxTitles[1] = "Error";
    messageBoxTitles[2] = "Information";
    messageBoxTitles[3] = "Confirm";
    messageBoxCaptions[0] = "\xca\xc7";      // 是
    messageBoxCaptions[1] = "\xb7\xf1";      // 否
    messageBoxCaptions[2] = "\xc8\xb7\xc8\xcf";  // 确认
    messageBoxCaptions[3] = "\xc8\xa1\xcf\xfb";  // 取消
  }
};

// Filled during static start-up, right after the course index has been loaded, so a message
// box can be shown before main's first step.
__attribute__((init_priority(103))) MessageBoxTexts messageBoxTexts;

}  // namespace

void TTutorApp::outOfMemory() {
  messageBox("Not enough memory for this operation.", mfError | mfOKButton);
}
