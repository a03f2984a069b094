/* Starting and ending graphics mode, errors, the viewport, colours and palettes. */
#include <stdio.h>
#include <string.h>

#include "bgi_internal.h"
#include "dos/dos_path.h"
#include "vga/vga.h"

/* The one state shared by the whole library. As a static object it starts zeroed, so bgi_ready
   fails until enterMode has run. */
struct BgiState bgi;

static const char driverFile[] = "EGAVGA.BGI";
static const char driverSignature[] = "QUIB BGI driver";

/* Palette values by colour number. graphdefaults and setbkcolor read this table, and
   getdefaultpalette returns a pointer to it, not a copy. */
static struct palettetype defaultPalette = {
    16, {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63}};

/* The guard at the head of the drawing calls. A failure leaves grNoInitGraph for graphresult to
   report. */
int bgi_ready(void) {
  if (!bgi.initialised) {
    bgi.error = grNoInitGraph;
    return 0;
  }
  return 1;
}

/* ---- the driver file ---- */

/* Looks for the driver in dir (a DOS path; empty means the current directory). */
static int findDriver(const char* dir) {
  char dosPath[1024];
  char host[4096];
  char head[sizeof driverSignature];
  FILE* f;
  size_t n;
  if (!dir || !*dir) {
    snprintf(dosPath, sizeof dosPath, "%s", driverFile);
  } else {
    size_t len = strlen(dir);
    /* a host path (from "/") passes the mapping unchanged, so it takes a host separator */
    const char* sep = (dir[len - 1] == '\\' || dir[len - 1] == '/' || dir[len - 1] == ':') ? ""
                      : (dir[0] == '/') ? "/" : "\\";
    /* sizeof driverFile includes the terminating zero, so a path that passes fits without being
       cut. "c:\\tc\\bgi" gets a backslash before the file name, "c:" gets none. */
    if (len + strlen(sep) + sizeof driverFile > sizeof dosPath) return grFileNotFound;
    snprintf(dosPath, sizeof dosPath, "%s%s%s", dir, sep, driverFile);
  }
  if (dos_map_path(dosPath, host, sizeof host) != 0) return grFileNotFound;
  f = fopen(host, "rb");
  if (!f) return grFileNotFound;
  /* Reads only as many bytes as the signature has, leaving room for the terminator. A shorter file
     counts as invalid, not as missing. */
  n = fread(head, 1, sizeof head - 1, f);
  fclose(f);
  head[n] = '\0';
  if (n != sizeof head - 1 || strcmp(head, driverSignature) != 0) return grInvalidDriver;
  return grOk;
}

/* The driver's folder as the library searched it: the one given, then the current directory,
   then Quib's own. A program names a folder of the machine it was written on ("c:\\tc\\bgi");
   the driver that Quib brings still serves it. */
static int locateDriver(const char* dir) {
  static const char* const fallbacks[] = {"", "\\Quib\\Bgi"};
  /* Only a missing file moves the search on. A file with the wrong signature ends it at once with
     grInvalidDriver. */
  int result = findDriver(dir);
  size_t i;
  for (i = 0; i < sizeof fallbacks / sizeof fallbacks[0] && result == grFileNotFound; i++)
    result = findDriver(fallbacks[i]);
  return result;
}

/* The mouse driver's screen follows the mode (a weak link: the library also serves programs
   without the run-time library's mouse). */
extern void rtl_mouse_set_range(int maxX, int maxY) __attribute__((weak));

/* ---- starting and ending ---- */

void detectgraph(int* graphdriver, int* graphmode) {
  if (graphdriver) *graphdriver = VGA;
  if (graphmode) *graphmode = VGAHI;
}

/* Needs bgi.maxx and bgi.maxy, from which it sets the viewport. It resets the drawing settings and
   the palette but clears no pixels and leaves bgi.error alone. */
void graphdefaults(void) {
  int i;
  bgi.color = getmaxcolor();
  bgi.bkcolor = 0;
  bgi.fillPattern = SOLID_FILL;
  bgi.fillColor = getmaxcolor();
  memset(bgi.userFill, 0xFF, sizeof bgi.userFill);
  bgi.lineStyle = SOLID_LINE;
  bgi.linePattern = 0xFFFF;
  bgi.lineThickness = NORM_WIDTH;
  bgi.writeMode = COPY_PUT;
  bgi.font = DEFAULT_FONT;
  bgi.direction = HORIZ_DIR;
  bgi.charSize = 1;
  bgi.justH = LEFT_TEXT;
  bgi.justV = TOP_TEXT;
  bgi.view.left = 0;
  bgi.view.top = 0;
  bgi.view.right = bgi.maxx;
  bgi.view.bottom = bgi.maxy;
  bgi.view.clip = 1;
  bgi.cpx = bgi.cpy = 0;
  for (i = 0; i < 16; i++) vga_set_attribute(i, defaultPalette.colors[i]);
}

/* Expects a checked mode from 0 to 2, the index into heights. The sizes must be stored and the
   flag set before graphdefaults builds the viewport from them. */
static void enterMode(int mode) {
  static const int heights[3] = {200, 350, 480};
  bgi.mode = mode;
  bgi.maxx = 639;
  bgi.maxy = heights[mode] - 1;
  /* All three modes use the same adapter mode. The shorter ones differ only in bgi.maxy, which
     confines drawing to the upper rows. */
  vga_set_mode_12h();
  bgi.initialised = 1;
  graphdefaults();
  /* A weak function that was not linked in has a null address. */
  if (rtl_mouse_set_range) rtl_mouse_set_range(bgi.maxx, bgi.maxy);
}

void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver) {
  /* Null pointers are allowed and stand for detection and the highest mode. On failure the error
     code goes both to bgi.error and into *graphdriver. */
  int driver = graphdriver ? *graphdriver : DETECT;
  int mode = graphmode ? *graphmode : VGAHI;
  int result;
  if (driver == DETECT) {
    detectgraph(&driver, &mode);
  } else if (driver != VGA) {
    /* only a VGA is here */
    result = (driver > 0 && driver <= PC3270) ? grNotDetected : grInvalidDriver;
    bgi.error = result;
    if (graphdriver) *graphdriver = result;
    return;
  }
  if (mode < VGALO || mode > VGAHI) {
    bgi.error = grInvalidMode;
    if (graphdriver) *graphdriver = grInvalidMode;
    return;
  }
  /* Done before the mode is touched, so a missing driver leaves the screen and any earlier
     graphics state as they were. */
  result = locateDriver(pathtodriver);
  if (result != grOk) {
    bgi.error = result;
    if (graphdriver) *graphdriver = result;
    return;
  }
  if (graphdriver) *graphdriver = driver;
  if (graphmode) *graphmode = mode;
  enterMode(mode);
  bgi.error = grOk;
}

void closegraph(void) {
  /* A second call does nothing. The last frame has to be presented before the presenter is closed. */
  if (!bgi.initialised) return;
  vga_present(); /* the last frame, for the picture presenter */
  vga_presenter_close();
  bgi.initialised = 0;
  if (rtl_mouse_set_range) rtl_mouse_set_range(639, 199);
}

/* Unlike closegraph this leaves bgi.initialised set, so setgraphmode can return to graphics
   without another initgraph. */
void restorecrtmode(void) {
  if (!bgi.initialised) return;
  vga_present();
  vga_presenter_close();
}

void setgraphmode(int mode) {
  if (!bgi.initialised) {
    bgi.error = grNoInitGraph;
    return;
  }
  if (mode < VGALO || mode > VGAHI) {
    bgi.error = grInvalidMode;
    return;
  }
  /* Entering a mode also resets colours, styles, viewport and position through graphdefaults. The
     driver file is not looked up again. */
  enterMode(mode);
}

/* Reading the error clears it, so a caller that needs the code twice must keep it, as Orbek does
   in ErrorCode. */
int graphresult(void) {
  int e = bgi.error;
  bgi.error = grOk;
  return e;
}

char* grapherrormsg(int errorcode) {
  /* Shared by all calls: the returned text lasts until the next one. */
  static char text[80];
  const char* msg;
  switch (errorcode) {
    case grOk: msg = "No error"; break;
    case grNoInitGraph: msg = "(BGI) graphics not installed"; break;
    case grNotDetected: msg = "Graphics hardware not detected"; break;
    case grFileNotFound: msg = "Device driver file not found (EGAVGA.BGI)"; break;
    case grInvalidDriver: msg = "Invalid device driver file (EGAVGA.BGI)"; break;
    case grNoLoadMem: msg = "Not enough memory to load driver"; break;
    case grNoScanMem: msg = "Out of memory in scan fill"; break;
    case grNoFloodMem: msg = "Out of memory in flood fill"; break;
    case grFontNotFound: msg = "Font file not found"; break;
    case grNoFontMem: msg = "Not enough memory to load font"; break;
    case grInvalidMode: msg = "Invalid graphics mode for selected driver"; break;
    case grError: msg = "Graphics error"; break;
    case grIOerror: msg = "Graphics I/O error"; break;
    case grInvalidFont: msg = "Invalid font file"; break;
    case grInvalidFontNum: msg = "Invalid font number"; break;
    case grInvalidVersion: msg = "Invalid File Version Number"; break;
    default: snprintf(text, sizeof text, "Graphics error #%d", errorcode); return text;
  }
  snprintf(text, sizeof text, "%s", msg);
  return text;
}

/* Without graphics the error code itself is returned in place of a mode. */
int getgraphmode(void) { return bgi_ready() ? bgi.mode : grNoInitGraph; }
int getmaxmode(void) { return VGAHI; }
char* getdrivername(void) {
  static char name[] = "EGAVGA";
  return name;
}
char* getmodename(int mode_number) {
  static char names[4][24] = {"640 x 200 VGA", "640 x 350 VGA", "640 x 480 VGA", "Invalid mode"};
  /* Any number outside the three modes selects the fourth name. */
  return names[(mode_number >= VGALO && mode_number <= VGAHI) ? mode_number : 3];
}

/* ---- the screen ---- */

int getmaxx(void) { return bgi.initialised ? bgi.maxx : 639; }
int getmaxy(void) { return bgi.initialised ? bgi.maxy : 479; }
int getmaxcolor(void) { return 15; }
void getaspectratio(int* xasp, int* yasp) {
  /* square pixels at 640 x 480; taller ones in the short modes */
  if (xasp) *xasp = bgi.maxy == 479 || !bgi.initialised ? 10000 : (bgi.maxy == 349 ? 7750 : 4167);
  if (yasp) *yasp = 10000;
}

void setviewport(int left, int top, int right, int bottom, int clip) {
  if (!bgi_ready()) return;
  /* The limits are screen coordinates, both ends included. A rectangle that is reversed or leaves
     the screen is refused and the old viewport stays. */
  if (left < 0 || top < 0 || right > bgi.maxx || bottom > bgi.maxy || left > right || top > bottom) {
    bgi.error = grError;
    return;
  }
  bgi.view.left = left;
  bgi.view.top = top;
  bgi.view.right = right;
  bgi.view.bottom = bottom;
  bgi.view.clip = clip != 0;
  bgi.cpx = bgi.cpy = 0;
}

void getviewsettings(struct viewporttype* viewport) {
  if (viewport) *viewport = bgi.view;
}

/* Takes screen coordinates, so the viewport is widened to the whole screen for the time of the
   fill and then put back. EMPTY_FILL makes each span solid colour 0. */
static void clearRect(int left, int top, int right, int bottom) {
  int y;
  int savePattern = bgi.fillPattern, saveColor = bgi.fillColor;
  struct viewporttype saveView = bgi.view;
  bgi.fillPattern = EMPTY_FILL;
  bgi.view.left = 0;
  bgi.view.top = 0;
  bgi.view.right = bgi.maxx;
  bgi.view.bottom = bgi.maxy;
  bgi_begin(0);
  for (y = top; y <= bottom; y++) bgi_fill_span(left, right, y);
  bgi_end();
  bgi.view = saveView;
  bgi.fillPattern = savePattern;
  bgi.fillColor = saveColor;
}

void cleardevice(void) {
  if (!bgi_ready()) return;
  /* Clears the whole screen whatever the viewport is. The viewport itself stays, and the position
     returns to its corner. */
  clearRect(0, 0, bgi.maxx, bgi.maxy);
  bgi.cpx = bgi.cpy = 0;
}

void clearviewport(void) {
  if (!bgi_ready()) return;
  clearRect(bgi.view.left, bgi.view.top, bgi.view.right, bgi.view.bottom);
  bgi.cpx = bgi.cpy = 0;
}

/* ---- colours and palettes ---- */

void setcolor(int color) { bgi.color = color & 15; }
int getcolor(void) { return bgi.color; }

/* The background is what pixel value 0 shows: entry 0 of the palette takes the standard colour
   of the one asked for. */
void setbkcolor(int color) {
  if (!bgi_ready()) return;
  if (color < 0 || color > 15) {
    bgi.error = grError;
    return;
  }
  bgi.bkcolor = color;
  vga_set_attribute(0, defaultPalette.colors[color]);
}
int getbkcolor(void) { return bgi.bkcolor; }

void setpalette(int colornum, int color) {
  if (!bgi_ready()) return;
  if (colornum < 0 || colornum > 15 || color < 0 || color > 63) {
    bgi.error = grError;
    return;
  }
  /* Pixels in memory keep their numbers; what is already drawn in colornum changes its look at
     once. */
  vga_set_attribute(colornum, color);
}

void setallpalette(const struct palettetype* palette) {
  int i;
  if (!bgi_ready() || !palette) return;
  /* Stops at 16 entries even if size is larger. A negative entry leaves that colour as it is. */
  for (i = 0; i < 16 && i < palette->size; i++)
    if (palette->colors[i] >= 0) vga_set_attribute(i, palette->colors[i]);
}

void getpalette(struct palettetype* palette) {
  int i;
  if (!palette) return;
  palette->size = 16;
  /* Read back from the adapter, so changes by setpalette and setbkcolor show up. */
  for (i = 0; i < 16; i++) palette->colors[i] = (signed char)vga_attribute(i);
}

int getpalettesize(void) { return 16; }
struct palettetype* getdefaultpalette(void) { return &defaultPalette; }

void setrgbpalette(int colornum, int red, int green, int blue) {
  if (!bgi_ready()) return;
  /* Selects the entry of the colour table; the three writes that follow must come in the order
     red, green, blue. The number is a table entry, not a pixel colour: under the default palette
     colour 6 shows entry 20. Only six bits of each part count, so 64 becomes 0. */
  outportb(0x3C8, (unsigned char)(colornum & 0xFF));
  outportb(0x3C9, (unsigned char)(red & 0x3F));
  outportb(0x3C9, (unsigned char)(green & 0x3F));
  outportb(0x3C9, (unsigned char)(blue & 0x3F));
}
