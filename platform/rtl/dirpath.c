/* dir.h's getcurdir and searchpath, answering in DOS form: a place on the drive is
   "C:\QUIB\USER\X.EXE", in capitals as DOS kept its names (the drive's mapping is blind to
   case, so the answer opens the same file). A place outside the drive keeps its host path. */
#define _GNU_SOURCE
#include <errno.h>
#include <stdio.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dir.h"
#include "dos/dos_dir.h"
#include "dos/dos_path.h"

/* The part of hostPath below the drive with '\' between names ("QUIB\USER"), into out;
   1 when hostPath lies on the drive, else 0 (out then holds hostPath as it is). */
static int under(const char *hostPath, const char *root) {
  size_t len = strcmp(root, "/") == 0 ? 0 : strlen(root);
  if (strncmp(hostPath, root, len) != 0 || (hostPath[len] != '/' && hostPath[len] != '\0')) return -1;
  return (int)len;
}

/* hostPath is a canonical path (getcwd, realpath); the drive's folder is compared as it was
   given and as its canonical form. */
static int belowDrive(const char *hostPath, char *out, size_t n) {
  const char *root = dos_drive_root();
  char real[PATH_MAX];
  int len = under(hostPath, root);
  const char *rest;
  char *p;
  if (len < 0 && realpath(root, real)) len = under(hostPath, real);
  if (len < 0) {
    if (strlen(hostPath) >= n) return -1;
    strcpy(out, hostPath);
    return 0;
  }
  rest = hostPath + len;
  while (*rest == '/') rest++;
  if (strlen(rest) >= n) return -1;
  strcpy(out, rest);
  for (p = out; *p; ++p) {
    if (*p == '/') *p = '\\';
    else if (*p >= 'a' && *p <= 'z') *p = (char)(*p - 'a' + 'A');
  }
  return 1;
}

/* drive: 0 the current one, 1 A, 2 B, 3 C. The path has neither drive nor leading '\'. */
int getcurdir(int drive, char *directory) {
  char cwd[PATH_MAX];
  if (drive != 0 && drive != getdisk() + 1) {
    errno = EINVAL;
    return -1;
  }
  if (!getcwd(cwd, sizeof cwd) || belowDrive(cwd, directory, MAXDIR) < 0) {
    errno = ERANGE;
    return -1;
  }
  return 0;
}

static int isFile(const char *path) {
  struct stat st;
  return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

/* The file's place in the DOS form, into the answer; NULL when it does not fit. */
static char *dosForm(const char *hostPath) {
  static char answer[PATH_MAX + 4];
  char rest[PATH_MAX], canonical[PATH_MAX];
  int onDrive;
  if (!realpath(hostPath, canonical)) return NULL;
  onDrive = belowDrive(canonical, rest, sizeof rest);
  if (onDrive < 0) return NULL;
  if (!onDrive) {
    strcpy(answer, rest);
    return answer;
  }
  answer[0] = (char)('A' + getdisk());
  strcpy(answer + 1, ":\\");
  strcat(answer, rest);
  return answer;
}

/* The file in folder dir, matched without regard to case; 1 when it is there. */
static int lookIn(const char *dir, const char *name, char *out, size_t n) {
  char real[NAME_MAX + 1];
  if (dos_find_entry(dir, name, real, sizeof real) != 1) return 0;
  if ((size_t)snprintf(out, n, "%s%s%s", dir, dir[strlen(dir) - 1] == '/' ? "" : "/", real) >= n) return 0;
  return isFile(out);
}

/* One search of PATH for searchpath: the name and where the host path goes. */
struct PathSearch {
  const char *file;
  char *host;
};

static int lookInFolder(const char *folder, void *context) {
  struct PathSearch *s = (struct PathSearch *)context;
  return folder[0] == '/' && lookIn(folder, s->file, s->host, PATH_MAX);
}

/* A name with a folder is looked for there only; a bare name in the current directory, then
   in each folder of PATH. The answer lives until the next call. */
char *searchpath(const char *file) {
  char host[PATH_MAX], cwd[PATH_MAX];
  struct PathSearch search;
  if (!file || !*file) return NULL;
  if (strpbrk(file, "\\/:")) {
    if (dos_map_path(file, host, sizeof host) != 0 || !isFile(host)) return NULL;
    return dosForm(host);
  }
  if (getcwd(cwd, sizeof cwd) && lookIn(cwd, file, host, sizeof host)) return dosForm(host);
  search.file = file;
  search.host = host;
  return dos_each_path_folder(lookInFolder, &search) ? dosForm(host) : NULL;
}
