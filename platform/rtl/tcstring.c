/* The string and conversion calls of Turbo C's string.h, stdlib.h and stdio.h that the host C
   library lacks. Each is weak: a program that defines a function of the same name (a textbook's
   own itoa, say) keeps its own. */
#include <ctype.h>
#include <stdio.h>
#include <stdio_ext.h>
#include <string.h>
#include <strings.h>

#define WEAK __attribute__((weak))

WEAK char *strupr(char *s) {
  char *p;
  for (p = s; *p; ++p) *p = (char)toupper((unsigned char)*p);
  return s;
}

WEAK char *strlwr(char *s) {
  char *p;
  for (p = s; *p; ++p) *p = (char)tolower((unsigned char)*p);
  return s;
}

WEAK char *strrev(char *s) {
  size_t i, n = strlen(s);
  for (i = 0; i < n / 2; ++i) {
    char t = s[i];
    s[i] = s[n - 1 - i];
    s[n - 1 - i] = t;
  }
  return s;
}

WEAK int stricmp(const char *a, const char *b) { return strcasecmp(a, b); }
WEAK int strcmpi(const char *a, const char *b) { return strcasecmp(a, b); }
WEAK int strnicmp(const char *a, const char *b, size_t n) { return strncasecmp(a, b, n); }
WEAK int strncmpi(const char *a, const char *b, size_t n) { return strncasecmp(a, b, n); }

/* Every character of s, or of its first n, becomes ch; the terminating zero stays. */
WEAK char *strset(char *s, int ch) {
  char *p;
  for (p = s; *p; ++p) *p = (char)ch;
  return s;
}

WEAK char *strnset(char *s, int ch, size_t n) {
  char *p;
  for (p = s; *p && n; ++p, --n) *p = (char)ch;
  return s;
}

/* memcmp without regard to case; zero bytes are compared as any other byte. */
WEAK int memicmp(const void *s1, const void *s2, size_t n) {
  const unsigned char *a = s1, *b = s2;
  size_t i;
  for (i = 0; i < n; ++i) {
    int d = tolower(a[i]) - tolower(b[i]);
    if (d) return d;
  }
  return 0;
}

/* Digits of value in radix 2-36 into s, lowercase letters as Turbo C wrote them. */
static char *unsignedToText(unsigned long value, char *s, int radix, int negative) {
  char tmp[8 * sizeof value + 2];
  int n = 0, i = 0;
  if (radix < 2 || radix > 36) {
    *s = '\0';
    return s;
  }
  do {
    int d = (int)(value % (unsigned long)radix);
    tmp[n++] = (char)(d < 10 ? '0' + d : 'a' + d - 10);
    value /= (unsigned long)radix;
  } while (value);
  if (negative) s[i++] = '-';
  while (n) s[i++] = tmp[--n];
  s[i] = '\0';
  return s;
}

/* A negative value has a minus sign only in radix 10; other radixes show the bits. */
WEAK char *itoa(int value, char *s, int radix) {
  if (radix == 10 && value < 0) return unsignedToText(0ul - (unsigned long)(long)value, s, radix, 1);
  return unsignedToText((unsigned)value, s, radix, 0);
}

WEAK char *ltoa(long value, char *s, int radix) {
  if (radix == 10 && value < 0) return unsignedToText(0ul - (unsigned long)value, s, radix, 1);
  return unsignedToText((unsigned long)value, s, radix, 0);
}

WEAK char *ultoa(unsigned long value, char *s, int radix) { return unsignedToText(value, s, radix, 0); }

/* Empties the buffers of every open stream; returns how many streams are open. Standard input
   loses what is typed ahead, as it did under DOS. */
WEAK int flushall(void) {
  fflush(NULL);
  __fpurge(stdin); /* a rest of a line that scanf left behind */
  return 3;
}
