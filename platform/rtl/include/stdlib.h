/* The host's stdlib.h with Turbo C's additions: random and randomize, and (in C) rand with its
   15-bit range and the max and min macros. */
#pragma GCC system_header
#include_next <stdlib.h>

#ifndef QUIB_RTL_STDLIB_H
#define QUIB_RTL_STDLIB_H

#ifdef __cplusplus
extern "C" {
#endif
int rtl_rand(void);
void rtl_srand(unsigned seed);
int rtl_random(int num);
void rtl_randomize(void);
#ifdef __cplusplus
}
#endif

/* random(n): a number from 0 to n - 1; randomize(): seeds the generator with the time of day. */
#define random(num) rtl_random(num)
#define randomize() rtl_randomize()

#ifndef __cplusplus
#undef RAND_MAX
#define RAND_MAX 0x7FFF
#define rand() rtl_rand()
#define srand(seed) rtl_srand(seed)
#ifndef max
#define max(a, b) (((a) > (b)) ? (a) : (b))
#endif
#ifndef min
#define min(a, b) (((a) < (b)) ? (a) : (b))
#endif
#endif

#endif
