/* Directories, the drive, renames and path splitting. */
#define _GNU_SOURCE
#include "dos_dir.h"
#include "dos_path.h"

#include <ctype.h>
#include <dirent.h>
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

/* Whether the len bytes at s are well-formed UTF-8 (host names are). */
static int isUtf8(const unsigned char* s, size_t len) {
  /* The lead byte at i gives the number of continuation bytes that must follow; a byte from 0x80
     to 0xBF in lead position fits no branch and fails. */
  size_t i = 0;
  while (i < len) {
    size_t more;
    if (s[i] < 0x80) more = 0;
    else if ((s[i] & 0xE0) == 0xC0) more = 1;
    else if ((s[i] & 0xF0) == 0xE0) more = 2;
    else if ((s[i] & 0xF8) == 0xF0) more = 3;
    else return 0;
    for (size_t k = 1; k <= more; k++)
      if (i + k >= len || (s[i + k] & 0xC0) != 0x80) return 0;
    i += more + 1;
  }
  return 1;
}

/* Copies at most size-1 bytes. A UTF-8 host name is never cut inside a character: a name such as
   "程序一" keeps the whole characters that fit. Other bytes (GB2312 text) are cut where they fall. */
static void copyCut(char* dst, size_t size, const char* src, size_t len) {
  if (!dst) return;
  if (len >= size) {
    /* src[cut] is the first byte dropped. While it is a continuation byte the cut moves back: the
       nine bytes of "程序一" for a 9-byte buffer start at 8, stop at 6 and keep two characters. */
    size_t cut = size - 1;
    if (isUtf8((const unsigned char*)src, len))
      while (cut > 0 && ((unsigned char)src[cut] & 0xC0) == 0x80) cut--;
    len = cut;
  }
  memcpy(dst, src, len);
  dst[len] = '\0';
}

/* Works left to right: the drive, then everything through the last separator, then the last dot
   after it. "C:\TC\HELLO.C" gives "C:", "\TC\", "HELLO" and ".C" with flags 0x1E. */
int dos_fnsplit(const char* path, char* drive, char* dir, char* name, char* ext) {
  const char* p = path ? path : "";
  const char* last;
  const char* dot;
  const char* s;
  int flags = 0;
  if (drive) drive[0] = '\0';
  if (dir) dir[0] = '\0';
  if (name) name[0] = '\0';
  if (ext) ext[0] = '\0';
  while (*p == ' ') p++;
  if (isalpha((unsigned char)p[0]) && p[1] == ':') {
    copyCut(drive, MAXDRIVE, p, 2);
    flags |= DRIVE;
    p += 2;
  }
  last = p;
  for (s = p; *s; s++)
    if (*s == '\\' || *s == '/') last = s + 1;
  if (last > p) {
    copyCut(dir, MAXDIR, p, (size_t)(last - p));
    flags |= DIRECTORY;
  }
  dot = strrchr(last, '.');
  /* Without this ".." would split into name "." and extension "."; as it is, both folder names
     stay whole names. */
  if (dot && (strcmp(last, ".") == 0 || strcmp(last, "..") == 0)) dot = NULL;
  if (dot) {
    copyCut(ext, MAXEXT, dot, strlen(dot));
    flags |= EXTENSION;
  } else {
    /* With no dot the name ends at the string's end, so the test below serves both cases: it fails
       for an empty last component and for one such as ".cfg", which is all extension. */
    dot = last + strlen(last);
  }
  if (dot > last) {
    copyCut(name, MAXFILE, last, (size_t)(dot - last));
    flags |= FILENAME;
  }
  for (s = last; *s; s++)
    if (*s == '*' || *s == '?') flags |= WILDCARDS;
  return flags;
}

int dos_program_name(const char* path, char* out, size_t size) {
  const char* p = path ? path : "";
  const char* last = p;
  const char* dot;
  const char* s;
  size_t len, cut = 0;
  int cells = 0;
  if (!out || size == 0) return -1;
  out[0] = '\0';
  if (isalpha((unsigned char)p[0]) && p[1] == ':') p += 2;
  for (s = p, last = p; *s; s++)
    if (*s == '\\' || *s == '/') last = s + 1;
  dot = strrchr(last, '.');
  if (dot && (strcmp(last, ".") == 0 || strcmp(last, "..") == 0)) dot = NULL;
  len = dot ? (size_t)(dot - last) : strlen(last);
  if (isUtf8((const unsigned char*)last, len)) {
    /* Whole characters while they fit in 8 DOS bytes. */
    while (cut < len) {
      size_t n = 1;
      const unsigned char b = (unsigned char)last[cut];
      if (b >= 0x80)
        while (cut + n < len && ((unsigned char)last[cut + n] & 0xC0) == 0x80) n++;
      /* Tested before cut moves, so a character is taken whole or not at all. "程序一.c" counts 2+2+2
         = 6 and keeps 9 bytes; a fifth such character would make 10 and stop the loop. */
      if (cells + (b >= 0x80 ? 2 : 1) > MAXFILE - 1) break;
      cells += b >= 0x80 ? 2 : 1;
      cut += n;
    }
  } else {
    cut = len < MAXFILE - 1 ? len : MAXFILE - 1;
  }
  if (cut >= size) return -1;
  memcpy(out, last, cut);
  out[cut] = '\0';
  return (int)cut;
}

int dos_each_path_folder(int (*visit)(const char* folder, void* context), void* context) {
  const char* path = getenv("PATH");
  for (const char* p = path; p && *p;) {
    const char* colon = strchr(p, ':');
    size_t len = colon ? (size_t)(colon - p) : strlen(p);
    if (len > 0 && len < PATH_MAX) {
      /* This copy lives only during the call, so a visitor that wants to keep the folder must copy
         it. */
      char folder[PATH_MAX];
      int r;
      memcpy(folder, p, len);
      folder[len] = '\0';
      r = visit(folder, context);
      if (r != 0) return r;
    }
    if (!colon) break;
    p = colon + 1;
  }
  return 0;
}

int dos_chdir(const char* dosOrHostPath) {
  char host[PATH_MAX];
  /* An empty path would map to "." and appear to succeed. */
  if (!dosOrHostPath || !*dosOrHostPath) {
    errno = ENOENT;
    return -1;
  }
  if (dos_map_path(dosOrHostPath, host, sizeof host) != 0) {
    errno = ENAMETOOLONG;
    return -1;
  }
  return chdir(host);
}

char* dos_getcwd(char* buf, int size) {
  /* A negative size would turn into a huge size_t, and glibc's getcwd allocates a buffer of its
     own when given NULL. */
  if (!buf || size <= 0) return NULL;
  return getcwd(buf, (size_t)size);
}

int dos_getdisk(void) { return 2; }

int dos_setdisk(int drive) {
  (void)drive;
  return 3;
}

int dos_find_entry(const char* dir, const char* name, char* out, size_t outSize) {
  DIR* d;
  struct dirent* e;
  char probe[PATH_MAX];
  struct stat st;
  if (strlen(name) + 1 > outSize) return -1;
  strcpy(out, name);
  /* The exact spelling is tried before the scan, so it wins over entries that differ only in case;
     lstat lets a dangling link count too. */
  if (snprintf(probe, sizeof probe, "%s/%s", dir, name) < (int)sizeof probe && lstat(probe, &st) == 0)
    return 1;
  d = opendir(dir);
  if (!d) return 0;
  while ((e = readdir(d)) != NULL) {
    if (strcasecmp(e->d_name, name) == 0) {
      if (strlen(e->d_name) + 1 > outSize) {
        closedir(d);
        return -1;
      }
      strcpy(out, e->d_name);
      closedir(d);
      return 1;
    }
  }
  closedir(d);
  return 0;
}

int dos_rename(const char* from, const char* to) {
  char src[PATH_MAX], dst[PATH_MAX];
  struct stat a, b;
  if (!from || !to || dos_map_path(from, src, sizeof src) != 0 || dos_map_path(to, dst, sizeof dst) != 0) {
    errno = ENAMETOOLONG;
    return -1;
  }
  if (lstat(src, &a) != 0) return -1;
  if (lstat(dst, &b) == 0) {
    if (a.st_dev != b.st_dev || a.st_ino != b.st_ino) {
      errno = EEXIST;
      return -1;
    }
    /* The same file under another case: rename to the spelling asked for. */
    {
      /* dos_map_path gave dst the spelling found on disk, so renaming HELLO.C to hello.c would
         leave it as it was. The last component is therefore taken from to. */
      const char* slash = strrchr(dst, '/');
      const char* want = strrchr(to, '\\');
      const char* want2 = strrchr(to, '/');
      if (want2 > want) want = want2;
      want = want ? want + 1 : to;
      /* Only a name without a separator can still carry its drive letter here: "c:hello.c" becomes
         "hello.c". */
      if (isalpha((unsigned char)want[0]) && want[1] == ':' && want == to) want += 2;
      if (slash) {
        size_t dirLen = (size_t)(slash - dst) + 1;
        if (dirLen + strlen(want) + 1 > sizeof dst) {
          errno = ENAMETOOLONG;
          return -1;
        }
        strcpy(dst + dirLen, want);
      } else {
        if (strlen(want) + 1 > sizeof dst) return -1;
        strcpy(dst, want);
      }
    }
  }
  return rename(src, dst);
}
