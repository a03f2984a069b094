// Members whose units are still being written. Each does nothing yet.
#include "tutor_app.h"

void TTutorApp::installEditorDialogs() {}
void TTutorApp::makeClipboard(const TRect&) {}
TEditWindow* TTutorApp::openEditorWindow(const TRect&, const char*, Boolean) { return nullptr; }
void TTutorApp::openFile() {}
void TTutorApp::newFile() {}
void TTutorApp::changeDir() {}
void TTutorApp::showClipboard() {}
void TTutorApp::compileProgram(const char*) {}
void TTutorApp::runProgram(const char*) {}
void TTutorApp::runExample(short) {}
void TTutorApp::exampleHintBox() {}
void TTutorApp::dosShell() {}
void TTutorApp::showReadme() {}
void TTutorApp::aboutBox() {}
void TTutorApp::showHelpFile() {}
void TTutorApp::runLesson(short, short) {}
TDeskTop* TTutorApp::initDeskTop(TRect r) { return TProgram::initDeskTop(r); }
