/* Writing straight into the colour text screen, as the textbooks showed. */
#include <stdio.h>
#include <dos.h>
#include <conio.h>

main()
{
    int i;
    char *msg = "HI";

    clrscr();
    for (i = 0; msg[i]; i++)
        poke(0xB800, (5 * 80 + 10 + i) * 2, 0x1E00 | msg[i]);
    pokeb(0xB800, (5 * 80 + 12) * 2, '!');
    pokeb(0xB800, (5 * 80 + 12) * 2 + 1, 0x4F);
    /* A Chinese character is two cells, its bytes poked one at a time. */
    pokeb(0xB800, (7 * 80 + 10) * 2, 0xD6);
    pokeb(0xB800, (7 * 80 + 10) * 2 + 1, 0x1E);
    pokeb(0xB800, (7 * 80 + 11) * 2, 0xD0);
    pokeb(0xB800, (7 * 80 + 11) * 2 + 1, 0x1E);
    gotoxy(1, 10);
    cprintf("read %04X %c", peek(0xB800, (5 * 80 + 10) * 2), peekb(0xB800, (5 * 80 + 12) * 2));
    return 0;
}
