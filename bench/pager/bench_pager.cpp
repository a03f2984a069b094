// Lesson pager figures, on the headless text screen with the staged drive's font file:
//   pager.page_text_ms       one page of 20 full lines in text mode
//   pager.page_graphics_ms   the same page with its title block in graphics mode
// Each figure is the median of repeated runs; the picture presenter is off, so the graphics
// figure is the drawing alone. Output: "<name> <value> ms  <notes>", one line per figure
// (bench/run holds the goals).
//
//   bench_pager <drive folder>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "course/text_pager.h"
#include "course/vga_titles.h"
#include "dos/dos_path.h"
#include "rtl/rtl_console.h"
#include "tutor_state.h"
#include "vga/vga.h"

namespace {

// 20 lines that fill the 71 columns from column 10 to 80: 35 GB2312 characters and a digit.
std::string fullPage() {
  std::string text;
  for (int line = 0; line < 20; ++line) {
    for (int i = 0; i < 35; ++i) text += "\xd6\xd0";  // 中
    text += char('0' + line % 10);
    text += '\n';
  }
  return text;
}

double medianMs(int runs, TTextPager& pager, const std::string& text, const char* title) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    pager.showPage(text.c_str(), title);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2) dos_set_drive_root(argv[1]);
  const std::string font = dos::hostPath(fontFilePath);
  if (FILE* f = std::fopen(font.c_str(), "rb")) {
    std::fclose(f);
  } else {
    std::fprintf(stderr, "bench_pager: no font file at %s\n", font.c_str());
    return 1;
  }
  rtl_console_attach_screen();
  setenv("QUIB_VIDEO", "none", 1);
  vga_set_mode_12h();

  const std::string text = fullPage();
  // 第一章 变量和数据: a title of eight characters.
  const char* title = "\xb5\xda\xd2\xbb\xd5\xc2\xb1\xe4\xc1\xbf\xba\xcd\xca\xfd\xbe\xdd";
  TTextPager pager;

  graphicsMode = 0;
  const double textMs = medianMs(200, pager, text, title);
  graphicsMode = 1;
  const double graphicsMs = medianMs(100, pager, text, title);
  graphicsMode = 0;

  std::printf("pager.page_text_ms %.3f ms  a page of 20 full lines in text mode, median\n", textMs);
  std::printf("pager.page_graphics_ms %.3f ms  the same with the title in graphics mode, median\n", graphicsMs);
  return 0;
}
