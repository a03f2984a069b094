/* DOS path to host path. DOS names are case-blind; Linux names are not, so each component is
   looked up in its folder without regard to case. */
#define _GNU_SOURCE
#include "dos_path.h"

#include <ctype.h>
#include <dirent.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

/* Shared by all mapping calls and valid only once driveKnown is set. dos_drive_root hands out a
   pointer to this buffer, so a later dos_set_drive_root changes what earlier callers see. */
static char driveRoot[PATH_MAX];
static int driveKnown = 0;

static void trimTrailingSlash(char* p) {
  /* The limit of 1 keeps the root folder as / instead of emptying it; /srv/dos// becomes /srv/dos. */
  size_t n = strlen(p);
  while (n > 1 && p[n - 1] == '/') p[--n] = '\0';
}

/* folder made absolute against the current directory, into out: a relative QUIB_DRIVE must
   name the same folder after start-up has moved to \Quib\User. A relative folder that exists
   is given in its canonical form ("." becomes the current directory itself); an absolute one
   stays as it is written. Returns 0, or -1 when it does not fit. */
static int absoluteFolder(const char* folder, char* out, size_t n) {
  char joined[PATH_MAX];
  char resolved[PATH_MAX];
  char cwd[PATH_MAX];
  int w;
  if (folder[0] == '/') {
    if (strlen(folder) >= n) return -1;
    strcpy(out, folder);
    trimTrailingSlash(out);
    return 0;
  }
  if (!getcwd(cwd, sizeof cwd)) return -1;
  w = snprintf(joined, sizeof joined, "%s/%s", strcmp(cwd, "/") == 0 ? "" : cwd, folder);
  if (w < 0 || (size_t)w >= sizeof joined) return -1;
  if (realpath(joined, resolved)) {
    if (strlen(resolved) >= n) return -1;
    strcpy(out, resolved);
  } else {
    if (strlen(joined) >= n) return -1;
    strcpy(out, joined);
  }
  trimTrailingSlash(out);
  return 0;
}

void dos_set_drive_root(const char* hostFolder) {
  if (!hostFolder || !*hostFolder) hostFolder = "/";
  if (absoluteFolder(hostFolder, driveRoot, sizeof driveRoot) != 0) {
    strncpy(driveRoot, hostFolder, sizeof driveRoot - 1);
    driveRoot[sizeof driveRoot - 1] = '\0';
    trimTrailingSlash(driveRoot);
  }
  driveKnown = 1;
}

/* The search starts at the folder that holds the file, since Quib's own file is itself named
   Quib. */
int dos_drive_of_program(const char* programPath, char* out, size_t n) {
  char buf[PATH_MAX];
  char* slash;
  if (!realpath(programPath, buf)) {
    if (absoluteFolder(programPath, buf, sizeof buf) != 0) return 0;
  }
  slash = strrchr(buf, '/');
  if (!slash) return 0;
  *slash = '\0'; /* the file's own name never counts */
  while ((slash = strrchr(buf, '/')) != NULL) {
    if (strcasecmp(slash + 1, "Quib") == 0) {
      *slash = '\0';
      if (!*buf) strcpy(buf, "/");
      if (strlen(buf) >= n) return 0;
      strcpy(out, buf);
      return 1;
    }
    *slash = '\0';
  }
  return 0;
}

/* QUIB_DRIVE when set, else the drive of the running program file (as the kernel names it, so
   that static start-up and main agree), else that of programPath. Returns 1 when decided. */
static int decideDrive(const char* programPath) {
  const char* env = getenv("QUIB_DRIVE");
  char found[PATH_MAX];
  if (env && *env) {
    dos_set_drive_root(env);
    return 1;
  }
  if (dos_drive_of_program("/proc/self/exe", found, sizeof found) ||
      (programPath && *programPath && dos_drive_of_program(programPath, found, sizeof found))) {
    dos_set_drive_root(found);
    return 1;
  }
  return 0;
}

void dos_drive_from_program(const char* programPath) {
  if (!driveKnown) decideDrive(programPath);
}

const char* dos_drive_root(void) {
  if (!driveKnown && !decideDrive(NULL)) dos_set_drive_root("/");
  return driveRoot;
}

/* Appends one component to out (which names an existing folder when exists is set), matching
   it without regard to case. Returns 0 or -1 when out would overflow. */
static int appendComponent(char* out, size_t outSize, const char* comp, size_t len, int* exists) {
  char name[NAME_MAX + 1];
  size_t used = strlen(out);
  if (len > NAME_MAX) return -1; /* no host name is this long: never a different, shorter one */
  memcpy(name, comp, len);
  name[len] = '\0';
  if (*exists && strcmp(name, ".") != 0 && strcmp(name, "..") != 0) {
    const char* dirName = *out ? out : ".";
    char probe[PATH_MAX];
    struct stat st;
    int direct = snprintf(probe, sizeof probe, "%s%s%s", out, (*out && out[used - 1] != '/') ? "/" : "", name);
    if (direct > 0 && (size_t)direct < sizeof probe && lstat(probe, &st) != 0) {
      DIR* d = opendir(dirName);
      int matched = 0;
      if (d) {
        struct dirent* e;
        while ((e = readdir(d)) != NULL) {
          if (strcasecmp(e->d_name, name) == 0) {
            strncpy(name, e->d_name, NAME_MAX);
            name[NAME_MAX] = '\0';
            matched = 1;
            break;
          }
        }
        closedir(d);
      }
      if (!matched) *exists = 0;
    }
  }
  {
    int needSlash = used > 0 && out[used - 1] != '/';
    size_t add = strlen(name) + (needSlash ? 1 : 0);
    if (used + add + 1 > outSize) return -1;
    if (needSlash) out[used++] = '/';
    strcpy(out + used, name);
  }
  return 0;
}

/* Appends the components of the DOS path p to out, each matched without regard to case while
   the folders so far exist. Returns 0, or -1 (out emptied) when the result does not fit. */
static int appendPath(char* out, size_t outSize, const char* p, int exists) {
  while (*p) {
    const char* start = p;
    while (*p && *p != '\\' && *p != '/') p++;
    if (p > start) {
      if (appendComponent(out, outSize, start, (size_t)(p - start), &exists) != 0) {
        out[0] = '\0';
        return -1;
      }
    }
    while (*p == '\\' || *p == '/') p++;
  }
  if (!out[0]) {
    if (outSize < 2) return -1;
    strcpy(out, ".");
  }
  return 0;
}

int dos_map_path(const char* dosPath, char* out, size_t outSize) {
  const char* p = dosPath;
  int exists = 1;
  if (!out || outSize == 0) return -1;
  out[0] = '\0';
  if (!dosPath) return -1;
  if (p[0] == '/') {
    if (strlen(p) + 1 > outSize) return -1;
    strcpy(out, p);
    return 0;
  }
  if (isalpha((unsigned char)p[0]) && p[1] == ':') p += 2; /* one drive only: the letter names it */
  /* After a drive letter "/" is a root as well: programs wrote "c:/tc/bgi" and "c://tc//bgi". */
  if (*p == '\\' || (p != dosPath && *p == '/')) {
    const char* root = dos_drive_root();
    if (strlen(root) + 1 > outSize) return -1;
    strcpy(out, root);
    while (*p == '\\' || *p == '/') p++;
  }
  return appendPath(out, outSize, p, exists);
}

int dos_map_path_in(const char* hostFolder, const char* dosPath, char* out, size_t outSize) {
  if (!out || outSize == 0) return -1;
  out[0] = '\0';
  if (!dosPath) return -1;
  if (!hostFolder || !*hostFolder || dosPath[0] == '/' || dosPath[0] == '\\' ||
      (isalpha((unsigned char)dosPath[0]) && dosPath[1] == ':'))
    return dos_map_path(dosPath, out, outSize);
  if (strlen(hostFolder) + 1 > outSize) return -1;
  strcpy(out, hostFolder);
  return appendPath(out, outSize, dosPath, 1);
}
