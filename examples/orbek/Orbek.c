/* Orbek: the sun, the earth circling the sun, and the moon circling the earth. */
#include <graphics.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <conio.h>
#include <dos.h>

double CircleX, CircleY;   /* centre of the disc drawn or erased last */
double EarthX, EarthY;     /* centre of the earth: the centre of the moon's orbit */

/* Draws a filled disc of radius r in colour Color at angle i (degrees) on the circle of
   radius Run_r around (X, Y), and leaves its centre in CircleX, CircleY. */
void DrawRun(int X, int Y, double i, int r, int Run_r, int Color)
{
    setcolor(Color);
    setfillstyle(SOLID_FILL, Color);
    i = i * 1.74444 / 100.0;       /* degrees to radians, near enough */
    CircleX = cos(i) * Run_r + X;
    CircleY = sin(i) * Run_r + Y;  /* y grows downward: the angle turns clockwise */
    fillellipse((int)CircleX, (int)CircleY, r, r);
}

/* Draws the same disc in black, which wipes out what DrawRun drew. */
void EraseRun(int X, int Y, double i, int r, int Run_r)
{
    setfillstyle(SOLID_FILL, 0);
    i = i * 1.74444 / 100.0;
    CircleX = cos(i) * Run_r + X;
    CircleY = sin(i) * Run_r + Y;
    setcolor(0);
    fillellipse((int)CircleX, (int)CircleY, r, r);
}

void main()
{
    int gdriver = DETECT, gmode, ErrorCode;
    register int CircleX1, CircleY1;   /* centre of the screen: the sun */
    int j, i, k, ks;

    initgraph(&gdriver, &gmode, "\\Quib\\Bgi");
    ErrorCode = graphresult();
    if (ErrorCode != grOk) {
        printf("Graphics error: %s\n", grapherrormsg(ErrorCode));
        exit(1);
    }

    CircleX1 = getmaxx() / 2;
    CircleY1 = getmaxy() / 2;
    outtextxy(0, 0, "Sun, Earth, Moon");

    setcolor(12);                      /* the sun */
    setfillstyle(SOLID_FILL, 12);
    fillellipse(CircleX1, CircleY1, 35, 35);
    setcolor(15);
    outtextxy(CircleX1 - 10, CircleY1, "SUN");

    for (j = 1; j <= 3; j++) {         /* three laps */
        ks = 0;
        for (i = 0; i <= 360; i++) {   /* the earth, one degree at a time */
            DrawRun(CircleX1, CircleY1, i, 15, 180, 9);
            EarthX = CircleX;
            EarthY = CircleY;
            for (k = 1; k <= 12; k++) {        /* twelve moon steps per earth step */
                ks = ks + 1;
                DrawRun((int)EarthX, (int)EarthY, ks, 5, 50, 15);
                if (kbhit())
                    break;             /* the key stays waiting for getch below */
                delay(50);
                EraseRun((int)EarthX, (int)EarthY, ks, 5, 50);
            }
            EraseRun(CircleX1, CircleY1, i, 15, 180);
            if (kbhit())
                break;
        }
    }
    getch();
    closegraph();
}
