/* The host's stdio.h with Turbo C's flushall. */
#pragma GCC system_header
#include_next <stdio.h>

#ifndef QUIB_RTL_STDIO_H
#define QUIB_RTL_STDIO_H

#ifdef __cplusplus
extern "C" {
#endif
/* Empties the buffers of all open streams (what standard input holds is dropped); returns the
   number of open streams. */
int flushall(void);
#ifdef __cplusplus
}
#endif

#endif
