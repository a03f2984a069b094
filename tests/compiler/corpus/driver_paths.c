/*
 * Opens and closes graphics for each driver path up to the null entry, printing the result.
 */
#include <stdio.h>
#include <graphics.h>

main()
{
    static char *paths[] = { "c:\\tc\\bgi", "c://TurboC3//bgi", "C:\\TURBOC3\\BGI", "", "d:\\borlandc\\bgi\\", 0 };
    int i, gd, gm;
    for (i = 0; paths[i]; i++) {
        /* initgraph overwrites gd with the driver it chose, so DETECT is set again. */
        gd = DETECT;
        initgraph(&gd, &gm, paths[i]);
        printf("%s: %d\n", paths[i], graphresult());
        closegraph();
    }
}
