/* A learner's program sees DOS: the linker binds its file calls, system and clock to these
   __wrap_ forms (Vokl's --wrap list), which map DOS paths through the drive ("c:\data.txt",
   "sub\a.txt", any case) and call the host's own (__real_). Only learners' programs link this. */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "dos/dos_path.h"
#include "dos/dos_system.h"
#include "rtl_console.h"

FILE *__real_fopen(const char *path, const char *mode);
FILE *__real_freopen(const char *path, const char *mode, FILE *stream);
int __real_open(const char *path, int flags, ...);
int __real_creat(const char *path, mode_t mode);
int __real_remove(const char *path);
int __real_rename(const char *from, const char *to);
int __real_unlink(const char *path);
int __real_access(const char *path, int how);
int __real_chdir(const char *path);
int __real_mkdir(const char *path, mode_t mode);
int __real_rmdir(const char *path);
clock_t __real_clock(void);

/* The host path of a DOS path, into buf; a path that cannot be mapped is taken as it stands. */
static const char *mapped(const char *path, char *buf, size_t size) {
  if (!path || dos_map_path(path, buf, size) != 0) return path;
  return buf;
}

/* DOS knew only "writable or not": a file is always readable. S_IWRITE alone (0200) must not
   make a file that the program cannot open again for reading. */
static mode_t dosMode(mode_t mode) { return (mode_t)(0444 | ((mode & 0222) ? 0222 : 0)); }

FILE *__wrap_fopen(const char *path, const char *mode) {
  char host[4096];
  return __real_fopen(mapped(path, host, sizeof host), mode);
}

FILE *__wrap_freopen(const char *path, const char *mode, FILE *stream) {
  char host[4096];
  return __real_freopen(path ? mapped(path, host, sizeof host) : NULL, mode, stream);
}

int __wrap_open(const char *path, int flags, ...) {
  char host[4096];
  mode_t mode = 0;
  if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {
    va_list ap;
    va_start(ap, flags);
    mode = dosMode((mode_t)va_arg(ap, int));
    va_end(ap);
  }
  return __real_open(mapped(path, host, sizeof host), flags, mode);
}

int __wrap_creat(const char *path, mode_t mode) {
  char host[4096];
  return __real_creat(mapped(path, host, sizeof host), dosMode(mode));
}

int __wrap_remove(const char *path) {
  char host[4096];
  return __real_remove(mapped(path, host, sizeof host));
}

int __wrap_unlink(const char *path) {
  char host[4096];
  return __real_unlink(mapped(path, host, sizeof host));
}

/* The library's own renames (a picture written beside its target, then renamed over it) pass
   here too, so a file of the new name is replaced as the host does it. */
int __wrap_rename(const char *from, const char *to) {
  char a[4096], b[4096];
  return __real_rename(mapped(from, a, sizeof a), mapped(to, b, sizeof b));
}

int __wrap_access(const char *path, int how) {
  char host[4096];
  return __real_access(mapped(path, host, sizeof host), how);
}

int __wrap_chdir(const char *path) {
  char host[4096];
  return __real_chdir(mapped(path, host, sizeof host));
}

/* DOS's mkdir took no mode; whatever the program passes, the folder is open to its owner. */
int __wrap_mkdir(const char *path, mode_t mode) {
  char host[4096];
  (void)mode;
  return __real_mkdir(mapped(path, host, sizeof host), 0777);
}

int __wrap_rmdir(const char *path) {
  char host[4096];
  return __real_rmdir(mapped(path, host, sizeof host));
}

/* The command line goes to the command interpreter stand-in ("cls", "pause", DOS programs),
   never to a host shell. system(NULL) answers that there is one. */
int __wrap_system(const char *command) {
  int rc;
  if (!command) return 1;
  fflush(NULL);
  rtl_console_cooked();
  rc = dos_system(command);
  rtl_console_stream_wrote();
  return rc < 0 ? -1 : rc;
}

/* Turbo C's clock counted the timer's ticks since the program started, waiting or not; the
   host's counts processor time, which stands still in delay(). */
static struct timespec started;

__attribute__((constructor)) static void noteStart(void) { clock_gettime(CLOCK_MONOTONIC, &started); }

clock_t __wrap_clock(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (clock_t)((now.tv_sec - started.tv_sec) * (long long)CLOCKS_PER_SEC +
                   (now.tv_nsec - started.tv_nsec) / (1000000000LL / CLOCKS_PER_SEC));
}
