/*
 * Draws filled shapes, copies the bar as an image and writes text, then closes graphics without
 * waiting for a key.
 */
#include <graphics.h>
#include <stdlib.h>
#include <conio.h>

main()
{
    int gd = DETECT, gm;
    /* Three corners with the first repeated to close the outline, hence the 4 points given to
       fillpoly. */
    int tri[8] = {400, 100, 500, 200, 300, 200, 400, 100};
    void *img;
    unsigned size;

    initgraph(&gd, &gm, "c:\\tc\\bgi");
    setfillstyle(SOLID_FILL, RED);
    sector(100, 100, 0, 90, 60, 40);
    setfillstyle(SOLID_FILL, GREEN);
    pieslice(100, 300, 180, 270, 50);
    setfillstyle(SOLID_FILL, BLUE);
    fillpoly(4, tri);
    setfillstyle(SOLID_FILL, YELLOW);
    bar(10, 400, 40, 430);
    /* The rectangle must match the one given to getimage, since it sizes the buffer. */
    size = imagesize(10, 400, 40, 430);
    img = malloc(size);
    getimage(10, 400, 40, 430, img);
    putimage(100, 400, img, COPY_PUT);
    putimage(100, 400, img, XOR_PUT);       /* twice the same: black again */
    putimage(200, 400, img, COPY_PUT);
    settextstyle(SCRIPT_FONT, HORIZ_DIR, 2);
    outtextxy(300, 300, "Turbo");
    closegraph();
}
