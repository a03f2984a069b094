// Orbek's drawing functions and its main loop, with the keyboard and the wait played by the test.
#include <sys/wait.h>

#include <climits>
#include <cmath>

#include "graphics_fixture.h"

extern "C" {
extern double CircleX, CircleY, EarthX, EarthY;
void DrawRun(int X, int Y, double i, int r, int Run_r, int Color);
void EraseRun(int X, int Y, double i, int r, int Run_r);
void orbek_main(void);

// The run-time library's keyboard and wait, as the test wants them.
static int kbhitCalls, keyFromCall = INT_MAX, getchCalls, delayCalls;
int kbhit(void) { return ++kbhitCalls >= keyFromCall; }
int rtl_getch(void) {
  ++getchCalls;
  return 13;
}
// Where the moon stood at the first wait of each lap (a lap has 361 x 12 waits).
static double lapStartMoon[3][2];
void delay(unsigned ms) {
  EXPECT_EQ(ms, 50u);
  if (delayCalls % (361 * 12) == 0 && delayCalls / (361 * 12) < 3) {
    lapStartMoon[delayCalls / (361 * 12)][0] = CircleX;
    lapStartMoon[delayCalls / (361 * 12)][1] = CircleY;
  }
  ++delayCalls;
}
}

namespace {

class Orbek : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    kbhitCalls = getchCalls = delayCalls = 0;
    keyFromCall = INT_MAX;
  }
  // The centre of the pixels of colour c: the middle of their bounding box.
  static std::pair<int, int> centreOf(int c) {
    int l = 640, t = 480, r = -1, b = -1;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if (vga_pixel(x, y) == c) {
          l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
        }
    return {(l + r) / 2, (t + b) / 2};
  }
  // The screen that stays: the title, the sun and "SUN".
  static std::vector<int> stillLife() {
    cleardevice();
    setcolor(15);
    outtextxy(0, 0, "Sun, Earth, Moon");
    setcolor(12);
    setfillstyle(SOLID_FILL, 12);
    fillellipse(319, 239, 35, 35);
    setcolor(15);
    outtextxy(309, 239, "SUN");
    return frame();
  }
  static std::vector<int> frame() {
    std::vector<int> f;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) f.push_back(vga_pixel(x, y));
    return f;
  }
};

TEST_F(Orbek, EarthPositions) {
  struct Case { int angle, x, y; };
  const Case cases[] = {{0, 499, 239}, {90, 319, 418}, {180, 139, 239}, {270, 318, 59}, {360, 498, 238}};
  for (const Case& c : cases) {
    cleardevice();
    DrawRun(319, 239, c.angle, 15, 180, 9);
    EXPECT_EQ((int)CircleX, c.x) << c.angle;
    EXPECT_EQ((int)CircleY, c.y) << c.angle;
    EXPECT_EQ(centreOf(9), std::make_pair(c.x, c.y)) << c.angle;
    EXPECT_EQ(vga_pixel(c.x + 15, c.y), 9);
    EXPECT_EQ(vga_pixel(c.x + 16, c.y), 0);
    EraseRun(319, 239, c.angle, 15, 180);
    EXPECT_EQ(GraphicsTest::count(0), 640 * 480) << "erased at " << c.angle;
  }
}

TEST_F(Orbek, ThreeLapsWithoutAKeyLeaveOnlyTheSunAndTheTitles) {
  std::vector<int> expected = stillLife();
  cleardevice();
  orbek_main();  // closes graphics mode; the planes keep the last frame
  EXPECT_EQ(delayCalls, 3 * 361 * 12);
  EXPECT_EQ(getchCalls, 1);
  EXPECT_TRUE(frame() == expected);
  // The moon's angle starts again with each lap: one degree on from the earth's right.
  EXPECT_DOUBLE_EQ(lapStartMoon[0][0], 499 + 50 * std::cos(1.74444 / 100.0));
  EXPECT_DOUBLE_EQ(lapStartMoon[0][1], 239 + 50 * std::sin(1.74444 / 100.0));
  for (int lap = 1; lap < 3; ++lap) {
    EXPECT_EQ(lapStartMoon[lap][0], lapStartMoon[0][0]) << "lap " << lap + 1;
    EXPECT_EQ(lapStartMoon[lap][1], lapStartMoon[0][1]) << "lap " << lap + 1;
  }
  int gd = DETECT, gm;
  initgraph(&gd, &gm, "\\Quib\\Bgi");
}

TEST_F(Orbek, AKeyEndsTheRunAfterTheMoonStep) {
  keyFromCall = 30;  // the key arrives during the third earth position
  orbek_main();
  EXPECT_EQ(getchCalls, 1);
  // 2 earth positions of 12 steps, then 3 moon steps of the third; each later lap draws its
  // first moon step only and finds the key at once
  EXPECT_EQ(delayCalls, 2 * 12 + 3);
  int gd = DETECT, gm;
  initgraph(&gd, &gm, "\\Quib\\Bgi");
}

TEST_F(Orbek, TheMoonStaysWhereTheKeyCame) {
  std::vector<int> still = stillLife();
  keyFromCall = 1;
  orbek_main();
  EXPECT_EQ(delayCalls, 0);
  // no earth left; the moon of step 1 at 50 pixels right of the earth's start
  EXPECT_EQ(GraphicsTest::count(9), 0);
  EXPECT_EQ(vga_pixel(548, 239), 15);
  std::vector<int> now = frame();
  int changed = 0;
  for (size_t i = 0; i < now.size(); ++i) changed += now[i] != still[i];
  EXPECT_EQ(changed, GraphicsTest::count(15, 538, 229, 558, 249));
  int gd = DETECT, gm;
  initgraph(&gd, &gm, "\\Quib\\Bgi");
}

TEST(OrbekStart, WithoutTheDriverItSaysSoAndEnds) {
  TempDrive drive;
  std::filesystem::remove(drive.bgi() + "/EGAVGA.BGI");
  testing::internal::CaptureStdout();
  pid_t pid = fork();
  if (pid == 0) orbek_main();
  int status = 0;
  waitpid(pid, &status, 0);
  std::string out = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(out, "Graphics error: Device driver file not found (EGAVGA.BGI)\n");
}

}  // namespace
