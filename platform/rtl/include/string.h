/* The host's string.h with Turbo C's additions: case changes, reversal, comparisons without
   regard to case. */
#pragma GCC system_header
#include_next <string.h>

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
#ifdef __cplusplus
}
#endif

#endif
