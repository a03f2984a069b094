// The logo desktop: its parts, the picture drawn when the logo view is made and on every draw,
// the background's one-entry palette, its exit routine, and that the application keeps the
// framework's own desktop.
#include <gtest/gtest.h>

#include <conio.h>

#include "logo_desktop.h"
#include "rtl/rtl_console.h"
#include "scripted_console.h"
#include "tutor_app.h"
#include "tutor_state.h"
#include "vga_fixtures.h"

namespace {

class LogoDeskTopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    term::setConsole(std::make_unique<term::HeadlessConsole>());
    rtl_console_attach_screen();
    freshVga();
    writeFile(picture, bmp16({{1, 2, 3, 4}, {5, 6, 7, 8}}));
    logoPicturePath = picture.c_str();
  }
  void TearDown() override {
    logoPicturePath = "\\Quib\\Explore\\QubVarno.bmp";
    logoPaletteExit();
  }
  TempDir dir;
  std::string picture = dir.file("logo.bmp");
};

TEST_F(LogoDeskTopTest, FactoryBuildsTheLogoDeskTopBetweenTheTopAndBottomRows) {
  TDeskTop* desk = TTutorApp::initDeskTop(TRect(0, 0, 80, 25));
  auto* logo = dynamic_cast<TLogoDeskTop*>(desk);
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(desk->getBounds(), TRect(0, 1, 80, 24));
  auto* background = dynamic_cast<TLogoBackground*>(desk->background);
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(uchar(background->pattern), 177);
  EXPECT_EQ(background->getBounds(), TRect(0, 0, 80, 23));
  // The logo view was inserted last, in front of the background, on the desktop's own bounds.
  auto* view = dynamic_cast<TLogoView*>(desk->first());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->getBounds(), TRect(0, 1, 80, 24));
  EXPECT_EQ(view->nextView(), background);
  // Made, the view drew the picture once at column 100, row 100.
  EXPECT_EQ(vga_pixel(100, 100), 1);
  EXPECT_EQ(vga_pixel(103, 101), 8);
  TObject::destroy(desk);
}

TEST_F(LogoDeskTopTest, EveryDrawOfTheViewDrawsThePictureAgain) {
  TLogoView view(TRect(0, 0, 10, 5));
  freshVga();
  view.draw();
  EXPECT_EQ(countColour(100, 100, 101, 103, 0), 0);
  // An unreadable picture: every draw writes the message and waits for a key.
  const std::string missing = dir.file("none.bmp");
  logoPicturePath = missing.c_str();
  rtl_key_inject(0x1C0D);
  testing::internal::CaptureStdout();
  view.draw();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Cannot Open file,Any key to contiue!\n" + missing + "\n");
  EXPECT_FALSE(kbhit());
}

TEST_F(LogoDeskTopTest, BackgroundPaletteIsMadeOnFirstUseAndTheExitRoutineDestroysIt) {
  logoPaletteExit();
  EXPECT_FALSE(logoPaletteMade);
  logoPaletteExit();  // nothing made: nothing to do
  TLogoBackground background(TRect(0, 0, 4, 2), char(177));
  TPalette& p = background.getPalette();
  EXPECT_TRUE(logoPaletteMade);
  EXPECT_EQ(&p, logoPalette);
  EXPECT_EQ(p.length(), 1);
  EXPECT_EQ(p[1], 6);
  EXPECT_EQ(&background.getPalette(), &p) << "made once";
  logoPaletteExit();
  EXPECT_FALSE(logoPaletteMade);
  EXPECT_EQ(logoPalette, nullptr);
}

TEST_F(LogoDeskTopTest, OnTheScreenTheBackgroundShowsInTheApplicationsColourSix) {
  auto c = std::make_unique<ScriptedConsole>();
  term::setConsole(std::move(c));
  TTutorApp app;
  EXPECT_EQ(dynamic_cast<TLogoDeskTop*>(TProgram::deskTop), nullptr)
      << "the application keeps the framework's desktop";
  TDeskTop* desk = TTutorApp::initDeskTop(app.getExtent());
  app.insert(desk);
  app.redraw();
  // Screen row 2 is the desktop's first row, which the logo view (one row lower) leaves free.
  const term::Cell bg = term::screen().get(40, 1);
  EXPECT_EQ(bg.ch, 177);
  EXPECT_EQ(bg.kind, term::Glyph::Graphic);
  EXPECT_EQ(bg.attr, appColorPalette()[6]);
  const term::Cell front = term::screen().get(40, 5);
  EXPECT_EQ(front.ch, ' ');
  EXPECT_EQ(front.attr, appColorPalette()[1]);
}

}  // namespace
