#include <stdio.h>
#include <dos.h>
#include <time.h>

main()
{
    union REGS r;
    clock_t start;

    r.h.ah = 0x2A;                 /* DOS: the date */
    int86(0x21, &r, &r);
    printf("year ok %d\n", r.x.cx >= 2024 && r.h.dh >= 1 && r.h.dh <= 12);
    r.h.ah = 0x2C;                 /* DOS: the time */
    int86(0x21, &r, &r);
    printf("time ok %d\n", r.h.ch < 24 && r.h.cl < 60);

    r.h.ah = 0;                    /* BIOS: wait for a key */
    int86(0x16, &r, &r);
    printf("key %04X\n", r.x.ax);
    r.h.ah = 1;                    /* BIOS: is a key waiting? */
    int86(0x16, &r, &r);
    printf("waiting %d %04X\n", (r.x.flags & 0x40) == 0, r.x.ax);
    r.h.ah = 0;
    int86(0x16, &r, &r);
    printf("key %04X\n", r.x.ax);

    r.h.ah = 2; r.h.bh = 0;        /* BIOS video: cursor to row 4, column 9 */
    r.h.dh = 4; r.h.dl = 9;
    int86(0x10, &r, &r);
    r.h.ah = 3;                    /* and where is it? */
    int86(0x10, &r, &r);
    printf("\ncursor %d %d\n", r.h.dh, r.h.dl);

    start = clock();
    delay(200);
    printf("clock ok %d\n", (clock() - start) / CLK_TCK >= 0.15);
}
