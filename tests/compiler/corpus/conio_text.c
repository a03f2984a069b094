/*
 * Copies a text row, shifts it with line edits and reads it back, then takes a pushed-back key and
 * a line.
 */
#include <stdio.h>
#include <conio.h>

main()
{
    char buf[2 * 5 * 1], line[12];
    char *got;
    int i;
    clrscr();
    gotoxy(1, 1);
    textcolor(YELLOW);
    cprintf("ABCDE");
    gettext(1, 1, 5, 1, buf);
    puttext(1, 3, 5, 3, buf);
    gotoxy(1, 2);
    insline();
    gotoxy(1, 1);
    delline();
    gettext(1, 3, 5, 3, buf);   /* after insline and delline row 3 holds the copy again */
    gotoxy(1, 10);
    for (i = 0; i < 10; i += 2) putch(buf[i]);
    cprintf(" attr %02x\r\n", buf[1]);
    ungetch('q');
    cprintf("key %c\r\n", getch());
    /* cgets takes its limit from line[0], terminating null included, puts the length in line[1]
       and returns the text at line[2]. */
    line[0] = 8;
    got = cgets(line);
    cprintf("\r\nline [%s] %d\r\n", got, line[1]);
}
