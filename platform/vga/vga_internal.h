/* Between the adapter model and its presenters. */
#ifndef QUIB_VGA_INTERNAL_H
#define QUIB_VGA_INTERNAL_H

extern int vga_frame_changed;
/* The frame changed since the presenter last showed it. */
#define vga_presenter_dirty() (vga_frame_changed = 1)
/* Opens the presenter named by QUIB_VIDEO when graphics mode begins (once). */
void vga_presenter_open(void);
/* Called every few thousand memory writes: lets the window refresh while a program draws. */
void vga_presenter_tick(void);

/* The window presenter (vga_sdl.c, built when SDL2 is there). */
int vga_sdl_open(void);      /* 1 when the window opened */
void vga_sdl_show(void);     /* draws the frame now, showing a hidden window again */
void vga_sdl_events(void);   /* keys and closing, to the handlers below */
void vga_sdl_close(void);
void vga_sdl_hide(void);
int vga_sdl_visible(void);

/* The window's handlers (vga_set_window_handlers); null for the defaults. */
extern void (*vga_key_handler)(unsigned short biosKey);
extern void (*vga_close_handler)(void);

/* The picture presenter. Returns 0, or -1 when the file could not be written. */
int vga_png_write(const char* path);

#endif
