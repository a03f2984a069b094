/* The far heap's figures from the host: the memory above the heap is what the system has
   available; the heap's blocks are the allocator's totals, one block in use and its free space. */
#define _GNU_SOURCE
#include <malloc.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "alloc.h"
#include "rtl_farheap.h"

/* Caps that keep farcoreleft plus every free block below 2^31. */
#define CORE_CAP 0x70000000UL
#define BLOCK_CAP 0x07FFFFFFUL

static int pretend;

void rtl_farheap_pretend(int answer) { pretend = answer; }

static unsigned long availableBytes(void) {
  FILE *f = fopen("/proc/meminfo", "r");
  char line[128];
  unsigned long kb = 0;
  int found = 0;
  if (f) {
    while (fgets(line, sizeof line, f))
      if (sscanf(line, "MemAvailable: %lu kB", &kb) == 1) {
        found = 1;
        break;
      }
    fclose(f);
  }
  if (found) return kb > CORE_CAP / 1024 ? CORE_CAP : kb * 1024;
  {
    long pages = sysconf(_SC_AVPHYS_PAGES), size = sysconf(_SC_PAGESIZE);
    unsigned long bytes;
    if (pages <= 0 || size <= 0) return 0;
    if ((unsigned long)pages > CORE_CAP / (unsigned long)size) return CORE_CAP;
    bytes = (unsigned long)pages * (unsigned long)size;
    return bytes;
  }
}

unsigned long farcoreleft(void) { return availableBytes(); }
unsigned long coreleft(void) { return availableBytes(); }

int farheapcheck(void) {
  if (pretend) return pretend;
  return _HEAPOK;
}

static unsigned long capped(size_t n) { return n > BLOCK_CAP ? BLOCK_CAP : (unsigned long)n; }

/* The blocks of one walk, taken when the walk starts; ptr points into this table. */
static struct farheapinfo blocks[3];
static int blockCount;

static void takeFigures(void) {
  struct mallinfo2 mi = mallinfo2();
  blockCount = 0;
  blocks[blockCount].size = capped(mi.uordblks + mi.hblkhd);
  blocks[blockCount].in_use = 1;
  blockCount++;
  if (mi.fordblks > mi.fsmblks) {
    blocks[blockCount].size = capped(mi.fordblks - mi.fsmblks);
    blocks[blockCount].in_use = 0;
    blockCount++;
  }
  if (mi.fsmblks > 0) {
    blocks[blockCount].size = capped(mi.fsmblks);
    blocks[blockCount].in_use = 0;
    blockCount++;
  }
}

int farheapwalk(struct farheapinfo *hi) {
  int next;
  if (pretend) return pretend;
  if (hi->ptr == NULL) {
    takeFigures();
    next = 0;
  } else {
    for (next = 0; next < blockCount && hi->ptr != (void *)&blocks[next]; ++next) {
    }
    if (next == blockCount) return _BADNODE; /* not a block of this walk */
    next++;
  }
  if (next >= blockCount) return _HEAPEND;
  hi->ptr = &blocks[next];
  hi->size = blocks[next].size;
  hi->in_use = blocks[next].in_use;
  return _HEAPOK;
}
