/* Console text I/O in the manner of Turbo C's conio: a text window on the 80 x 25 screen, one
   current attribute for everything written, and keys read one at a time without echo.
   Coordinates are 1-based and relative to the current text window. */
#ifndef QUIB_CONIO_H
#define QUIB_CONIO_H

#ifdef __cplusplus
extern "C" {
#endif

/* Text modes for textmode(); LASTMODE goes back to the mode before the last change. */
enum text_modes { LASTMODE = -1, BW40 = 0, C40 = 1, BW80 = 2, C80 = 3, MONO = 7, C4350 = 64 };

/* The sixteen colours of the attribute byte; BLINK is the attribute's bit 7. */
/* graphics.h declares the same colours under the same guard. */
#ifndef QUIB_COLORS
#define QUIB_COLORS
enum COLORS {
  BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LIGHTGRAY,
  DARKGRAY, LIGHTBLUE, LIGHTGREEN, LIGHTCYAN, LIGHTRED, LIGHTMAGENTA, YELLOW, WHITE
};
#endif
#define BLINK 128

/* Cursor shapes for _setcursortype(). */
#define _NOCURSOR 0
#define _SOLIDCURSOR 1
#define _NORMALCURSOR 2

struct text_info {
  unsigned char winleft, wintop, winright, winbottom; /* the text window, 1-based screen cells */
  unsigned char attribute;                           /* the current attribute */
  unsigned char normattr;                            /* the attribute at start-up */
  unsigned char currmode;                            /* the current text mode */
  unsigned char screenheight, screenwidth;
  unsigned char curx, cury;                          /* the cursor, relative to the window */
};

void clrscr(void);
void clreol(void);
void gotoxy(int x, int y);
int wherex(void);
int wherey(void);
void window(int left, int top, int right, int bottom);
void gettextinfo(struct text_info *r);
void textmode(int newmode);
void _setcursortype(int cur_t);

/* textcolor keeps bits 0-3 and the blink bit of its value; textbackground keeps bits 0-2;
   textattr sets the whole byte. highvideo/lowvideo set or clear the bright bit; normvideo
   restores the attribute the program started with. */
void textcolor(int newcolor);
void textbackground(int newcolor);
void textattr(int newattr);
void highvideo(void);
void lowvideo(void);
void normvideo(void);

int cprintf(const char *format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 1, 2)))
#endif
    ;
int cputs(const char *str);
int putch(int c);
/* Reads a line with echo: str[0] the most characters, str[1] gets the count, the text from
   str[2]; returns &str[2]. */
char *cgets(char *str);

/* Text blocks in screen coordinates (1-based), two bytes a cell: character, then attribute.
   The host has a gettext of another meaning, so ours carries a name of its own (in C: C++ code
   of the host keeps the host's). */
#ifndef __cplusplus
#define gettext rtl_gettext
#endif
int rtl_gettext(int left, int top, int right, int bottom, void *destin);
int puttext(int left, int top, int right, int bottom, void *source);
int movetext(int left, int top, int right, int bottom, int destleft, int desttop);
/* A blank line at the cursor's row, the rows below moving down; delline takes the row away. */
void insline(void);
void delline(void);

/* getch waits for a key and returns it without echo; an extended key (function keys, arrows...)
   returns 0 first and its scan code on the next call. getche echoes the character. kbhit tells
   whether a key is waiting and leaves it there. The host's curses library has a getch of its
   own, so ours carries a name of its own. */
#define getch rtl_getch
#define getche rtl_getche
int rtl_getch(void);
int rtl_getche(void);
int kbhit(void);
/* Puts one character back for the next getch. */
int ungetch(int ch);

#ifdef __cplusplus
}
#endif
#endif
