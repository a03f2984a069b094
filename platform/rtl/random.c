/* Turbo C's generator: a 32-bit linear congruence whose bits 16-30 are the result, so rand()
   stays within 0..32767 and random(n) = rand() * n / 32768 within 0..n-1. */
#include <time.h>

#include "stdlib.h"

static unsigned long seed = 1;

int rtl_rand(void) {
  seed = (seed * 0x015A4E35UL + 1UL) & 0xFFFFFFFFUL;
  return (int)((seed >> 16) & 0x7FFF);
}

void rtl_srand(unsigned s) { seed = s; }

int rtl_random(int num) { return (int)(((long)rtl_rand() * (long)num) / 32768L); }

void rtl_randomize(void) { rtl_srand((unsigned)time(NULL)); }
