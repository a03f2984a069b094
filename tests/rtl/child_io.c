/* A tiny DOS-style program for the tests: what it does is chosen by its argument. */
#include <conio.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char **argv) {
  const char *what = argc > 1 ? argv[1] : "";
  if (strcmp(what, "echo") == 0) { /* a line in, the same line out with a GB2312 text before it */
    char line[128];
    if (fgets(line, sizeof line, stdin)) printf("\xca\xe4\xc8\xeb:%s", line); /* 输入: */
  } else if (strcmp(what, "scan") == 0) { /* words through scanf, their byte counts out */
    char word[64];
    while (scanf("%63s", word) == 1) printf("%u ", (unsigned)strlen(word));
  } else if (strcmp(what, "halves") == 0) { /* a Chinese character split over two calls */
    printf("\xd6");
    fflush(stdout);
    printf("\xd0|");
    fputs("\xb9\xfa\n", stderr); /* 国 */
  } else if (strcmp(what, "cputs") == 0) {
    putch(0xd6);
    putch(0xd0);
    cputs("\xce\xc4");
  } else if (strcmp(what, "keys") == 0) { /* getch codes until end of input (Ctrl+Z) */
    int c;
    while ((c = getch()) != 0x1A) printf("%d ", c);
  }
  return 0;
}
