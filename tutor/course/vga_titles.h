// Drawing straight into the VGA display memory in its 640 x 480 16-colour planar mode, through
// the graphics controller (3CEh/3CFh) and the sequencer (3C4h/3C5h). Nothing here sets a mode:
// the display must already be in that mode. Pixels outside the screen are skipped. The title
// routines are members of TTextPager (text_pager.h).
#pragma once
#include "text_pager.h"

// The 24 x 24 GB2312 font file: record n (72 bytes at 72 x n) is the character
// ((b1 - 0xA1) x 94 + (b2 - 0xA1)), 24 columns of 3 bytes, bit 7 of a column's first byte on top.
extern const char* fontFilePath;

// One pixel through write mode 2; Bit Mask and Mode are given back as they were.
void vgaPutPixel(short row, short column, short colour);

// A 16-colour BMP with its top-left pixel at (column, row), pixel values straight to the
// screen. 0 drawn; -1 the file did not open; -2 not a 16-colour BMP. The two failures write a
// message and the path to standard output and wait for a key.
short drawBmp16(short column, short row, const char* path);
