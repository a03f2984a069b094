/* Read by the compiler before every source it compiles (it is not included by name).
   It gives a DOS program the names it had under DOS:
   - the host's headers declare functions that DOS did not have (the Bessel functions of math.h,
     index and rindex of string.h); under these names they are out of the way, so a program's
     own y1 or index is its own;
   - conio's gettext and getch meet host functions of other meanings, so they take the run-time
     library's names whether or not the program includes conio.h;
   - CLK_TCK, the clock's ticks per second under its old name. */
#ifndef QUIB_DEFS_H
#define QUIB_DEFS_H

#define y0 quib_host_y0
#define y1 quib_host_y1
#define yn quib_host_yn
#define j0 quib_host_j0
#define j1 quib_host_j1
#define jn quib_host_jn
#define index quib_host_index
#define rindex quib_host_rindex

#define gettext rtl_gettext
#define getch rtl_getch
#define getche rtl_getche

#define CLK_TCK CLOCKS_PER_SEC

#endif
