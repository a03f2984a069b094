/* The host's math.h without the Bessel functions y0, y1, yn, j0, j1 and jn, which DOS did not
   have: a program's own variables of those names (the corners x0, y0, x1, y1) are its own. */
#pragma GCC system_header
#define y0 quib_host_y0
#define y1 quib_host_y1
#define yn quib_host_yn
#define j0 quib_host_j0
#define j1 quib_host_j1
#define jn quib_host_jn
#include_next <math.h>
#undef y0
#undef y1
#undef yn
#undef j0
#undef j1
#undef jn
