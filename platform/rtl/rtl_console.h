/* Where the console output of the run-time library goes, and where its keys come from.
   By default conio writes to the terminal with ANSI sequences and reads the terminal raw.
   Quib attaches the text screen instead while its application owns the terminal. */
#ifndef QUIB_RTL_CONSOLE_H
#define QUIB_RTL_CONSOLE_H

#ifdef __cplusplus
extern "C" {
#endif

/* conio writes into term::screen() cells and takes keys from term::console() (quib_rtl_screen). */
void rtl_console_attach_screen(void);
/* conio writes to the terminal with ANSI sequences and reads keys from it (the default). */
void rtl_console_attach_terminal(void);

/* Queues a key for getch/kbhit as the BIOS gives it: scan code in the high byte, character in
   the low byte (a character of 0 or 0xE0 makes an extended key: getch returns 0, then the scan). */
void rtl_key_inject(unsigned short biosKey);
/* The same key at the head of the queue: the next getch returns it. */
void rtl_key_push_front(unsigned short biosKey);
/* A function that kbhit and getch call while they look for keys, so another layer (a graphics
   window) can pump its events and inject keys. NULL removes it. */
void rtl_set_poll_hook(void (*hook)(void));

/* A function that every key wait of getch and kbhit calls each time it wakes (a signal ends the
   wait early), so that a signal noted by its handler is acted on in ordinary context. NULL
   removes it. */
void rtl_set_signal_check(void (*check)(void));

/* Gives the terminal back in its normal line mode if getch/kbhit had made it raw. The start-up
   part of child programs calls it before standard input reads a line. */
void rtl_console_cooked(void);
/* Tells the terminal sink that something else wrote to the terminal, so the place where conio
   believes the cursor to be is no longer known. */
void rtl_console_stream_wrote(void);

/* The program's standard output goes to the terminal that conio writes to, so the two share one
   cursor, as printf and the console calls shared the BIOS cursor: the start-up part passes every
   character through rtl_console_stream_char, and conio sends what standard output holds before
   it looks at or moves the cursor. newlineReturns: the terminal takes '\n' to column 1 of the
   next row (ONLCR), else to the next row in the same column. */
void rtl_console_follow_stream(int newlineReturns);
/* One character of standard output (or of the terminal's echo of typed input) as the terminal
   shows it: a byte (a control byte, or a character of one cell) with trail 0, or a GB2312 pair
   of two cells. conio's cursor and its copy of the screen follow it. Returns where the caller
   must send a line end of its own so that the terminal wraps at column 80 as the screen did,
   whatever its width: RTL_BREAK_BEFORE (the pair does not fit in the row's last cell and goes
   to the next row whole) and RTL_BREAK_AFTER (the character filled the row). */
#define RTL_BREAK_BEFORE 1
#define RTL_BREAK_AFTER 2
int rtl_console_stream_char(unsigned char ch, unsigned char trail);

/* Looks once, without waiting, for what the terminal or the graphics window sent (keys go to the
   queue, mouse reports to the mouse driver). */
void rtl_console_poll_input(void);
/* Turns the terminal's mouse reports on or off (they are off again at exit). */
void rtl_console_mouse_reports(int on);
/* The mouse driver is told where the mouse is (in its virtual screen) and which buttons are
   down (bit 0 left, bit 1 right, bit 2 middle). */
void rtl_mouse_report(int x, int y, int buttons);
/* The virtual screen's extent: 639 x 199 in text mode, the graphics mode's pixels in graphics. */
void rtl_mouse_set_range(int maxX, int maxY);

#ifdef __cplusplus
}
#endif
#endif
