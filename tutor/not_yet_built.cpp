// Members whose units are still being written. Each does nothing yet.
#include "tutor_app.h"

void TTutorApp::installEditorDialogs() {}
void TTutorApp::makeClipboard(const TRect&) {}
TEditWindow* TTutorApp::openEditorWindow(const TRect&, const char*, Boolean) { return nullptr; }
void TTutorApp::openFile() {}
void TTutorApp::newFile() {}
void TTutorApp::changeDir() {}
void TTutorApp::showClipboard() {}
void TTutorApp::runLesson(short, short) {}
TDeskTop* TTutorApp::initDeskTop(TRect r) { return TProgram::initDeskTop(r); }
// The generic modal dialog runner: validate, load, run on the desktop, store unless cancelled.
ushort runDialog(TDialog* dialog, void* data) {
  dialog = TProgram::application->validView(dialog);
  if (!dialog) return cmCancel;
  if (data) dialog->setData(data);
  const ushort result = TProgram::deskTop->execView(dialog);
  if (result != cmCancel && data) dialog->getData(data);
  TObject::destroy(dialog);
  return result;
}
