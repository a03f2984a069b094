// The graphics library against display memory: what each call leaves in the planes.
#include <png.h>

#include <cstring>
#include <vector>

#include "graphics_fixture.h"
#include "support/png_frame.h"

namespace {

// Selecting the register changes the adapter's index and counts as a register write, though the
// register's content stays the same.
unsigned char gcRead(unsigned index) {
  outportb(0x3CE, (unsigned char)index);
  return inportb(0x3CF);
}

TEST(InitGraph, DetectFindsVgaHighAndLooksForTheDriver) {
  TempDrive drive;
  // The starting mode is no valid one, so VGAHI below can only come from detection.
  int gd = DETECT, gm = -5;
  initgraph(&gd, &gm, "\\QUIB\\BGI");  // DOS names are case-blind
  EXPECT_EQ(graphresult(), grOk);
  closegraph();
  // The first call replaced gd, so detection has to be asked for again.
  gd = DETECT;
  initgraph(&gd, &gm, drive.bgi().c_str());  // a host path
  EXPECT_EQ(graphresult(), grOk);
  EXPECT_EQ(graphresult(), grOk);
  EXPECT_EQ(gd, VGA);
  EXPECT_EQ(gm, VGAHI);
  EXPECT_EQ(getmaxx(), 639);
  EXPECT_EQ(getmaxy(), 479);
  EXPECT_EQ(getcolor(), WHITE);
  closegraph();
}

TEST(InitGraph, Failures) {
  struct Case {
    const char* name;
    int driver, mode;
    const char* dir;
    const char* driverText;  // written into the driver file, or nullptr for none
    int expect;
    const char* message;
  };
  const Case cases[] = {
      {"missing driver", DETECT, 0, "\\Quib\\Bgi", nullptr, grFileNotFound,
       "Device driver file not found (EGAVGA.BGI)"},
      {"not our driver", DETECT, 0, "\\Quib\\Bgi", "MZ something else", grInvalidDriver,
       "Invalid device driver file (EGAVGA.BGI)"},
      {"mode out of range", VGA, 7, "\\Quib\\Bgi", "QUIB BGI driver", grInvalidMode,
       "Invalid graphics mode for selected driver"},
      {"no such adapter", CGA, 0, "\\Quib\\Bgi", "QUIB BGI driver", grNotDetected,
       "Graphics hardware not detected"},
  };
  for (const Case& c : cases) {
    TempDrive drive;
    // Removed first so that the case without driver text really finds no file.
    std::filesystem::remove(drive.bgi() + "/EGAVGA.BGI");
    if (c.driverText) TempDrive::writeDriver(drive.bgi() + "/EGAVGA.BGI", c.driverText);
    int gd = c.driver, gm = c.mode;
    initgraph(&gd, &gm, c.dir);
    // The failure code comes back through the driver variable as well as through graphresult.
    EXPECT_EQ(gd, c.expect) << c.name;
    // Kept in a variable, because reading the result also resets it; the second reading below
    // expects grOk.
    int e = graphresult();
    EXPECT_EQ(e, c.expect) << c.name;
    EXPECT_STREQ(grapherrormsg(e), c.message) << c.name;
    EXPECT_EQ(graphresult(), grOk) << c.name;
    // nothing may be drawn without graphics mode
    putpixel(1, 1, 4);
    EXPECT_EQ(graphresult(), grNoInitGraph) << c.name;
  }
}

TEST(InitGraph, EmptyPathMeansTheCurrentDirectory) {
  TempDrive drive;
  char old[4096];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(chdir(drive.bgi().c_str()), 0);
  int gd = VGA, gm = VGAHI;
  initgraph(&gd, &gm, "");
  EXPECT_EQ(graphresult(), grOk);
  closegraph();
  ASSERT_EQ(chdir(drive.root().c_str()), 0);  // no driver here: Quib's own \Quib\Bgi serves
  gd = VGA;
  initgraph(&gd, &gm, "");
  EXPECT_EQ(graphresult(), grOk);
  closegraph();
  std::filesystem::remove(drive.bgi() + "/EGAVGA.BGI");  // and now none anywhere
  gd = VGA;
  initgraph(&gd, &gm, "");
  EXPECT_EQ(graphresult(), grFileNotFound);
  ASSERT_EQ(chdir(old), 0);
}

// A program names the driver folder of the machine it was written on; the library then looked in
// the current directory, and Quib's own folder serves last.
TEST(InitGraph, AFolderOfAnotherMachineFallsBackToTheCurrentDirectoryAndQuibsOwn) {
  TempDrive drive;
  char old[4096];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(chdir(drive.root().c_str()), 0);
  for (const char* dir : {"c:\\tc\\bgi", "c://TurboC3//bgi", "C:\\TURBOC3\\BGI", "C:/TC/BGI/"}) {
    int gd = DETECT, gm = 0;
    initgraph(&gd, &gm, dir);
    EXPECT_EQ(graphresult(), grOk) << dir;
    closegraph();
  }
  // A bad driver in the current directory is what the library finds, before Quib's own.
  TempDrive::writeDriver(drive.root() + "/EGAVGA.BGI", "not a driver");
  int gd = DETECT, gm = 0;
  initgraph(&gd, &gm, "c:\\tc\\bgi");
  EXPECT_EQ(graphresult(), grInvalidDriver);
  ASSERT_EQ(chdir(old), 0);
}

class Bgi : public GraphicsTest {};

TEST_F(Bgi, CallsLeaveTheAdapterAsTheModeSetsIt) {
  // the tutor's own routines draw between library calls and expect these registers
  setfillstyle(SOLID_FILL, 3);
  bar(5, 5, 50, 50);
  putpixel(3, 3, 9);
  line(0, 0, 100, 7);
  outtextxy(10, 10, "A");
  // Graphics controller registers: 5 is the mode (write mode 0), 8 Bit Mask, 1 Enable Set/Reset
  // and 3 Data Rotate.
  EXPECT_EQ(gcRead(5), 0);
  EXPECT_EQ(gcRead(8), 0xFF);
  EXPECT_EQ(gcRead(1), 0);
  EXPECT_EQ(gcRead(3), 0);
  // Sequencer register 2 is Map Mask; 0Fh means that all four planes accept writes.
  outportb(0x3C4, 2);
  EXPECT_EQ(inportb(0x3C5), 0x0F);
}

TEST_F(Bgi, RegistersThatAProgramChangedAreSetAgain) {
  outport(0x3C4, 0x0102);  // plane 0 only
  // The Set/Reset register itself is 0 after the mode set, so leaving this enabled would write
  // black whatever the colour.
  outport(0x3CE, 0x0F01);  // set/reset on every plane
  outport(0x3CE, 0x1003);  // OR with the latches
  putpixel(0, 0, 10);
  // Colour 10 lives in planes 1 and 3, which the Map Mask set above shuts off; reading 10 shows
  // that it was opened again.
  EXPECT_EQ(vga_pixel(0, 0), 10);
  setwritemode(XOR_PUT);
  line(0, 1, 0, 1);
  setwritemode(COPY_PUT);
  putpixel(0, 1, 4);  // the XOR of the line is not left behind
  // The line left 15 here, so a leftover XOR would give 15 ^ 4 = 11.
  EXPECT_EQ(vga_pixel(0, 1), 4);
  // The same colour once more: under XOR, 4 ^ 4 would clear the pixel.
  putpixel(0, 1, 4);
  EXPECT_EQ(vga_pixel(0, 1), 4);
}

TEST_F(Bgi, PixelsAndViewportClipping) {
  putpixel(0, 0, 4);
  putpixel(639, 479, 5);
  putpixel(640, 10, 6);
  putpixel(-1, 10, 6);
  EXPECT_EQ(getpixel(0, 0), 4u);
  EXPECT_EQ(vga_pixel(639, 479), 5);
  // Counts over the whole screen, because an unclipped x of 640 in row 10 would land at the start
  // of row 11.
  EXPECT_EQ(count(6), 0);
  // From here on coordinates are relative to (100, 100), and the viewport is 100 pixels wide, so x
  // runs from 0 to 99.
  setviewport(100, 100, 199, 149, 1);
  putpixel(0, 0, 7);
  putpixel(100, 10, 7);  // beyond the viewport's right edge: clipped
  EXPECT_EQ(vga_pixel(100, 100), 7);
  EXPECT_EQ(vga_pixel(200, 110), 0);
  EXPECT_EQ(getpixel(0, 0), 7u);
  setviewport(100, 100, 199, 149, 0);
  putpixel(100, 10, 7);  // clipping off: drawn
  EXPECT_EQ(vga_pixel(200, 110), 7);
  setviewport(0, 0, 700, 10, 1);  // not on the screen: refused
  EXPECT_EQ(graphresult(), grError);
  setviewport(10, 10, 20, 20, 1);
  setfillstyle(SOLID_FILL, 2);
  bar(-50, -50, 500, 500);
  // Both edges belong to the viewport: 10 to 20 is 11 pixels each way.
  EXPECT_EQ(count(2), 11 * 11);
  clearviewport();
  EXPECT_EQ(count(2), 0);
}

TEST_F(Bgi, LinesIncludeBothEnds) {
  setcolor(14);
  line(10, 10, 20, 15);
  EXPECT_EQ(vga_pixel(10, 10), 14);
  EXPECT_EQ(vga_pixel(20, 15), 14);
  // The line is flatter than 45 degrees, so it has one pixel in each of its 11 columns.
  EXPECT_EQ(count(14), 11);
  moveto(50, 50);
  lineto(60, 50);
  linerel(0, 5);
  EXPECT_EQ(getx(), 60);
  EXPECT_EQ(gety(), 55);
  // 11 pixels across and 6 down share the corner (60, 50): 11 + 6 - 1 = 16.
  EXPECT_EQ(count(14, 50, 50, 60, 55), 16);
  cleardevice();
  rectangle(100, 100, 110, 105);
  // Two full rows of 11 and, between them, four rows with one pixel on each side.
  EXPECT_EQ(count(14), 2 * 11 + 2 * 4);
  EXPECT_EQ(vga_pixel(105, 102), 0);
  // a line far beyond the screen draws only its visible part, and nothing wraps round
  cleardevice();
  line(-1000, 240, 2000, 240);
  EXPECT_EQ(count(14), 640);
}

TEST_F(Bgi, LineStylesAndXor) {
  setlinestyle(DOTTED_LINE, 0, NORM_WIDTH);
  line(0, 0, 15, 0);
  EXPECT_EQ(count(15, 0, 0, 15, 0), 8);  // 1100 1100 ...
  setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
  line(0, 10, 9, 10);
  // Three rows, 9 to 11, of ten pixels: the thickness lies evenly about the given line.
  EXPECT_EQ(count(15, 0, 9, 9, 11), 30);
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  setwritemode(XOR_PUT);
  setcolor(5);
  line(0, 20, 9, 20);
  // The second XOR takes the first one back, so the background returns.
  line(0, 20, 9, 20);
  setwritemode(COPY_PUT);
  EXPECT_EQ(count(5) + count(0, 0, 20, 9, 20), 10);
  // With ten black pixels confirmed here, the sum above leaves no room for any pixel of colour 5.
  EXPECT_EQ(count(0, 0, 20, 9, 20), 10);
}

TEST_F(Bgi, BarsAndPatterns) {
  setfillstyle(SOLID_FILL, 9);
  bar(3, 4, 12, 6);  // both corners included
  EXPECT_EQ(count(9), 10 * 3);
  cleardevice();
  setfillstyle(LINE_FILL, 3);
  bar(0, 0, 7, 7);
  // Four of the eight rows are filled, 4 * 8 = 32.
  EXPECT_EQ(count(3), 32);
  EXPECT_EQ(vga_pixel(0, 0), 3);
  EXPECT_EQ(vga_pixel(0, 2), 0);
  cleardevice();
  setcolor(15);
  setfillstyle(SOLID_FILL, 2);
  bar3d(100, 100, 150, 150, 10, 1);
  EXPECT_EQ(vga_pixel(125, 125), 2);
  EXPECT_EQ(vga_pixel(100, 125), 15);
  // The depth edge ends 10 to the right of and 7 above the front's lower right corner.
  EXPECT_EQ(vga_pixel(160, 150 - 7), 15);  // the depth line
}

TEST_F(Bgi, CirclesAndFilledEllipses) {
  setcolor(11);
  circle(200, 200, 30);
  // The four points on the axes, exactly one radius from the centre.
  for (auto [x, y] : {std::pair{230, 200}, {170, 200}, {200, 170}, {200, 230}})
    EXPECT_EQ(vga_pixel(x, y), 11) << x << "," << y;
  EXPECT_EQ(vga_pixel(200, 200), 0);
  cleardevice();
  setcolor(12);
  setfillstyle(SOLID_FILL, 9);
  fillellipse(300, 300, 20, 10);
  EXPECT_EQ(vga_pixel(300, 300), 9);
  EXPECT_EQ(vga_pixel(320, 300), 12);
  EXPECT_EQ(vga_pixel(300, 290), 12);
  EXPECT_EQ(vga_pixel(321, 300), 0);
  // Equal counts for the screen and the bounding box mean that nothing was drawn outside it.
  EXPECT_EQ(count(12) + count(9), count(12, 280, 290, 320, 310) + count(9, 280, 290, 320, 310));
  // symmetric about its centre in both directions
  for (int y = 290; y <= 310; ++y)
    for (int x = 280; x <= 320; ++x) ASSERT_EQ(vga_pixel(x, y), vga_pixel(600 - x, 600 - y));
  // drawn again in black with the same arguments it is gone
  setcolor(0);
  setfillstyle(SOLID_FILL, 0);
  fillellipse(300, 300, 20, 10);
  // A single pixel left over from the first drawing would make this count fall short.
  EXPECT_EQ(count(0), 640 * 480);
  // an arc of a quarter: only the upper right
  setcolor(7);
  arc(100, 100, 0, 90, 20);
  // The box is the upper right quarter about the centre; equality rules out pixels in the other
  // three.
  EXPECT_EQ(count(7, 100, 80, 120, 100), count(7));
  // Without this an arc that drew nothing would pass the comparison above as 0 = 0.
  EXPECT_GT(count(7), 20);
  struct arccoordstype ac;
  getarccoords(&ac);
  // Angles run anticlockwise from the right, so 0 degrees is (120, 100) and 90 degrees is (100,
  // 80), above the centre as y grows downward.
  EXPECT_EQ(ac.xstart, 120);
  EXPECT_EQ(ac.yend, 80);
}

TEST_F(Bgi, FloodFillStopsAtTheBorder) {
  setcolor(4);
  rectangle(10, 10, 30, 30);
  setfillstyle(SOLID_FILL, 6);
  floodfill(20, 20, 4);
  // The border columns and rows 10 and 30 stay, which leaves 11 to 29, 19 each way.
  EXPECT_EQ(count(6), 19 * 19);
  EXPECT_EQ(vga_pixel(5, 5), 0);
  // a patterned fill whose pixels include the border colour still ends
  setfillstyle(XHATCH_FILL, 4);
  rectangle(50, 50, 80, 80);
  floodfill(60, 61, 4);
  EXPECT_EQ(vga_pixel(40, 40), 0);
}

TEST_F(Bgi, TextInTheEightByEightFont) {
  EXPECT_EQ(textwidth("Sun"), 24);
  EXPECT_EQ(textheight("Sun"), 8);
  setcolor(10);
  outtextxy(100, 50, "H");
  EXPECT_GT(count(10, 100, 50, 107, 57), 10);
  // The whole screen holds no more pixels than the character's 8 x 8 cell, so none fell outside.
  EXPECT_EQ(count(10), count(10, 100, 50, 107, 57));
  cleardevice();
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
  outtextxy(0, 0, "I");
  EXPECT_EQ(count(10), count(10, 0, 0, 15, 15));
  EXPECT_EQ(count(10) % 4, 0);  // each font pixel is a 2 x 2 block
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  moveto(200, 200);
  outtext("ab");
  // Two characters of 8 pixels move the position from 200 to 216.
  EXPECT_EQ(getx(), 216);
  cleardevice();
  settextjustify(CENTER_TEXT, CENTER_TEXT);
  outtextxy(320, 240, "XX");
  // Two characters make 16 x 8 pixels, centred on (320, 240): columns 312 to 327, rows 236 to 243.
  EXPECT_EQ(count(10), count(10, 312, 236, 327, 243));
  // text at the edge is cut, not wrapped
  cleardevice();
  settextjustify(LEFT_TEXT, TOP_TEXT);
  outtextxy(636, 476, "W");
  // Only columns 636 to 639 may hold the character; wrapped pixels would turn up at the left edge.
  EXPECT_EQ(count(10, 0, 0, 635, 479), 0);
}

TEST_F(Bgi, Palettes) {
  struct palettetype p;
  getpalette(&p);
  EXPECT_EQ(p.size, 16);
  EXPECT_EQ(p.colors[6], 20);
  EXPECT_EQ(p.colors[15], 63);
  putpixel(0, 0, 6);
  // Colour 6 shows DAC register 20, so the pixel changes without being drawn again; 7Fh is cut to
  // 3Fh.
  setrgbpalette(20, 63, 0, 0x7F);  // six bits of each
  EXPECT_EQ(vga_pixel_rgb(0, 0), 0xFF00FFu);
  unsigned char r, g, b;
  vga_dac_get(20, &r, &g, &b);
  EXPECT_EQ(b, 0x3F);
  // Now colour 6 points to DAC register 1, whose blue of 42 shows as AAh.
  setpalette(6, 1);
  EXPECT_EQ(vga_pixel_rgb(0, 0), 0x0000AAu);
  setbkcolor(BLUE);
  // Pixel (5, 5) was never drawn and holds colour 0, so it shows the new background.
  EXPECT_EQ(vga_pixel_rgb(5, 5), 0x0000AAu);
  EXPECT_EQ(getbkcolor(), BLUE);
  setpalette(16, 1);
  EXPECT_EQ(graphresult(), grError);
}

TEST(CloseGraph, WritesTheLastFrame) {
  TempDrive drive;
  std::string file = drive.root() + "/last.png";
  // Set before initgraph, because the presenter reads the variable when graphics mode begins and
  // keeps its choice until it is closed.
  setenv("QUIB_VIDEO", ("png:" + file).c_str(), 1);
  int gd = DETECT, gm;
  initgraph(&gd, &gm, "\\Quib\\Bgi");
  setfillstyle(SOLID_FILL, RED);
  bar(0, 0, 9, 9);
  closegraph();
  // Set back to no picture for whatever test runs next in this process.
  setenv("QUIB_VIDEO", "none", 1);
  const PngFrame frame = readPngFrame(file);
  // Stops here if no readable picture was written, as the pixel checks need one.
  ASSERT_TRUE(frame.ok);
  // Red is DAC value 42, which becomes AAh in the eight-bit picture.
  EXPECT_EQ(frame.at(0, 0)[0], 0xAA);
  EXPECT_EQ(frame.at(0, 0)[1], 0);
  EXPECT_EQ(frame.at(20, 20)[0], 0);
}

}  // namespace
