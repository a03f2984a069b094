// bench_editor <drive>: the editor's figures on the headless screen, in a desktop of the real
// framework. The drive is not used; the 60,000-byte file lives in a temporary folder.
//
// Terminal bytes are bounded from the cells that a keystroke changes on the text screen, the way
// ncurses sends a row: from its first to its last changed cell, after one cursor move (at most
// 8 bytes, ESC [ rr ; cc H) and one attribute setting (at most 20 bytes of SGR), plus 20 more for
// each change of attribute inside that span. Each cell costs what its UTF-8 form can take: 1 byte
// for ASCII, 2 for a GB2312 byte (a pair shows as one 3-byte character), 3 for a graphic
// character. The final cursor placement adds 8.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/tv.h"
#include "terminal/console.h"

namespace {

using Clock = std::chrono::steady_clock;

class BenchApp : public TApplication {
 public:
  BenchApp() : TProgInit(&TProgram::initStatusLine, &TProgram::initMenuBar, &TProgram::initDeskTop) {}
};

struct Snapshot {
  term::Cell cells[term::kScreenRows][term::kScreenCols];
  void take() {
    for (int y = 0; y < term::kScreenRows; ++y)
      for (int x = 0; x < term::kScreenCols; ++x) cells[y][x] = term::screen().get(x, y);
  }
};

// Changed cells since before, and the byte bound described above.
void diff(const Snapshot& before, long& cells, long& bytes) {
  cells = 0;
  bytes = 8;
  for (int y = 0; y < term::kScreenRows; ++y) {
    int first = -1, last = -1;
    for (int x = 0; x < term::kScreenCols; ++x) {
      if (term::screen().get(x, y) == before.cells[y][x]) continue;
      ++cells;
      if (first < 0) first = x;
      last = x;
    }
    if (first < 0) continue;
    bytes += 8 + 20;
    for (int x = first; x <= last; ++x) {
      term::Cell c = term::screen().get(x, y);
      bytes += c.kind == term::Glyph::Graphic ? 3 : (c.ch >= 0x80 ? 2 : 1);
      if (x > first && c.attr != term::screen().get(x - 1, y).attr) bytes += 20;
    }
  }
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void key(TProgram& app, ushort code) {
  TEvent ev;
  ev.what = evKeyDown;
  ev.keyDown.keyCode = code;
  ev.keyDown.controlKeyState = 0;
  app.handleEvent(ev);
}

}  // namespace

int main(int, char**) {
  const char* tmp = getenv("TMPDIR");
  std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/quib-bench-editor-XXXXXX";
  if (!mkdtemp(dir.data())) return 1;
  const std::string file = dir + "/big.c";
  {
    std::string text;
    for (int i = 0; text.size() < 60000; ++i)
      text += "    printf(\"line " + std::to_string(i) + ": %d\\n\", value * " + std::to_string(i) + ");\r\n";
    text.resize(60000);
    std::ofstream(file, std::ios::binary) << text;
  }

  term::setConsole(std::make_unique<term::HeadlessConsole>());
  int rc = 0;
  {
    BenchApp app;
    TRect r = TProgram::deskTop->getExtent();

    // Loading: a window made, validated, inserted and drawn, then closed.
    std::vector<double> loads;
    for (int i = 0; i < 50; ++i) {
      auto t0 = Clock::now();
      TEditWindow* w = app.validView(new TEditWindow(r, file.c_str(), wnNoNumber));
      if (w) TProgram::deskTop->insert(w);
      loads.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      if (!w) return 1;
      TObject::destroy(w);
    }

    TEditWindow* w = app.validView(new TEditWindow(r, file.c_str(), wnNoNumber));
    TProgram::deskTop->insert(w);
    // The cursor to the start of a line in the middle of the text: each character typed there
    // shifts the whole rest of the line.
    w->editor->setCurPtr(w->editor->lineStart(w->editor->bufLen / 2), 0);
    w->editor->trackCursor(True);

    Snapshot s;
    std::vector<double> typeTimes, enterTimes;
    long typeCells = 0, typeBytes = 0, maxTypeBytes = 0, enterBytes = 0, maxEnterBytes = 0, cells = 0;
    std::vector<double> typeByteList;
    for (int i = 0; i < 500; ++i) {
      s.take();
      auto t0 = Clock::now();
      key(app, 'x');
      typeTimes.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      diff(s, cells, typeBytes);
      typeCells = std::max(typeCells, cells);
      maxTypeBytes = std::max(maxTypeBytes, typeBytes);
      typeByteList.push_back(double(typeBytes));
      // Every 20 characters: on to the next line's start (not measured), and an Enter there.
      if (i % 20 == 19) {
        key(app, kbDown);
        key(app, kbHome);
        s.take();
        t0 = Clock::now();
        key(app, kbEnter);
        enterTimes.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        diff(s, cells, enterBytes);
        maxEnterBytes = std::max(maxEnterBytes, enterBytes);
      }
    }
    w->editor->modified = False;

    double typeMed = median(typeTimes), typeMax = *std::max_element(typeTimes.begin(), typeTimes.end());
    double enterMed = median(enterTimes);
    double loadMed = median(loads);
    std::printf("editor.keystroke_ms %.3f ms  a keystroke in a 60,000-byte file handled and drawn, median (max %.3f ms)\n",
                typeMed, typeMax);
    std::printf("editor.enter_ms %.3f ms  Enter in a 60,000-byte file (whole view redrawn), median\n", enterMed);
    std::printf("editor.typed_char_bytes %ld bytes  terminal bytes for a typed character, at most (median %.0f; at most %ld cells changed)\n",
                maxTypeBytes, median(typeByteList), typeCells);
    std::printf("editor.enter_bytes %ld bytes  terminal bytes for Enter, at most (a bound: the view scrolls its lines)\n",
                maxEnterBytes);
    std::printf("editor.load_ms %.3f ms  loading a 60,000-byte file into an editor window, median\n", loadMed);
  }
  term::setConsole(std::make_unique<term::HeadlessConsole>());
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return rc;
}
