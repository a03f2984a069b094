/*
 * Prints a corner distance using its own y0, y1 and index, names the library also has.
 */
#include <stdio.h>
#include <math.h>

int x0, y0, x1, y1;    /* the two corners */

int index(int a) { return a * 10; }

main()
{
    x0 = 0; y0 = 0; x1 = 3; y1 = 4;
    printf("%.1f\n", sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0)));
    printf("%d\n", index(y1));
}
