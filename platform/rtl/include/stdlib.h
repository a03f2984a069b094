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
/* Numbers as text in radix 2-36 (a minus sign only in radix 10); each returns s. */
char *itoa(int value, char *s, int radix);
char *ltoa(long value, char *s, int radix);
char *ultoa(unsigned long value, char *s, int radix);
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
