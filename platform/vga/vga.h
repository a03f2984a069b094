/* The VGA in its 640 x 480 16-colour mode, as programs reach it: I/O ports and display memory
   at segment A000h. Reads and writes follow the adapter's rules (a read loads the four latches;
   write modes 0 to 3 with Set/Reset, Enable Set/Reset, Data Rotate, Bit Mask and Map Mask; read modes 0 and 1). */
#ifndef QUIB_VGA_H
#define QUIB_VGA_H

#ifdef __cplusplus
extern "C" {
#endif

#define VGA_SEGMENT 0xA000u
#define VGA_WIDTH 640
#define VGA_HEIGHT 480
#define VGA_PLANE_SIZE 65536u

/* Port I/O: 3C4h/3C5h sequencer, 3CEh/3CFh graphics controller, 3C8h/3C9h/3C7h the DAC.
   outport writes the low byte to port and the high byte to port + 1, as a 16-bit OUT does. */
void outportb(unsigned port, unsigned char value);
void outport(unsigned port, unsigned value);
unsigned char inportb(unsigned port);
unsigned inport(unsigned port);

/* Display memory A000h:offset (offset 0..65535). */
unsigned char vga_read(unsigned offset);
void vga_write(unsigned offset, unsigned char value);

/* Interrupts: the routines that program the adapter bracket their port work with these. */
void disable(void);
void enable(void);
int vga_interrupts_enabled(void);

/* Sets the 640 x 480 16-colour mode: registers to the mode's defaults, planes cleared,
   the standard palette. */
void vga_set_mode_12h(void);
/* The colour index (0-15) of a pixel, from the four planes. */
int vga_pixel(int x, int y);
/* The DAC colour that a pixel shows, as 0xRRGGBB (8 bits each). */
unsigned long vga_pixel_rgb(int x, int y);

/* The presenter shows the frame (QUIB_VIDEO: sdl, png:FILE or none). vga_present is called
   when the program waits for a key and when graphics mode ends; the window presenter also
   refreshes on its own while the program draws. */
void vga_present(void);
void vga_presenter_close(void);
/* Lets the window presenter handle its events (keys, closing) and refresh when a frame is due;
   cheap when nothing is due. The run-time library's waits call it through its poll hook. */
void vga_poll(void);
/* What the window does with a key typed into it (a BIOS key code) and with the learner's
   closing it. Null restores the default of each: keys go to the run-time library's key queue
   (getch, kbhit), and closing ends the program. A program whose own input comes from elsewhere
   takes the keys itself, and one that must not end at once hides the window instead. */
void vga_set_window_handlers(void (*onKey)(unsigned short biosKey), void (*onClose)(void));
/* Hides the window; the next frame shown brings it back. */
void vga_window_hide(void);
/* 1 while the window is open and shown. */
int vga_window_visible(void);

/* What the attribute controller and the DAC hold, and the bare planes and latches: for the
   graphics library and for tests. vga_pixel answers -1 outside the screen. */
int vga_attribute(int index);                    /* DAC register that colour index shows (0-63) */
void vga_set_attribute(int index, int dacRegister);
void vga_dac_get(int reg, unsigned char* r, unsigned char* g, unsigned char* b); /* 6-bit */
unsigned char vga_plane_byte(int plane, unsigned offset);
unsigned char vga_latch(int plane);
/* Counts writes to the sequencer's and graphics controller's ports (and mode sets): a caller
   that left the registers in a known state sees from an unchanged count that they still are. */
unsigned long vga_register_writes(void);
/* The whole frame as 640 x 480 values 0xRRGGBB, row by row. */
void vga_frame_rgb(unsigned long* out);

#ifdef __cplusplus
}
#endif
#endif
