/* Read by the compiler before every source it compiles (it is not included by name).
   It gives a DOS program the names it had under DOS:
   - the host's headers declare functions that DOS did not have (the Bessel functions of math.h,
     index and rindex of string.h); our math.h and string.h hide them, and the compiler's own
     builtins of those names are off, so a program's own y1 or index is its own;
   - conio's gettext and getch meet host functions of other meanings, so they take the run-time
     library's names whether or not the program includes conio.h;
   - CLK_TCK, the clock's ticks per second under its old name; a floating figure as Turbo C's
     18.2 was, so that (clock() - start) / CLK_TCK gives seconds with their fraction. */
#ifndef QUIB_DEFS_H
#define QUIB_DEFS_H

#define gettext rtl_gettext
#define getch rtl_getch
#define getche rtl_getche

#define CLK_TCK ((double)CLOCKS_PER_SEC)

#endif
