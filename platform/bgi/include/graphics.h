/* graphics.h: the graphics library for the VGA's 640 x 480 16-colour mode.

   A program starts graphics mode with initgraph, draws, and goes back to text mode with
   closegraph. Coordinates are pixels relative to the current viewport, (0, 0) at its top left,
   y growing downward. Drawing uses the current colour, line style, fill style and text style;
   what falls outside the viewport (when clipping is on) or the screen is not drawn.

   initgraph looks for the driver file EGAVGA.BGI in the directory it is given (a DOS path in any
   spelling: "c:\\tc\\bgi", "C://TurboC3//bgi", a host path), then in the current directory, then
   in Quib's own \Quib\Bgi; it fails with grFileNotFound when none holds it. */
#ifndef QUIB_GRAPHICS_H
#define QUIB_GRAPHICS_H

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Drivers and modes ---- */

enum graphics_drivers {
  DETECT = 0,          /* find the adapter and take its best mode */
  CGA, MCGA, EGA, EGA64, EGAMONO, IBM8514, HERCMONO, ATT400, VGA, PC3270,
  CURRENT_DRIVER = -1
};

enum graphics_modes {
  VGALO = 0,           /* 640 x 200, 16 colours */
  VGAMED = 1,          /* 640 x 350, 16 colours */
  VGAHI = 2            /* 640 x 480, 16 colours */
};

/* ---- Errors (graphresult, grapherrormsg) ---- */

enum graphics_errors {
  grOk = 0,
  grNoInitGraph = -1,
  grNotDetected = -2,
  grFileNotFound = -3,
  grInvalidDriver = -4,
  grNoLoadMem = -5,
  grNoScanMem = -6,
  grNoFloodMem = -7,
  grFontNotFound = -8,
  grNoFontMem = -9,
  grInvalidMode = -10,
  grError = -11,
  grIOerror = -12,
  grInvalidFont = -13,
  grInvalidFontNum = -14,
  grInvalidVersion = -18
};

/* ---- Colours ---- */

#ifndef QUIB_COLORS
#define QUIB_COLORS
enum COLORS {
  BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LIGHTGRAY,
  DARKGRAY, LIGHTBLUE, LIGHTGREEN, LIGHTCYAN, LIGHTRED, LIGHTMAGENTA, YELLOW, WHITE
};
#endif

/* The 64 colours of the EGA palette, for setpalette. */
enum EGA_colors {
  EGA_BLACK = 0, EGA_BLUE = 1, EGA_GREEN = 2, EGA_CYAN = 3, EGA_RED = 4, EGA_MAGENTA = 5,
  EGA_BROWN = 20, EGA_LIGHTGRAY = 7, EGA_DARKGRAY = 56, EGA_LIGHTBLUE = 57,
  EGA_LIGHTGREEN = 58, EGA_LIGHTCYAN = 59, EGA_LIGHTRED = 60, EGA_LIGHTMAGENTA = 61,
  EGA_YELLOW = 62, EGA_WHITE = 63
};

#define MAXCOLORS 15

struct palettetype {
  unsigned char size;                /* number of entries: 16 */
  signed char colors[MAXCOLORS + 1]; /* the hardware colour of each entry */
};

/* ---- Lines ---- */

enum line_styles { SOLID_LINE = 0, DOTTED_LINE = 1, CENTER_LINE = 2, DASHED_LINE = 3, USERBIT_LINE = 4 };
enum line_widths { NORM_WIDTH = 1, THICK_WIDTH = 3 };

struct linesettingstype {
  int linestyle;
  unsigned upattern; /* the 16-bit pattern of USERBIT_LINE */
  int thickness;
};

/* How lines and rectangles combine with the screen (setwritemode). */
enum putimage_ops { COPY_PUT, XOR_PUT, OR_PUT, AND_PUT, NOT_PUT };

/* ---- Fills ---- */

enum fill_patterns {
  EMPTY_FILL,      /* the background colour */
  SOLID_FILL,      /* the fill colour */
  LINE_FILL,       /* --- */
  LTSLASH_FILL,    /* /// */
  SLASH_FILL,      /* /// thick */
  BKSLASH_FILL,    /* \\\ thick */
  LTBKSLASH_FILL,  /* \\\ */
  HATCH_FILL,      /* light hatch */
  XHATCH_FILL,     /* heavy cross hatch */
  INTERLEAVE_FILL, /* interleaving lines */
  WIDE_DOT_FILL,   /* widely spaced dots */
  CLOSE_DOT_FILL,  /* closely spaced dots */
  USER_FILL        /* the pattern of setfillpattern */
};

struct fillsettingstype {
  int pattern;
  int color;
};

/* ---- Text ---- */

/* The 8 x 8 font and the stroked fonts (drawn here with the 8 x 8 shapes at the same size). */
enum font_names {
  DEFAULT_FONT = 0, TRIPLEX_FONT = 1, SMALL_FONT = 2, SANS_SERIF_FONT = 3, GOTHIC_FONT = 4,
  SCRIPT_FONT = 5, SIMPLEX_FONT = 6, TRIPLEX_SCR_FONT = 7, COMPLEX_FONT = 8, EUROPEAN_FONT = 9,
  BOLD_FONT = 10
};
#define HORIZ_DIR 0
#define VERT_DIR 1
#define USER_CHAR_SIZE 0
enum text_just { LEFT_TEXT = 0, CENTER_TEXT = 1, RIGHT_TEXT = 2, BOTTOM_TEXT = 0, TOP_TEXT = 2 };

struct textsettingstype {
  int font;
  int direction;
  int charsize;
  int horiz;
  int vert;
};

/* ---- Viewports and positions ---- */

struct viewporttype {
  int left, top, right, bottom;
  int clip;
};

struct arccoordstype {
  int x, y;
  int xstart, ystart, xend, yend;
};

struct pointtype {
  int x, y;
};

/* ---- Starting and ending graphics mode ---- */

void initgraph(int *graphdriver, int *graphmode, const char *pathtodriver);
void closegraph(void);
void detectgraph(int *graphdriver, int *graphmode);
int graphresult(void);                /* the last error code, then grOk again */
char *grapherrormsg(int errorcode);   /* the text of an error code */
int getgraphmode(void);
int getmaxmode(void);
char *getdrivername(void);
char *getmodename(int mode_number);
void restorecrtmode(void);
void setgraphmode(int mode);
void graphdefaults(void);

/* ---- The screen and the viewport ---- */

int getmaxx(void);
int getmaxy(void);
int getmaxcolor(void);
void getaspectratio(int *xasp, int *yasp);
void cleardevice(void);
void setviewport(int left, int top, int right, int bottom, int clip);
void getviewsettings(struct viewporttype *viewport);
void clearviewport(void);

/* ---- Colours and palettes ---- */

void setcolor(int color);
int getcolor(void);
void setbkcolor(int color);
int getbkcolor(void);
void setpalette(int colornum, int color);
void setallpalette(const struct palettetype *palette);
void getpalette(struct palettetype *palette);
int getpalettesize(void);
struct palettetype *getdefaultpalette(void);
/* Loads DAC colour register colornum with six-bit red, green and blue (0-63). */
void setrgbpalette(int colornum, int red, int green, int blue);

/* ---- Pixels and the current position ---- */

void putpixel(int x, int y, int color);
unsigned getpixel(int x, int y);
int getx(void);
int gety(void);
void moveto(int x, int y);
void moverel(int dx, int dy);

/* ---- Lines and outlines ---- */

void setlinestyle(int linestyle, unsigned upattern, int thickness);
void getlinesettings(struct linesettingstype *lineinfo);
void setwritemode(int mode);          /* COPY_PUT or XOR_PUT */
void line(int x1, int y1, int x2, int y2);
void lineto(int x, int y);
void linerel(int dx, int dy);
void rectangle(int left, int top, int right, int bottom);
void drawpoly(int numpoints, const int *polypoints);
void circle(int x, int y, int radius);
void arc(int x, int y, int stangle, int endangle, int radius);
void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius);
void getarccoords(struct arccoordstype *arccoords);

/* ---- Filled shapes ---- */

void setfillstyle(int pattern, int color);
void setfillpattern(const char *upattern, int color);
void getfillsettings(struct fillsettingstype *fillinfo);
void getfillpattern(char *pattern);
void bar(int left, int top, int right, int bottom);
void bar3d(int left, int top, int right, int bottom, int depth, int topflag);
void fillellipse(int x, int y, int xradius, int yradius);
void fillpoly(int numpoints, const int *polypoints);
void pieslice(int x, int y, int stangle, int endangle, int radius);
/* A filled wedge of an ellipse, angles in degrees counter-clockwise from three o'clock. */
void sector(int x, int y, int stangle, int endangle, int xradius, int yradius);
void floodfill(int x, int y, int border);

/* ---- Images ---- */

/* The bytes that getimage needs for the rectangle. */
unsigned imagesize(int left, int top, int right, int bottom);
/* Saves the rectangle (viewport coordinates) into bitmap: two 16-bit words, width - 1 and
   height - 1, then the pixels. */
void getimage(int left, int top, int right, int bottom, void *bitmap);
/* Puts a saved image with its top-left corner at (left, top), combined with what is on the
   screen by op: COPY_PUT, XOR_PUT, OR_PUT, AND_PUT or NOT_PUT (the image inverted). */
void putimage(int left, int top, const void *bitmap, int op);

/* ---- Text ---- */

void outtext(const char *textstring);
void outtextxy(int x, int y, const char *textstring);
void settextstyle(int font, int direction, int charsize);
void settextjustify(int horiz, int vert);
void gettextsettings(struct textsettingstype *texttypeinfo);
int textwidth(const char *textstring);
int textheight(const char *textstring);

#ifdef __cplusplus
}
#endif
#endif
