/* Read by the compiler before every source it compiles (it is not included by name).
   It gives a DOS program the names it had under DOS:
   - the host's headers declare functions that DOS did not have (the Bessel functions of math.h,
     index and rindex of string.h); our math.h and string.h hide them, and the compiler's own
     builtins of those names are off, so a program's own y1 or index is its own;
   - conio's gettext and getch meet host functions of other meanings, so they take the run-time
     library's names whether or not the program includes conio.h;
   - the library functions that return a pointer, a long or a double and that the compiler has
     no builtin for, declared without their parameters (so the header's prototype or a program's
     own old-style declaration still agrees): without its header such a call would return an int,
     cutting a pointer. (malloc, strcpy, sqrt... are builtins, true to type already. time and
     clock are left out: a program's global variable of that name must stay possible.)
   - CLK_TCK, the clock's ticks per second under its old name; a floating figure as Turbo C's
     18.2 was, so that (clock() - start) / CLK_TCK gives seconds with their fraction. */
#ifndef QUIB_DEFS_H
#define QUIB_DEFS_H

#define gettext rtl_gettext
#define getch rtl_getch
#define getche rtl_getche

struct tm;
char *getenv();
double atof();
long atol();
double strtod();
long strtol();
unsigned long strtoul();
char *strtok();
char *strerror();
char *gets();
char *fgets();
long ftell();
char *tmpnam();
char *ctime();
char *asctime();
struct tm *localtime();
struct tm *gmtime();
long biostime();
char *searchpath();

#define CLK_TCK ((double)CLOCKS_PER_SEC)

#endif
