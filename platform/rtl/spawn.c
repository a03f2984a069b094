/* process.h's spawn calls. Each goes through the command interpreter stand-in as system does:
   the program is found as DOS found it, every argument reaches it as one word (quoted where it
   holds a blank or a quote), and it runs with fork and exec, never through a host shell.
   The calls without 'p' look in the program's own folder, or the current directory, only; those
   with 'p' go on along PATH. */
#define _GNU_SOURCE
#include <errno.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "compiler/include/process.h"
#include "dos/dos_system.h"
#include "rtl_console.h"

/* The command line of program and the arguments after argv[0] (DOS passed argv[0] as the
   program's own path, so the one given is not passed on). */
static char *commandLine(const char *program, char *const argv[]) {
  size_t size = 1, used = 0;
  char *line = NULL;
  int i;
  for (i = -1; i < 0 || (argv && argv[0] && argv[i]); ++i) {
    const char *word = i < 0 ? program : argv[i];
    size_t need = 2 * strlen(word) + 4;
    char *grown;
    if (i == 0) continue;
    grown = realloc(line, size + need);
    if (!grown) {
      free(line);
      return NULL;
    }
    line = grown;
    size += need;
    if (used) line[used++] = ' ';
    if (dos_quote_word(word, line + used, size - used) != 0) {
      free(line);
      return NULL;
    }
    used += strlen(line + used);
  }
  return line;
}

extern char **environ;

/* envp, when not NULL, is the whole environment of the program: it stands in for this
   program's own while the command runs (the program is found along this program's PATH). */
static int spawnIt(int mode, const char *path, char *const argv[], char *const envp[], int alongPath) {
  char **own = environ;
  char found[PATH_MAX];
  char *line;
  int result;
  if (mode != P_WAIT && mode != P_OVERLAY) {
    errno = EINVAL; /* DOS ran one program at a time */
    return -1;
  }
  if (!path || !*path) {
    errno = ENOENT;
    return -1;
  }
  if (!alongPath && !strpbrk(path, "\\/:")) {
    /* The current directory only: the name as a path of that folder. */
    char here[PATH_MAX];
    if (strlen(path) + 3 > sizeof here) {
      errno = ENAMETOOLONG;
      return -1;
    }
    strcpy(here, ".\\");
    strcat(here, path);
    if (dos_find_program(here, found, sizeof found, NULL) != 1) {
      errno = ENOENT;
      return -1;
    }
  } else if (dos_find_program(path, found, sizeof found, NULL) != 1) {
    errno = ENOENT;
    return -1;
  }
  line = commandLine(found, argv);
  if (!line) {
    errno = ENOMEM;
    return -1;
  }
  if (envp) environ = (char **)envp;
  fflush(NULL); /* what the program printed shows before the other program's output */
  rtl_console_cooked();
  result = dos_system(line);
  rtl_console_stream_wrote(); /* the other program moved the terminal's cursor */
  environ = own;
  free(line);
  if (mode == P_OVERLAY && result >= 0) exit(result);
  return result;
}

/* The list of a spawnl call, up to its NULL, as an argv. */
static char **listOf(const char *arg0, va_list *ap) {
  size_t n = 1, cap = 8;
  char **argv = malloc(cap * sizeof *argv);
  const char *a;
  if (!argv) return NULL;
  argv[0] = (char *)arg0;
  if (arg0)
    while ((a = va_arg(*ap, const char *)) != NULL) {
      if (n + 1 >= cap) {
        char **grown = realloc(argv, (cap *= 2) * sizeof *argv);
        if (!grown) {
          free(argv);
          return NULL;
        }
        argv = grown;
      }
      argv[n++] = (char *)a;
    }
  argv[n] = NULL;
  return argv;
}

/* withEnvironment: the list's NULL is followed by the environment. */
static int spawnList(int mode, const char *path, const char *arg0, va_list *ap, int alongPath, int withEnvironment) {
  char **argv = listOf(arg0, ap);
  char *const *envp = NULL;
  int result;
  if (!argv) {
    errno = ENOMEM;
    return -1;
  }
  if (withEnvironment) envp = va_arg(*ap, char *const *);
  result = spawnIt(mode, path, argv, envp, alongPath);
  free(argv);
  return result;
}

int spawnl(int mode, const char *path, const char *arg0, ...) {
  va_list ap;
  int r;
  va_start(ap, arg0);
  r = spawnList(mode, path, arg0, &ap, 0, 0);
  va_end(ap);
  return r;
}

int spawnlp(int mode, const char *path, const char *arg0, ...) {
  va_list ap;
  int r;
  va_start(ap, arg0);
  r = spawnList(mode, path, arg0, &ap, 1, 0);
  va_end(ap);
  return r;
}

int spawnle(int mode, const char *path, const char *arg0, ...) {
  va_list ap;
  int r;
  va_start(ap, arg0);
  r = spawnList(mode, path, arg0, &ap, 0, 1);
  va_end(ap);
  return r;
}

int spawnlpe(int mode, const char *path, const char *arg0, ...) {
  va_list ap;
  int r;
  va_start(ap, arg0);
  r = spawnList(mode, path, arg0, &ap, 1, 1);
  va_end(ap);
  return r;
}

int spawnv(int mode, const char *path, char *const argv[]) { return spawnIt(mode, path, argv, NULL, 0); }
int spawnvp(int mode, const char *path, char *const argv[]) { return spawnIt(mode, path, argv, NULL, 1); }
int spawnve(int mode, const char *path, char *const argv[], char *const envp[]) {
  return spawnIt(mode, path, argv, envp, 0);
}
int spawnvpe(int mode, const char *path, char *const argv[], char *const envp[]) {
  return spawnIt(mode, path, argv, envp, 1);
}
