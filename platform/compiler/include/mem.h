/* Memory blocks: the host's string.h functions and the older names movmem and setmem. */
#ifndef QUIB_MEM_H
#define QUIB_MEM_H
#include <string.h>

/* movmem copies len bytes from src to dest (the blocks may overlap); setmem fills len bytes of
   dest with value. Note the order of the arguments: source first, length before value. */
#define movmem(src, dest, len) ((void)memmove((dest), (src), (len)))
#define setmem(dest, len, value) ((void)memset((dest), (value), (len)))

#endif
