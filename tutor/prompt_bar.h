// The prompt bar on the bottom row of the screen, written through the run-time library's console
// output: yellow on light grey, 78 blanks from column 1, the prompt over them from column 1. The
// console's attribute is left at the bar's colour; whatever the console writes next takes it
// unless it sets its own.
#pragma once
#include <conio.h>

inline constexpr int kPromptBarAttr = 0x7E;
inline constexpr int kPromptBarWidth = 78;
// "按SPACE键继续....": what the compile and run commands wait with.
inline constexpr const char kContinuePrompt[] = "\xb0\xb4SPACE\xbc\xfc\xbc\xcc\xd0\xf8....";

inline void showPromptBar(const char* prompt) {
  gotoxy(1, 25);
  textattr(kPromptBarAttr);
  for (int i = 0; i < kPromptBarWidth; ++i) putch(' ');
  gotoxy(1, 25);
  cputs(prompt);
}
