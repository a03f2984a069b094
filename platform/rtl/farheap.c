/* The far heap's figures from the host: the memory above the heap is what the system has
   available; the heap's blocks are the allocator's totals, one block in use and its free space. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <malloc.h>
#include <stdio.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include "alloc.h"
#include "rtl_farheap.h"

/* Caps that keep farcoreleft plus every free block below 2^31. */
#define CORE_CAP 0x70000000UL
#define BLOCK_CAP 0x07FFFFFFUL

static int pretend;

void rtl_farheap_pretend(int answer) { pretend = answer; }

/* MemAvailable of /proc/meminfo in kB, or -1. The file stays open and is read again from its
   start (the kernel writes it anew for every read), at most once a second: the free-memory
   view asks at every pass of the event loop. */
static long memAvailableKb(void) {
  static int fd = -2;
  static long cachedKb = -1;
  static struct timespec readAt;
  struct timespec now;
  char buf[4096];
  ssize_t n;
  const char *p;
  clock_gettime(CLOCK_MONOTONIC, &now);
  if (fd != -2 && (now.tv_sec - readAt.tv_sec) * 1000000000L + (now.tv_nsec - readAt.tv_nsec) < 1000000000L)
    return cachedKb;
  if (fd == -2) fd = open("/proc/meminfo", O_RDONLY | O_CLOEXEC);
  readAt = now;
  cachedKb = -1;
  if (fd < 0) return cachedKb;
  n = pread(fd, buf, sizeof buf - 1, 0);
  if (n <= 0) return cachedKb;
  buf[n] = '\0';
  p = strstr(buf, "MemAvailable:");
  if (p) {
    unsigned long kb;
    if (sscanf(p, "MemAvailable: %lu kB", &kb) == 1) cachedKb = kb > 0x7FFFFFFFUL ? 0x7FFFFFFFL : (long)kb;
  }
  return cachedKb;
}

static unsigned long availableBytes(void) {
  long kb = memAvailableKb();
  if (kb >= 0) return (unsigned long)kb > CORE_CAP / 1024 ? CORE_CAP : (unsigned long)kb * 1024;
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

int heapcheck(void) { return farheapcheck(); }

/* The near walk runs over the far walk's blocks; ptr is the far walk's own pointer. */
int heapwalk(struct heapinfo *hi) {
  struct farheapinfo f;
  int answer;
  f.ptr = hi->ptr;
  answer = farheapwalk(&f);
  if (answer != _HEAPOK) return answer;
  hi->ptr = f.ptr;
  hi->size = f.size > 0xFFFFFFFFUL ? 0xFFFFFFFFU : (unsigned int)f.size;
  hi->in_use = f.in_use;
  return _HEAPOK;
}

int farheapfillfree(unsigned int fillvalue) {
  (void)fillvalue;
  return farheapcheck();
}
int heapfillfree(unsigned int fillvalue) { return farheapfillfree(fillvalue); }

int farheapcheckfree(unsigned int fillvalue) {
  (void)fillvalue;
  return farheapcheck();
}
int heapcheckfree(unsigned int fillvalue) { return farheapcheckfree(fillvalue); }
