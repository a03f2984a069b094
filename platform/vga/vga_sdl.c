/* The window presenter: the frame scaled to fit the window with its aspect kept, keys passed on
   as BIOS key codes (scan code high, character low) to the run-time library or to the program's
   own handler, and closing the window ends the program unless the program handles it. */
#include "vga.h"
#include "vga_internal.h"

/* The SDL calls made here, loaded when first needed. */
#include <SDL.h>
#include "runtime_library.h"
/* Each SDL function called through an rt_ pointer has to stand in this list: an unlisted one has
   no pointer and does not compile, and a listed one that the library lacks makes sdl_load answer
   0. */
#define SDL_FUNCTIONS(X) X(SDL_CreateRenderer) X(SDL_CreateTexture) X(SDL_CreateWindow) \
  X(SDL_DestroyRenderer) X(SDL_DestroyTexture) X(SDL_DestroyWindow) X(SDL_GetMouseState) \
  X(SDL_GetWindowFlags) X(SDL_HideWindow) X(SDL_InitSubSystem) X(SDL_LockTexture) \
  X(SDL_PollEvent) X(SDL_QuitSubSystem) X(SDL_RenderClear) X(SDL_RenderCopy) \
  X(SDL_RenderPresent) X(SDL_RenderSetLogicalSize) X(SDL_SetRenderDrawColor) X(SDL_ShowWindow) \
  X(SDL_UnlockTexture)
RUNTIME_LIBRARY(sdl_load, "libSDL2-2.0.so.0", SDL_FUNCTIONS)
#include <stdio.h>
#include <stdlib.h>

extern void rtl_key_inject(unsigned short biosKey) __attribute__((weak));
/* Weak: without a run-time library the address is null, so it is tested before each call. */
extern void rtl_mouse_report(int x, int y, int buttons) __attribute__((weak));

/* SDL's button mask (left 1, middle 2, right 4) as the mouse driver counts them (left 1,
   right 2, middle 4). */
static int driverButtons(Uint32 state) {
  /* Left and right held together come in as 1 | 4 = 5 and go out as 1 | 2 = 3. */
  return ((state & SDL_BUTTON_LMASK) ? 1 : 0) | ((state & SDL_BUTTON_RMASK) ? 2 : 0) |
         ((state & SDL_BUTTON_MMASK) ? 4 : 0);
}

/* The window, renderer and texture are set together by a successful open and are null otherwise. A
   non-null window also means that sdl_load succeeded, so testing it guards the rt_ calls. */
static SDL_Window* window;
static SDL_Renderer* renderer;
static SDL_Texture* texture;

int vga_sdl_open(void) {
  /* A second open keeps the window and takes no further reference on the video subsystem. */
  if (window) return 1;
  if (!sdl_load()) return 0;
  if (rt_SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 0;
  window = rt_SDL_CreateWindow("Quib", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, VGA_WIDTH,
                            VGA_HEIGHT, SDL_WINDOW_RESIZABLE);
  /* Each step runs only if the one before it succeeded, so a failure anywhere leaves texture null
     and the single test below catches it. */
  if (window) renderer = rt_SDL_CreateRenderer(window, -1, 0);
  if (renderer) {
    rt_SDL_RenderSetLogicalSize(renderer, VGA_WIDTH, VGA_HEIGHT);
    /* Streaming, because the pixels are rewritten through a lock for each frame. */
    texture = rt_SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                VGA_WIDTH, VGA_HEIGHT);
  }
  if (!texture) {
    vga_sdl_close();
    return 0;
  }
  return 1;
}

void vga_sdl_show(void) {
  /* Static because 307200 values are too much for the stack. */
  static unsigned long frame[VGA_WIDTH * VGA_HEIGHT];
  void* pixels;
  int pitch, x, y;
  if (!texture) return;
  if (rt_SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN) rt_SDL_ShowWindow(window);
  vga_frame_rgb(frame);
  if (rt_SDL_LockTexture(texture, NULL, &pixels, &pitch) != 0) return;
  for (y = 0; y < VGA_HEIGHT; y++) {
    /* The pitch counts bytes and may exceed 640 * 4 = 2560, so the row is found by byte address. */
    Uint32* row = (Uint32*)((unsigned char*)pixels + y * pitch);
    /* The frame holds 0xRRGGBB; the top byte makes each pixel opaque. */
    for (x = 0; x < VGA_WIDTH; x++) row[x] = 0xFF000000u | (Uint32)frame[y * VGA_WIDTH + x];
  }
  rt_SDL_UnlockTexture(texture);
  rt_SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  /* Clears the borders too: a 1280 x 720 window shows the frame as 960 x 720 with 160 black
     columns on either side. */
  rt_SDL_RenderClear(renderer);
  rt_SDL_RenderCopy(renderer, texture, NULL, NULL);
  rt_SDL_RenderPresent(renderer);
}

/* The PC keyboard's scan codes and characters of a US layout. */
struct KeyCode {
  /* The key without modifiers, as SDL reports it; Shift only selects between the two characters. */
  SDL_Keycode sym;
  unsigned char scan, plain, shifted;
};

/* A character of 0 marks a key that yields only its scan code, such as F1 as 0x3B00. */
static const struct KeyCode keys[] = {
    {SDLK_ESCAPE, 0x01, 0x1B, 0x1B}, {SDLK_1, 0x02, '1', '!'}, {SDLK_2, 0x03, '2', '@'},
    {SDLK_3, 0x04, '3', '#'}, {SDLK_4, 0x05, '4', '$'}, {SDLK_5, 0x06, '5', '%'},
    {SDLK_6, 0x07, '6', '^'}, {SDLK_7, 0x08, '7', '&'}, {SDLK_8, 0x09, '8', '*'},
    {SDLK_9, 0x0A, '9', '('}, {SDLK_0, 0x0B, '0', ')'}, {SDLK_MINUS, 0x0C, '-', '_'},
    {SDLK_EQUALS, 0x0D, '=', '+'}, {SDLK_BACKSPACE, 0x0E, 0x08, 0x08}, {SDLK_TAB, 0x0F, 0x09, 0},
    {SDLK_q, 0x10, 'q', 'Q'}, {SDLK_w, 0x11, 'w', 'W'}, {SDLK_e, 0x12, 'e', 'E'},
    {SDLK_r, 0x13, 'r', 'R'}, {SDLK_t, 0x14, 't', 'T'}, {SDLK_y, 0x15, 'y', 'Y'},
    {SDLK_u, 0x16, 'u', 'U'}, {SDLK_i, 0x17, 'i', 'I'}, {SDLK_o, 0x18, 'o', 'O'},
    {SDLK_p, 0x19, 'p', 'P'}, {SDLK_LEFTBRACKET, 0x1A, '[', '{'},
    {SDLK_RIGHTBRACKET, 0x1B, ']', '}'}, {SDLK_RETURN, 0x1C, 0x0D, 0x0D},
    {SDLK_KP_ENTER, 0x1C, 0x0D, 0x0D}, {SDLK_a, 0x1E, 'a', 'A'}, {SDLK_s, 0x1F, 's', 'S'},
    {SDLK_d, 0x20, 'd', 'D'}, {SDLK_f, 0x21, 'f', 'F'}, {SDLK_g, 0x22, 'g', 'G'},
    {SDLK_h, 0x23, 'h', 'H'}, {SDLK_j, 0x24, 'j', 'J'}, {SDLK_k, 0x25, 'k', 'K'},
    {SDLK_l, 0x26, 'l', 'L'}, {SDLK_SEMICOLON, 0x27, ';', ':'}, {SDLK_QUOTE, 0x28, '\'', '"'},
    {SDLK_BACKQUOTE, 0x29, '`', '~'}, {SDLK_BACKSLASH, 0x2B, '\\', '|'},
    {SDLK_z, 0x2C, 'z', 'Z'}, {SDLK_x, 0x2D, 'x', 'X'}, {SDLK_c, 0x2E, 'c', 'C'},
    {SDLK_v, 0x2F, 'v', 'V'}, {SDLK_b, 0x30, 'b', 'B'}, {SDLK_n, 0x31, 'n', 'N'},
    {SDLK_m, 0x32, 'm', 'M'}, {SDLK_COMMA, 0x33, ',', '<'}, {SDLK_PERIOD, 0x34, '.', '>'},
    {SDLK_SLASH, 0x35, '/', '?'}, {SDLK_SPACE, 0x39, ' ', ' '},
    {SDLK_F1, 0x3B, 0, 0}, {SDLK_F2, 0x3C, 0, 0}, {SDLK_F3, 0x3D, 0, 0}, {SDLK_F4, 0x3E, 0, 0},
    {SDLK_F5, 0x3F, 0, 0}, {SDLK_F6, 0x40, 0, 0}, {SDLK_F7, 0x41, 0, 0}, {SDLK_F8, 0x42, 0, 0},
    {SDLK_F9, 0x43, 0, 0}, {SDLK_F10, 0x44, 0, 0}, {SDLK_F11, 0x85, 0, 0}, {SDLK_F12, 0x86, 0, 0},
    {SDLK_HOME, 0x47, 0, 0}, {SDLK_UP, 0x48, 0, 0}, {SDLK_PAGEUP, 0x49, 0, 0},
    {SDLK_LEFT, 0x4B, 0, 0}, {SDLK_RIGHT, 0x4D, 0, 0}, {SDLK_END, 0x4F, 0, 0},
    {SDLK_DOWN, 0x50, 0, 0}, {SDLK_PAGEDOWN, 0x51, 0, 0}, {SDLK_INSERT, 0x52, 0, 0},
    {SDLK_DELETE, 0x53, 0, 0},
};

/* Looks the key up and applies the modifiers in turn: Shift+A gives 0x1E41. Unlisted keys give -1,
   which no 16-bit key code can equal. */
static int biosKey(const SDL_KeyboardEvent* k) {
  size_t n;
  Uint16 mod = k->keysym.mod;
  for (n = 0; n < sizeof keys / sizeof keys[0]; n++) {
    const struct KeyCode* c = &keys[n];
    unsigned ch;
    if (c->sym != k->keysym.sym) continue;
    if (mod & KMOD_ALT) return c->scan << 8; /* Alt+key: no character */
    ch = (mod & KMOD_SHIFT) ? c->shifted : c->plain;
    /* Caps Lock affects letters only, so 1 stays 1. */
    if (mod & KMOD_CAPS && ch >= 'a' && ch <= 'z' && !(mod & KMOD_SHIFT)) ch -= 32;
    /* Ctrl+C: 'c' is 0x63, and 0x63 & 0x1F = 3, giving 0x2E03. */
    if ((mod & KMOD_CTRL) && ((ch | 0x20) >= 'a' && (ch | 0x20) <= 'z')) ch &= 0x1F;
    return (c->scan << 8) | ch;
  }
  return -1;
}

void vga_sdl_events(void) {
  SDL_Event e;
  int closeAsked = 0;
  if (!window) return;
  while (rt_SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT ||
        (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
      if (!vga_close_handler) {
        /* Closing the window ends the program; exit runs the handlers that give the terminal
           back. */
        vga_presenter_close();
        exit(0);
      }
      closeAsked = 1; /* once, however many of the two events one close brought */
    } else if (e.type == SDL_KEYDOWN) {
      /* A held key repeats, since SDL sends further key-down events for it. */
      int code = biosKey(&e.key);
      if (code < 0) continue;
      if (vga_key_handler)
        vga_key_handler((unsigned short)code);
      else if (rtl_key_inject)
        rtl_key_inject((unsigned short)code);
    } else if (e.type == SDL_MOUSEMOTION && rtl_mouse_report) {
      /* With a logical size set, SDL already gives event positions in frame pixels. */
      rtl_mouse_report(e.motion.x, e.motion.y, driverButtons(e.motion.state));
    } else if ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) && rtl_mouse_report) {
      /* A button event names just the button that changed, so the full mask is asked for; the
         position still comes from the event. */
      rtl_mouse_report(e.button.x, e.button.y, driverButtons(rt_SDL_GetMouseState(NULL, NULL)));
    } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) {
      /* Drawing would bring a hidden window back, hence the test. */
      if (vga_sdl_visible()) vga_sdl_show();
    }
  }
  /* Called after the queue is drained, so keys typed before the close are delivered first. */
  if (closeAsked && vga_close_handler) vga_close_handler();
}

void vga_sdl_hide(void) {
  /* The renderer and texture stay, so the next frame can show the window again. */
  if (window) rt_SDL_HideWindow(window);
}

int vga_sdl_visible(void) {
  return window && (rt_SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) &&
         !(rt_SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN);
}

/* Also clears up after a partly failed open, hence the null tests. The order matters: the texture
   belongs to the renderer, and the renderer to the window. Resetting the pointers lets the window
   be opened again. */
void vga_sdl_close(void) {
  if (texture) rt_SDL_DestroyTexture(texture);
  if (renderer) rt_SDL_DestroyRenderer(renderer);
  if (window) rt_SDL_DestroyWindow(window);
  texture = NULL;
  renderer = NULL;
  window = NULL;
  rt_SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
