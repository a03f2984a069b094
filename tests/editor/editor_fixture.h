// Helpers for the editor tests: a throwaway folder, a recording editor dialog routine, keys.
#pragma once
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "framework/tv.h"
#include "support/temp_folder.h"


// Records every call of the editor dialog routine and answers from a queue (cmCancel when it
// runs dry). A Find or Replace call lets `fill` set the record; a Save-as call copies `saveAsName`
// into the editor's name buffer unless the answer is cmCancel.
struct DialogCall {
  int code;
  std::string arg;  // the file name argument, when the code has one
  TPoint where;     // the replace prompt's cursor
};

struct DialogRecorder {
  static inline std::vector<DialogCall> calls;
  static inline std::deque<ushort> answers;
  static inline std::function<void(int, void*)> fill;
  static inline std::string saveAsName;

  static ushort routine(int code, ...) {
    va_list ap;
    va_start(ap, code);
    DialogCall c{code, "", {}};
    void* rec = nullptr;
    switch (code) {
      case edReadError: case edWriteError: case edCreateError: case edSaveModify: case edSaveUntitled:
        c.arg = va_arg(ap, const char*);
        break;
      case edSaveAs: case edFind: case edReplace:
        rec = va_arg(ap, void*);
        if (code == edSaveAs) c.arg = static_cast<char*>(rec);
        break;
      case edReplacePrompt:
        c.where = *va_arg(ap, TPoint*);
        break;
      default:
        break;
    }
    va_end(ap);
    calls.push_back(c);
    ushort answer = cmCancel;
    if (!answers.empty()) {
      answer = answers.front();
      answers.pop_front();
    }
    if (answer != cmCancel) {
      if (code == edSaveAs) std::strncpy(static_cast<char*>(rec), saveAsName.c_str(), maxHostPath - 1);
      if ((code == edFind || code == edReplace) && fill) fill(code, rec);
    }
    return answer;
  }

  static void install() {
    calls.clear();
    answers.clear();
    fill = nullptr;
    saveAsName.clear();
    TEditor::editorDialog = routine;
    TEditor::editorFlags = efPromptOnReplace | efBackupFiles;
    TEditor::findStr[0] = 0;
    TEditor::replaceStr[0] = 0;
    TEditor::clipboard = nullptr;
    TFileEditor::savingFile = nullptr;
  }
  static std::vector<int> codes() {
    std::vector<int> v;
    for (auto& c : calls) v.push_back(c.code);
    return v;
  }
};

inline void pressKey(TView& v, ushort code, ushort shift = 0) {
  TEvent ev;
  ev.what = evKeyDown;
  ev.keyDown.keyCode = code;
  ev.keyDown.controlKeyState = shift;
  v.handleEvent(ev);
}

inline void typeText(TView& v, const std::string& s) {
  for (unsigned char c : s) pressKey(v, c == '\t' ? kbTab : ushort(c));
}

inline void sendCommand(TView& v, ushort command) {
  TEvent ev;
  ev.what = evCommand;
  ev.message.command = command;
  ev.message.infoPtr = nullptr;
  v.handleEvent(ev);
}

inline std::string textOf(TEditor& e) {
  std::string s;
  for (uint i = 0; i < e.bufLen; ++i) s += e.bufChar(i);
  return s;
}

inline std::string selectionOf(TEditor& e) {
  std::string s;
  for (uint i = e.selStart; i < e.selEnd; ++i) s += e.bufChar(i);
  return s;
}
