// The tutor's editor windows: every one is made by openEditorWindow; the hidden clipboard; the
// open, new and change-directory commands.
#include <cstring>

#include "editor_dialogs.h"
#include "tutor_app.h"
#include "tutor_state.h"

namespace {

// Every save attempt makes its file the current program, also one that fails.
void recordSavedProgram(const char* fileName) { setCurrentProgram(fileName); }

}  // namespace

void TTutorApp::installEditorDialogs() {
  TEditor::editorDialog = tutorEditorDialog;
  TFileEditor::savingFile = recordSavedProgram;
}

TEditWindow* TTutorApp::openEditorWindow(const TRect& bounds, const char* fileName,
                                         Boolean visible) {
  TEditWindow* p = validView(new TEditWindow(bounds, fileName, wnNoNumber));
  if (visible) setCurrentProgram(fileName);
  if (p) {
    p->editor->canUndo = False;
    if (!visible) p->hide();
    deskTop->insert(p);
  }
  return p;
}

void TTutorApp::makeClipboard(const TRect& extent) {
  clipWindow = openEditorWindow(extent, nullptr, False);
  if (clipWindow) {
    TEditor::clipboard = clipWindow->editor;
    TEditor::clipboard->canUndo = False;
  }
}

void TTutorApp::openFile() {
  char fileName[maxHostPath];
  std::strcpy(fileName, "*.*");
  TRect r = getExtent();
  r.grow(-1, -1);
  if (runDialog(new TFileDialog("*.*", "Open file", "~N~ame", fdOpenButton, 100), fileName) !=
      cmCancel)
    openEditorWindow(r, fileName, True);
}

void TTutorApp::newFile() {
  TRect r = getExtent();
  r.grow(-2, -2);
  openEditorWindow(r, nullptr, True);
}

void TTutorApp::changeDir() { runDialog(new TChDirDialog(cdNormal, 0), nullptr); }

void TTutorApp::showClipboard() {
  if (!clipWindow) return;
  clipWindow->select();
  clipWindow->show();
}
