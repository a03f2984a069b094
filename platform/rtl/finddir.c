/* findfirst and findnext over a host folder, and dir.h's one-argument mkdir. */
#define _GNU_SOURCE
#include <dirent.h>
#include <errno.h>
#include <fnmatch.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>

#include "dir.h"
#include "dos/dos_path.h"

#undef mkdir

/* The searches in progress; ff_reserved holds the number of its slot. */
#define SEARCHES 16
struct search {
  DIR *dir;
  char folder[4096];
  char pattern[256];
  int attrib;
};
static struct search searches[SEARCHES];

static void fill(struct ffblk *f, const char *name, const struct stat *st) {
  struct tm tmv;
  localtime_r(&st->st_mtime, &tmv);
  f->ff_attrib = (char)((S_ISDIR(st->st_mode) ? FA_DIREC : FA_ARCH) | ((st->st_mode & 0222) ? 0 : FA_RDONLY) |
                        (name[0] == '.' && strcmp(name, ".") && strcmp(name, "..") ? FA_HIDDEN : 0));
  f->ff_ftime = (unsigned)(tmv.tm_hour << 11 | tmv.tm_min << 5 | tmv.tm_sec / 2);
  f->ff_fdate = (unsigned)((tmv.tm_year + 1900 < 1980 ? 0 : tmv.tm_year + 1900 - 1980) << 9 | (tmv.tm_mon + 1) << 5 |
                           tmv.tm_mday);
  f->ff_fsize = (long)st->st_size;
  snprintf(f->ff_name, sizeof f->ff_name, "%s", name);
}

static int next(struct search *s, struct ffblk *f) {
  struct dirent *e;
  while ((e = readdir(s->dir)) != NULL) {
    char path[4096 + 256 + 2];
    struct stat st;
    if (fnmatch(s->pattern, e->d_name, FNM_CASEFOLD) != 0) continue;
    snprintf(path, sizeof path, "%s/%s", s->folder, e->d_name);
    if (stat(path, &st) != 0) continue;
    if (S_ISDIR(st.st_mode) && !(s->attrib & FA_DIREC)) continue;
    if (e->d_name[0] == '.' && strcmp(e->d_name, ".") && strcmp(e->d_name, "..") && !(s->attrib & FA_HIDDEN)) continue;
    fill(f, e->d_name, &st);
    return 0;
  }
  closedir(s->dir);
  s->dir = NULL;
  errno = ENOENT;
  return -1;
}

int findfirst(const char *pathname, struct ffblk *f, int attrib) {
  char host[4096];
  char *slash;
  int slot;
  struct search *s = NULL;
  if (!pathname || !f || dos_map_path(pathname, host, sizeof host) != 0) {
    errno = ENOENT;
    return -1;
  }
  for (slot = 0; slot < SEARCHES; ++slot)
    if (!searches[slot].dir) {
      s = &searches[slot];
      break;
    }
  if (!s) { /* every slot busy: the oldest search gives way */
    slot = 0;
    s = &searches[0];
    closedir(s->dir);
    s->dir = NULL;
  }
  slash = strrchr(host, '/');
  if (slash) {
    *slash = '\0';
    snprintf(s->folder, sizeof s->folder, "%s", slash == host ? "/" : host);
    snprintf(s->pattern, sizeof s->pattern, "%s", slash + 1);
  } else {
    snprintf(s->folder, sizeof s->folder, ".");
    snprintf(s->pattern, sizeof s->pattern, "%s", host);
  }
  if (strcmp(s->pattern, "*.*") == 0) strcpy(s->pattern, "*");
  s->attrib = attrib;
  s->dir = opendir(s->folder);
  if (!s->dir) {
    errno = ENOENT;
    return -1;
  }
  memset(f->ff_reserved, 0, sizeof f->ff_reserved);
  f->ff_reserved[0] = (char)(slot + 1);
  return next(s, f);
}

int findnext(struct ffblk *f) {
  int slot = f ? f->ff_reserved[0] - 1 : -1;
  if (slot < 0 || slot >= SEARCHES || !searches[slot].dir) {
    errno = ENOENT;
    return -1;
  }
  return next(&searches[slot], f);
}

/* mkdir is bound to the DOS form at link time, so the path is mapped there. */
int rtl_mkdir(const char *path) { return mkdir(path, 0777); }
