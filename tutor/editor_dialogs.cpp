// The editor dialog routine of the tutor: Chinese messages, the Save-as dialog, the English Find
// and Replace dialogs and the replace prompt.
#include "editor_dialogs.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "tutor_app.h"

namespace {

// The texts are GB2312 bytes, two to a Chinese character. A hex escape takes in the hex digits
// that follow it, so a digit or a letter a to f placed right after one needs the literal split
// there.
const char* const kOutOfMemory = "\xc3\xbb\xd3\xd0\xd7\xe3\xb9\xbb\xc4\xda\xb4\xe6!";  // 没有足够内存!
// The blank at the end parts the message from the file name that showAboutFile puts after it;
// kModified has its blank in front because there the name comes first.
const char* const kReadError = "\xb6\xc1\xce\xc4\xbc\xfe\xb3\xf6\xb4\xed! ";            // 读文件出错!
const char* const kWriteError = "\xd0\xb4\xce\xc4\xbc\xfe\xb3\xf6\xb4\xed! ";           // 写文件出错!
const char* const kCreateError =
    "\xb4\xb4\xbd\xa8\xce\xc4\xbc\xfe\xca\xa7\xb0\xdc! ";  // 创建文件失败!
const char* const kModified =
    " \xd2\xd1\xbe\xad\xb1\xbb\xd0\xde\xb8\xc4,\xca\xc7\xb7\xf1\xb4\xe6\xc5\xcc?";  // 已经被修改,是否存盘?
const char* const kSaveUntitled = "\xb1\xa3\xb4\xe6\xd0\xc2\xce\xc4\xbc\xfe\xc2\xf0?";  // 保存新文件吗?
const char* const kSearchFailed =
    "\xb2\xe9\xd5\xd2\xd7\xd3\xb4\xae\xce\xb4\xd5\xd2\xb5\xbd!";  // 查找子串未找到!
const char* const kReplacePrompt = "\xca\xc7\xb7\xf1\xcc\xe6\xbb\xbb\xb4\xcb\xb4\xa6?";  // 是否替换此处?
const char* const kSaveAsTitle = "\xb4\xe6\xce\xaa:";                                    // 存为:
const char* const kSaveAsLabel = "~N~\xce\xc4\xbc\xfe\xc3\xfb";                          // ~N~文件名

constexpr ushort kErrorFlags = mfError | mfOKButton;                                     // 0x0401
constexpr ushort kQuestionFlags = mfInformation | mfYesButton | mfNoButton | mfCancelButton;  // 0x0B02

// What the message box shows at most: 79 bytes (the text of an 80-byte buffer).
constexpr int kMessageBytes = 79;

// A message about a file: the texts before and after the name stay whole and the name gives way,
// shortened to "..." and its end (its file name) when the whole would pass kMessageBytes.
ushort showAboutFile(const char* before, const char* name, const char* after, ushort flags) {
  // Bytes left for the name. For a read error the prefix takes 12 and the full stop 1, so 79 - 12
  // - 1 = 66; for kModified, 21 bytes long, 58 remain.
  const int room = kMessageBytes - int(std::strlen(before)) - int(std::strlen(after));
  const std::string text = std::string(before) + fitTail(name ? name : "", room) + after;
  return messageBox(text.c_str(), flags);
}

}  // namespace

// Takes over the dialog: the caller must not use the pointer afterwards. The size of data is not
// passed, so the record must match the dialog's controls in order and length.
ushort runDialog(TDialog* dialog, void* data) {
  dialog = TProgram::application->validView(dialog);
  if (!dialog) return cmCancel;
  if (data) dialog->setData(data);
  const ushort result = TProgram::deskTop->execView(dialog);
  // The values live in the controls, so they are copied out before the dialog is destroyed.
  if (result != cmCancel && data) dialog->getData(data);
  TObject::destroy(dialog);
  return result;
}

TDialog* makeFindDialog() {
  TDialog* d = new TDialog(TRect(0, 0, 38, 12), "Find");
  d->options |= ofCentered;
  // The limit of 80 and the order of insertion fix the layout that setData and getData use: first
  // the text, then the check boxes, as TFindDialogRec must have them.
  TInputLine* text = new TInputLine(TRect(3, 3, 32, 4), 80);
  d->insert(text);
  d->insert(new TLabel(TRect(2, 2, 15, 3), "~T~ext to find", text));
  // The Replace dialog uses history 10 for its search text too, so both dialogs offer the same
  // earlier searches.
  d->insert(new THistory(TRect(32, 3, 35, 4), text, 10));
  d->insert(new TCheckBoxes(TRect(3, 5, 35, 7),
                            new TSItem("~C~ase sensitive", new TSItem("~W~hole words only", nullptr))));
  d->insert(new TButton(TRect(14, 9, 24, 11), "O~K~", cmOK, bfDefault));
  d->insert(new TButton(TRect(26, 9, 36, 11), "Cancel", cmCancel, bfNormal));
  d->selectNext(False);
  return d;
}

TDialog* makeReplaceDialog() {
  TDialog* d = new TDialog(TRect(0, 0, 40, 16), "Replace");
  d->options |= ofCentered;
  TInputLine* text = new TInputLine(TRect(3, 3, 34, 4), 80);
  d->insert(text);
  d->insert(new TLabel(TRect(2, 2, 15, 3), "~T~ext to find", text));
  d->insert(new THistory(TRect(34, 3, 37, 4), text, 10));
  TInputLine* newText = new TInputLine(TRect(3, 6, 34, 7), 80);
  d->insert(newText);
  d->insert(new TLabel(TRect(2, 5, 12, 6), "~N~ew text", newText));
  d->insert(new THistory(TRect(34, 6, 37, 7), newText, 11));
  // Box n is bit n of the options word, so the order of the items matters: "Case sensitive" with
  // "Replace all" gives 1 + 8 = 9.
  d->insert(new TCheckBoxes(
      TRect(3, 8, 37, 12),
      new TSItem("~C~ase sensitive",
                 new TSItem("~W~hole words only",
                            new TSItem("~P~rompt on replace", new TSItem("~R~eplace all", nullptr))))));
  d->insert(new TButton(TRect(17, 13, 27, 15), "O~K~", cmOK, bfDefault));
  d->insert(new TButton(TRect(28, 13, 38, 15), "Cancel", cmCancel, bfNormal));
  // Comes after the inserts, so that the focus ends on the first input line.
  d->selectNext(False);
  return d;
}

TRect replacePromptRect(int cursorRow) {
  TDeskTop* desk = TProgram::deskTop;
  TRect r(0, 1, 40, 8);
  r.move((desk->size.x - 40) / 2, 0);
  TPoint below = desk->makeGlobal(r.b);
  below.y++;
  // The cursor row is a screen row, hence makeGlobal above. With a desktop of 80 x 23 from screen
  // row 1, the box spans desktop rows 1 to 7 and below.y is 10: a cursor on row 10 or higher up
  // moves the box down by 13, to rows 14 to 20.
  if (cursorRow <= below.y) r.move(0, desk->size.y - 10);
  return r;
}

// The argument after the code must have exactly the type its case reads; the compiler cannot check
// it.
ushort tutorEditorDialog(int dialog, ...) {
  va_list ap;
  va_start(ap, dialog);
  ushort result = cmCancel;
  switch (dialog) {
    case edOutOfMemory:
      result = messageBox(kOutOfMemory, kErrorFlags);
      break;
    case edReadError:
    case edWriteError:
    case edCreateError: {
      const char* prefix = dialog == edReadError    ? kReadError
                           : dialog == edWriteError ? kWriteError
                                                    : kCreateError;
      result = showAboutFile(prefix, va_arg(ap, const char*), ".", kErrorFlags);
      break;
    }
    case edSaveModify:
      result = showAboutFile("", va_arg(ap, const char*), kModified, kQuestionFlags);
      break;
    case edSaveUntitled:
      result = messageBox(kSaveUntitled, kQuestionFlags);
      break;
    case edSaveAs: {
      // Both the initial name and the result: the buffer must be writable and hold a full path.
      // History 101 keeps these names apart from those of the open dialog, which uses 100.
      char* name = va_arg(ap, char*);
      result = runDialog(new TFileDialog("*.*", kSaveAsTitle, kSaveAsLabel, fdOKButton, 101), name);
      break;
    }
    case edFind:
      result = runDialog(makeFindDialog(), va_arg(ap, TFindDialogRec*));
      break;
    case edSearchFailed:
      result = messageBox(kSearchFailed, kErrorFlags);
      break;
    case edReplace:
      result = runDialog(makeReplaceDialog(), va_arg(ap, TReplaceDialogRec*));
      break;
    case edReplacePrompt: {
      const TPoint* cursor = va_arg(ap, const TPoint*);
      result = messageBoxRect(replacePromptRect(cursor->y), kReplacePrompt, kQuestionFlags);
      break;
    }
    // An unknown code shows nothing and returns cmCancel.
    default:
      break;
  }
  // The cases break instead of returning, so that va_end is reached.
  va_end(ap);
  return result;
}
