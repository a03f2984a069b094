/*
 * Drives the mouse through int 0x33 and prints its state after a reset, a click, a move and a
 * narrowed range.
 */
#include <stdio.h>
#include <dos.h>

/* b, x and y carry BX, CX and DX both ways, so each call overwrites the caller's values. */
int mouse(int fn, int *b, int *x, int *y)
{
    union REGS in, out;
    in.x.ax = fn; in.x.bx = *b; in.x.cx = *x; in.x.dx = *y;
    int86(0x33, &in, &out);
    *b = out.x.bx; *x = out.x.cx; *y = out.x.dx;
    return out.x.ax;
}

main()
{
    int b = 0, x = 0, y = 0;
    int ax = mouse(0, &b, &x, &y);
    printf("reset %X buttons %d\n", ax, b);
    getch();                      /* a key: the mouse moved and clicked before it */
    mouse(3, &b, &x, &y);
    printf("at %d %d buttons %d\n", x, y, b);
    /* BX names the button on entry, 0 for the left, and returns the press count. */
    b = 0;
    mouse(5, &b, &x, &y);
    printf("left pressed %d times, last at %d %d\n", b, x, y);
    x = 100; y = 50;
    mouse(4, &b, &x, &y);
    mouse(3, &b, &x, &y);
    printf("at %d %d\n", x, y);
    /* Function 7 takes the minimum in CX and the maximum in DX; the pointer at x 100 is pulled
       back to 80. */
    x = 0; y = 80;
    mouse(7, &b, &x, &y);         /* x only from 0 to 80 */
    mouse(3, &b, &x, &y);
    printf("at %d %d\n", x, y);
}
