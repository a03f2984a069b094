/* Strako: twenty twisted quadrilaterals, one inside the other. */
#include <graphics.h>
#include <conio.h>

int main()
{
    int gdriver = DETECT, gmode;
    register int i;

    initgraph(&gdriver, &gmode, "\\Quib\\Bgi");
    /* Each figure has one corner on each side of the rectangle (150,60)-(450,340); from one
       figure to the next the corners move 15 along the long sides and 14 along the short. */
    for (i = 0; i < 20; i++) {
        line(150 + 15 * i, 60, 450, 60 + 14 * i);
        line(450, 60 + 14 * i, 450 - 15 * i, 340);
        line(450 - 15 * i, 340, 150, 340 - 14 * i);
        line(150, 340 - 14 * i, 150 + 15 * i, 60);
    }
    getch();
    closegraph();
    return 0;
}
