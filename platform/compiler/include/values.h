/* The limits of the basic types under their older names. Turbo C's int held 16 bits; here it
   holds 32, and these figures are the host's. */
#ifndef QUIB_VALUES_H
#define QUIB_VALUES_H
#include <float.h>
#include <limits.h>

#define BITSPERBYTE CHAR_BIT
#define MAXSHORT SHRT_MAX
#define MAXINT INT_MAX
#define MAXLONG LONG_MAX
#define HIBITS ((short)0x8000)
#define HIBITI ((int)(1u << (sizeof(int) * CHAR_BIT - 1)))
#define HIBITL ((long)(1ul << (sizeof(long) * CHAR_BIT - 1)))
#define MAXDOUBLE DBL_MAX
#define MINDOUBLE DBL_MIN
#define MAXFLOAT FLT_MAX
#define MINFLOAT FLT_MIN
#endif
