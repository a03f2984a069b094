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
  } else if (strcmp(what, "mixed") == 0) { /* printf and the console calls share one cursor */
    clrscr();
    printf("one\n");
    printf("two\n");
    printf("three\n");
    printf("Input: ");
    printf("[x=%d y=%d]\n", wherex(), wherey());
    clreol();
    cprintf("cprintf here");
    printf("\na\nb\n");
    cprintf("c\r\n");
    printf("y=%d\n", wherey());
    gotoxy(30, 12);
    printf("here"); /* still in stdio's buffer when the console writes */
    cprintf("!");
    printf(" x=%d\n", wherex());
  } else if (strcmp(what, "blocks") == 0) { /* text blocks over what printf wrote */
    char buf[2 * 3 * 2];
    clrscr();
    printf("ABC\nDEF\n");
    gettext(1, 1, 3, 2, buf);
    puttext(10, 1, 12, 2, buf);
    movetext(1, 1, 3, 2, 20, 5);
    printf("x=%d y=%d\n", wherex(), wherey());
  } else if (strcmp(what, "moves") == 0) { /* how each kind of byte moves the cursor */
    int v[8], i;
    clrscr();
    for (i = 0; i < 85; ++i) putchar('x');
    v[0] = wherex();
    v[1] = wherey();
    printf("\na\tb");
    v[2] = wherex();
    printf("\nabc\bX");
    v[3] = wherex();
    printf("\n12345\rZ");
    v[4] = wherex();
    printf("\n\xd6\xd0\xce\xc4"); /* 中文 */
    v[5] = wherex();
    printf("\n");
    for (i = 0; i < 79; ++i) putchar('y');
    printf("\xd6\xd0"); /* 中 does not fit in the last cell */
    v[6] = wherex();
    v[7] = wherey();
    printf("\nvalues");
    for (i = 0; i < 8; ++i) printf(" %d", v[i]);
    printf("\n");
  } else if (strcmp(what, "scroll") == 0) { /* printf past the bottom row scrolls the screen */
    char top[2 * 6];
    int i;
    clrscr();
    for (i = 1; i <= 30; ++i) printf("line %d\n", i);
    gettext(1, 1, 6, 1, top);
    cprintf("y=%d top=", wherey());
    for (i = 0; i < 6; ++i) putch(top[2 * i]);
  } else if (strcmp(what, "typed") == 0) { /* the terminal's echo of a typed line moves it too */
    int n = 0;
    clrscr();
    printf("Number: ");
    if (scanf("%d", &n) == 1) cprintf("got %d at %d,%d", n, wherex(), wherey());
  } else if (strcmp(what, "unplaced") == 0) { /* no clrscr or gotoxy: rows of the shell above */
    printf("Name: ");
    clreol();
    cprintf("x");
    printf("\nnext\n");
    gotoxy(1, 1); /* the screen's top-left, whatever the shell left there */
    cputs("G");
  }
  if (argc > 2 && strcmp(argv[2], "wait") == 0) getch(); /* the screen stays until a key comes */
  return 0;
}
