/* One moon step of Orbek without its wait: the moon drawn and erased again. */
#include "bench_graphics_support.h"

extern double EarthX, EarthY;
void DrawRun(int X, int Y, double i, int r, int Run_r, int Color);
void EraseRun(int X, int Y, double i, int r, int Run_r);

int main(void) {
  int gd = VGA, gm = VGAHI, ks;
  const int steps = 20000;
  double start, ms;
  if (benchDrive() != 0) return 1;
  /* Needs benchDrive first: benchDir is the driver path passed here. */
  initgraph(&gd, &gm, benchDir);
  if (graphresult() != grOk) return 1;
  /* Drawn once before the clock starts, so it stays out of the mean. */
  DrawRun(319, 239, 0, 15, 180, 9);
  start = benchNow();
  for (ks = 1; ks <= steps; ks++) {
    DrawRun(499, 239, ks, 5, 50, 15);
    /* Takes the same position, ks and radii as the draw above, so each step pairs one draw with
       its erase. */
    EraseRun(499, 239, ks, 5, 50);
  }
  ms = (benchNow() - start) * 1000.0 / steps;
  closegraph();
  benchDriveRemove(NULL);
  printf("orbek.moon_step_ms %.4f ms  one moon step drawn and erased, mean of %d\n", ms, steps);
  return 0;
}
