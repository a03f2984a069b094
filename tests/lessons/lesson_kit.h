// What the lesson tests share: a headless console whose script may run dry without hanging a
// nested wait, an application with the five lesson windows on its desktop, the hint window's
// history, and course books built from lines.
#pragma once
#include "support/temp_folder.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "terminal/console.h"

class TTutorApp;
class TEditWindow;
class TLessonWindows;

// Steps run one at a time when the queue is empty. Once none is left the console answers Esc
// (so any lesson wait ends) and counts those answers: a test that needs them has lost its way.
class LessonConsole : public term::HeadlessConsole {
 public:
  std::vector<std::function<void(LessonConsole&)>> steps;
  int dryEscapes = 0;
  bool poll(term::InputEvent& ev, int timeoutMs) override;
  void typeLine(const std::string& text);  // the text's key codes
  void key(std::uint16_t code) { pushKey(code); }

 private:
  std::size_t next_ = 0;
};

// An application over a LessonConsole with the lesson's five windows made as a lesson makes them
// (the editor directly, since the tests need one whatever the application's editor factory does).
class LessonStage {
 public:
  LessonStage();
  ~LessonStage();
  void step(std::function<void(LessonConsole&)> f) { console->steps.push_back(std::move(f)); }

  LessonConsole* console;
  std::unique_ptr<TTutorApp> app;
  std::unique_ptr<TLessonWindows> windows;
};

// The hint window's lines, oldest first (the line being written, if any, last).
std::vector<std::string> hintHistory();
// The hint history without its empty lines.
std::vector<std::string> hintTexts();
// The editor's text, as it stands (CR LF line ends).
std::string editorText(TEditWindow* w);

// A book's stored bytes: the lines joined with CR LF.
std::string bookBytes(const std::vector<std::string>& lines);



// Texts of the hints, GB2312.
extern const std::string kTypeThis, kPressF8, kNextStep, kFinished, kNewLesson, kSaveCompileRun,
    kCompileRun;
