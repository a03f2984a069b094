// The window presenter with SDL's dummy video driver: keys become BIOS key codes for the
// run-time library, and closing the window ends the program.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <vector>

#include "vga/vga.h"

// The test program defines the run-time library's two entry points itself, so key codes collect in
// a vector and the registered poll callback sits in a pointer that a test can call or compare with
// null.
static std::vector<unsigned short> injected;
static void (*hook)(void);
extern "C" void rtl_key_inject(unsigned short biosKey) { injected.push_back(biosKey); }
extern "C" void rtl_set_poll_hook(void (*h)(void)) { hook = h; }

namespace {

class Window : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("QUIB_VIDEO", "sdl", 1);
    vga_presenter_close();
    vga_set_mode_12h();
    // The vector outlives each test, and the size check below counts from empty.
    injected.clear();
  }
  void TearDown() override { vga_presenter_close(); }
  static void press(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }
};

TEST_F(Window, KeysReachTheRunTimeLibraryAsBiosCodes) {
  ASSERT_NE(hook, nullptr);  // the library's waits pump the window
  struct Case { SDL_Keycode sym; Uint16 mod; unsigned short code; };
  // The high byte is the scan code, the low byte the character: A gives 0x1E with 0x61, 0x41 under
  // Shift and 0x01 under Ctrl, while Alt+X has character 0.
  const Case cases[] = {
      {SDLK_a, KMOD_NONE, 0x1E61}, {SDLK_a, KMOD_LSHIFT, 0x1E41}, {SDLK_a, KMOD_LCTRL, 0x1E01},
      {SDLK_x, KMOD_LALT, 0x2D00}, {SDLK_RETURN, KMOD_NONE, 0x1C0D}, {SDLK_ESCAPE, KMOD_NONE, 0x011B},
      {SDLK_F8, KMOD_NONE, 0x4200}, {SDLK_UP, KMOD_NONE, 0x4800}, {SDLK_1, KMOD_LSHIFT, 0x0221},
  };
  for (const Case& c : cases) press(c.sym, c.mod);
  // press() only queues SDL events; this one call must deliver them all, in order.
  hook();
  ASSERT_EQ(injected.size(), sizeof cases / sizeof cases[0]);
  for (size_t i = 0; i < injected.size(); ++i) EXPECT_EQ(injected[i], cases[i].code) << i;
  vga_presenter_close();
  EXPECT_EQ(hook, nullptr);
}

TEST_F(Window, ClosingTheWindowEndsTheProgram) {
  // The block runs in a child process and passes only if vga_poll() exits with code 0; returning
  // from it fails the test.
  EXPECT_EXIT(
      {
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
        vga_poll();
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
