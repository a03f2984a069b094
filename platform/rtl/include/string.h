/* The host's string.h with Turbo C's additions: case changes, reversal, filling, comparisons
   without regard to case. The host's index and rindex, which DOS did not have, are hidden: a program's
   own index is its own. */
#pragma GCC system_header
#ifndef __cplusplus
#define index quib_host_index
#define rindex quib_host_rindex
#endif
#include_next <string.h>
#ifndef __cplusplus
#undef index
#undef rindex
#endif

#ifndef QUIB_RTL_STRING_H
#define QUIB_RTL_STRING_H

#ifdef __cplusplus
extern "C" {
#endif
char *strupr(char *s);
char *strlwr(char *s);
char *strrev(char *s);
int stricmp(const char *s1, const char *s2);
int strcmpi(const char *s1, const char *s2);
int strnicmp(const char *s1, const char *s2, size_t maxlen);
int strncmpi(const char *s1, const char *s2, size_t maxlen);
/* Fills s (strnset: at most its first n characters) with ch up to its terminating zero. */
char *strset(char *s, int ch);
char *strnset(char *s, int ch, size_t n);
/* Compares n bytes without regard to case. */
int memicmp(const void *s1, const void *s2, size_t n);
#ifdef __cplusplus
}
#endif

#endif
