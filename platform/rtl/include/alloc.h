/* Memory in the manner of Turbo C's alloc.h: the allocation calls and the far heap's figures.
   Here the far heap is the host's allocator, and the memory above it is what the system still
   has available, capped so that every sum of the figures fits a signed 32-bit number. */
#ifndef QUIB_ALLOC_H
#define QUIB_ALLOC_H

#include <stdlib.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Results of farheapcheck and farheapwalk. */
#define _HEAPEMPTY 1
#define _HEAPOK 2
#define _FREEENTRY 3
#define _USEDENTRY 4
#define _HEAPEND 5
#define _HEAPCORRUPT -1
#define _BADNODE -2
#define _BADVALUE -3

/* One block of the far heap. Start a walk with ptr = NULL; each farheapwalk fills in the next
   block and returns _HEAPOK, then _HEAPEND when there are no more. */
struct farheapinfo {
  void *ptr;
  unsigned long size;
  int in_use;
};

/* The near heap's block, for heapwalk. There is one heap here, so the near calls answer with the
   far heap's figures. */
struct heapinfo {
  void *ptr;
  unsigned int size;
  int in_use;
};

unsigned long farcoreleft(void);
unsigned long coreleft(void);
int farheapcheck(void);
int farheapwalk(struct farheapinfo *hi);
int heapcheck(void);
int heapwalk(struct heapinfo *hi);
/* Checks the heap and fills its free blocks with fillvalue. The host allocator keeps its own
   records in the free blocks, so they are left as they are: only the check is made. */
int farheapfillfree(unsigned int fillvalue);
int heapfillfree(unsigned int fillvalue);
/* Whether every free block still holds fillvalue: _HEAPOK here, since no free block is
   written by a program that keeps to its own blocks. */
int farheapcheckfree(unsigned int fillvalue);
int heapcheckfree(unsigned int fillvalue);

#define farmalloc(n) malloc(n)
#define farcalloc(n, size) calloc((n), (size))
#define farrealloc(p, n) realloc((p), (n))
#define farfree(p) free(p)

#ifdef __cplusplus
}
#endif
#endif
