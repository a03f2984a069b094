// Message boxes.
#include <cstdarg>
#include <cstdio>

#include "app.h"
#include "dialog.h"
#include "msgbox.h"

// Builds a dialog from a text and option bits, runs it modally on the desktop and returns the
// command that closed it. Both messageBox forms end in messageBoxRect, which creates, runs and
// destroys the dialog. The captions here and kButtonCommands are parallel arrays indexed by button
// bit, so their order must stay the same.
const char* messageBoxTitles[4] = {"Warning", "Error", "Information", "Confirm"};
const char* messageBoxCaptions[4] = {"~Y~es", "~N~o", "O~K~", "Cancel"};

namespace {

constexpr ushort kButtonCommands[4] = {cmYes, cmNo, cmOK, cmCancel};
constexpr int kButtonWidth = 10, kButtonHeight = 2, kButtonGap = 2;

}  // namespace

ushort messageBoxRect(const TRect& r, const char* msg, ushort aOptions) {
  TDialog* dialog = new TDialog(r, messageBoxTitles[aOptions & 3]);
  int w = dialog->size.x, h = dialog->size.y;
  dialog->insert(new TStaticText(TRect(3, 2, w - 2, h - 3), msg));

  int count = 0;
  for (int i = 0; i < 4; ++i)
    if (aOptions & (mfYesButton << i)) ++count;
  // Two buttons take 2 * 10 + 2 = 22 columns, so in a box 40 wide they start at columns 9 and 21.
  int total = count * kButtonWidth + (count > 0 ? (count - 1) * kButtonGap : 0);
  int x = (w - total) / 2, y = h - 3;
  for (int i = 0; i < 4; ++i) {
    if (!(aOptions & (mfYesButton << i))) continue;
    dialog->insert(new TButton(TRect(x, y, x + kButtonWidth, y + kButtonHeight),
                               messageBoxCaptions[i], kButtonCommands[i], bfNormal));
    x += kButtonWidth + kButtonGap;
  }
  // The last button inserted is current; one step back past the frame and the text reaches
  // the first.
  dialog->selectNext(False);

  // Without a desktop nothing is shown and the answer stays cmCancel.
  ushort result = cmCancel;
  if (TProgram::deskTop) result = TProgram::deskTop->execView(dialog);
  TObject::destroy(dialog);
  return result;
}

ushort messageBox(const char* msg, ushort aOptions) {
  TRect r(0, 0, 40, 9);
  TPoint d = TProgram::deskTop ? TProgram::deskTop->size : TPoint{80, 23};
  r.move((d.x - 40) / 2, (d.y - 9) / 2);
  return messageBoxRect(r, msg, aOptions);
}

ushort messageBox(ushort aOptions, const char* fmt, ...) {
  char buf[256];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  return messageBox(buf, aOptions);
}
