/* The BIOS data area, far pointers, the clock, the printer and the port, the heap. */
#include <stdio.h>
#include <dos.h>
#include <bios.h>
#include <alloc.h>

main()
{
    unsigned char far *mode = MK_FP(0x40, 0x49);
    int far *columns = (int far *)MK_FP(0x40, 0x4A);
    char far *screen;
    struct heapinfo hi;
    long start, ticks;
    int status, blocks;

    printf("mode %d columns %d\n", *mode, *columns);
    /* The byte at 0x84 holds the number of the last row, so 24 + 1 gives 25 rows. */
    printf("peek mode %d columns %d rows %d\n", peekb(0x40, 0x49), peek(0x40, 0x4A), peekb(0x40, 0x84) + 1);
    printf("equipment %04X\n", peek(0x40, 0x10));
    if (peekb(0x40, 0x17) & 0x03)
        printf("shift held\n");
    else
        printf("no shift\n");

    start = biostime(0, 0L);
    delay(300);
    ticks = biostime(0, 0L) - start;
    /* 300 ms is about 5.5 ticks at 18.2 ticks a second, so 4 to 20 leaves room for rounding and a
       slow host. */
    printf("ticks ok %d\n", ticks >= 4 && ticks <= 20);
    ticks = *(long far *)MK_FP(0x40, 0x6C) - biostime(0, 0L);
    printf("tick count ok %d\n", ticks >= -2 && ticks <= 2);

    screen = MK_FP(0xB800, 0x0010);
    screen[0] = 'Q';
    screen[1] = 0x1E;
    printf("%04X:%04X %c %02X\n", FP_SEG(screen), FP_OFF(screen), screen[0], screen[1]);
    printf("%04X:%04X\n", FP_SEG(screen + 2), FP_OFF(screen + 2));
    pokeb(0x1234, 5, 'z');
    /* 1234:0005 and 1000:2345 name the same byte: 0x12340 + 5 = 0x10000 + 0x2345 = 0x12345, so the
       z poked through one comes back through the other. */
    printf("%c\n", *(char far *)MK_FP(0x1000, 0x2345));

    status = biosprint(2, 0, 0);
    if (status & 0x29)
        printf("printer not ready %02X\n", status);
    status = bioscom(3, 0, 0);
    if (status & 0x8000)
        printf("COM1 timed out\n");

    if (heapcheck() == _HEAPOK)
        printf("heap is OK\n");
    blocks = 0;
    /* A null ptr makes heapwalk start at the first block; each call then moves hi on, until the
       result is no longer _HEAPOK. */
    hi.ptr = NULL;
    while (heapwalk(&hi) == _HEAPOK)
        blocks++;
    printf("walked %d\n", blocks > 0);
    printf("fill %d\n", heapfillfree(0) == _HEAPOK);
    return 0;
}
