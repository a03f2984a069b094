// Strako's figures, read back from display memory after its main has drawn them.
#include <cstdlib>

#include "graphics_fixture.h"

extern "C" {
int strako_main(void);
static int getchCalls;
int rtl_getch(void) {
  ++getchCalls;
  return 13;
}
}

namespace {

struct Figure {
  int i;
  int corners[4][2];
};

class Strako : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    getchCalls = 0;
    EXPECT_EQ(strako_main(), 0);
    EXPECT_EQ(getchCalls, 1);
  }
};

TEST_F(Strako, FiguresRunThroughTheirCorners) {
  const Figure figures[] = {
      {0, {{150, 60}, {450, 60}, {450, 340}, {150, 340}}},
      {10, {{300, 60}, {450, 200}, {300, 340}, {150, 200}}},
      {19, {{435, 60}, {450, 326}, {165, 340}, {150, 74}}},
  };
  for (const Figure& f : figures) {
    for (int side = 0; side < 4; ++side) {
      const int* a = f.corners[side];
      const int* b = f.corners[(side + 1) % 4];
      // the ends and the points along the side (within the one pixel that the rounding takes)
      for (int k = 0; k <= 16; ++k) {
        double x = a[0] + (b[0] - a[0]) * k / 16.0, y = a[1] + (b[1] - a[1]) * k / 16.0;
        bool hit = false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) hit |= vga_pixel((int)(x + 0.5) + dx, (int)(y + 0.5) + dy) == WHITE;
        EXPECT_TRUE(hit) << "figure " << f.i << " side " << side << " at " << x << "," << y;
      }
      EXPECT_EQ(vga_pixel(a[0], a[1]), WHITE) << "figure " << f.i;
    }
  }
  // figure 0 is the rectangle itself: its sides are whole
  EXPECT_EQ(count(WHITE, 150, 60, 450, 60), 301);
  EXPECT_EQ(count(WHITE, 450, 60, 450, 340), 281);
}

TEST_F(Strako, NothingOutsideTheRectangleAndOnlyWhite) {
  int inside = count(WHITE, 150, 60, 450, 340);
  EXPECT_EQ(count(WHITE), inside);
  EXPECT_EQ(count(WHITE) + count(BLACK), 640 * 480);
  EXPECT_EQ(vga_pixel(300, 200), BLACK);  // the middle is left open
}

}  // namespace
