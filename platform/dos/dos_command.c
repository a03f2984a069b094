/* The command interpreter stand-in: split, find, map, fork and exec, wait. */
#define _GNU_SOURCE
#include "dos_dir.h"
#include "dos_path.h"
#include "dos_system.h"

#include <ctype.h>
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

/* ---- words ---- */

void dos_free_words(char** words) {
  /* NULL is accepted, so a caller can pass on whatever dos_split_words returned. The walk stops at
     the NULL that ends the array, which is why the splitter restores that terminator after each
     word it stores. */
  if (!words) return;
  for (char** w = words; *w; w++) free(*w);
  free(words);
}

char** dos_split_words(const char* line) {
  size_t cap = 8, count = 0;
  /* Zeroed memory makes an empty or blank line return an array whose first slot is already NULL. */
  char** words = calloc(cap, sizeof *words);
  const char* p = line ? line : "";
  if (!words) return NULL;
  for (;;) {
    char* word;
    size_t len = 0;
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') p++;
    if (!*p) break;
    /* A word can't be longer than the rest of the line, since quotes only ever shrink it, so this
       size needs no later growth. */
    word = malloc(strlen(p) + 1);
    if (!word) {
      dos_free_words(words);
      return NULL;
    }
    {
      int quoted = 0;
      /* Blanks end the word only outside quotes, and quotes may open in the middle of it: a"b c"d
         gives the single word ab cd. An empty pair of quotes yields an empty word, not nothing. */
      while (*p && (quoted || (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n'))) {
        if (*p == '"' && quoted && p[1] == '"') {
          word[len++] = '"'; /* "" inside quotes: a quote of the word itself */
          p += 2;
          continue;
        }
        if (*p == '"') quoted = !quoted;
        else word[len++] = *p;
        p++;
      }
    }
    word[len] = '\0';
    /* Room is needed for the new word and the NULL after it. With cap 8, the eighth word (count 7)
       asks for 9 slots and doubles the array to 16. */
    if (count + 2 > cap) {
      char** more = realloc(words, cap * 2 * sizeof *words);
      if (!more) {
        free(word);
        dos_free_words(words);
        return NULL;
      }
      words = more;
      cap *= 2;
    }
    words[count++] = word;
    /* realloc leaves the new slots unset, so the end mark is written by hand each time. */
    words[count] = NULL;
  }
  return words;
}

int dos_quote_word(const char* word, char* out, size_t outSize) {
  /* need starts at 1 for the terminator. For say"hi it reaches 8, plus 2 for the outer quotes,
     which is 10: nine characters and the zero. */
  size_t need = 1, used = 0;
  /* An empty word must be quoted, or it would vanish when the line is split again. */
  int quote = !*word;
  for (const char* s = word; *s; s++) {
    if (*s == ' ' || *s == '\t' || *s == '"') quote = 1;
    need += *s == '"' ? 2 : 1;
  }
  if (quote) need += 2;
  /* The size is settled before the first write, so a failed call leaves out untouched. */
  if (!out || need > outSize) return -1;
  if (quote) out[used++] = '"';
  for (const char* s = word; *s; s++) {
    if (*s == '"' && quote) out[used++] = '"';
    out[used++] = *s;
  }
  if (quote) out[used++] = '"';
  out[used] = '\0';
  return 0;
}

/* ---- finding the program ---- */

static int isRunnable(const char* path, int batch) {
  struct stat st;
  /* stat follows links, so a link to a regular file counts, while a folder with a matching name
     does not. */
  if (stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  /* A batch file is only read by /bin/sh, so it needs read permission and no execute bit. */
  return access(path, batch ? R_OK : X_OK) == 0;
}

static int hasDosExtension(const char* ext, const char* which) { return strcasecmp(ext, which) == 0; }

/* Looks for base (no directory) in folder dir; fills out. */
static int findIn(const char* dir, const char* base, char* out, size_t outSize, int* isBatch) {
  static const char* const exts[] = {".COM", ".EXE", ".BAT", ""};
  const char* dot = strrchr(base, '.');
  /* A name whose last dot starts no runnable extension ("ex3.5", from ex3.5.c) tries the three
     extensions after it, but never runs as it stands: "VarnoIns.Cfg" stays unrunnable. */
  int runnableDot = dot && (hasDosExtension(dot, ".COM") || hasDosExtension(dot, ".EXE") || hasDosExtension(dot, ".BAT"));
  for (int i = 0; i < 4; i++) {
    char want[NAME_MAX + 1], real[NAME_MAX + 1];
    int batch;
    if (runnableDot) {
      /* A name with a runnable extension is only itself. */
      if (i > 0) break;
      if (strlen(base) > NAME_MAX) return 0;
      strcpy(want, base);
      batch = hasDosExtension(dot, ".BAT");
    } else {
      if (dot && exts[i][0] == '\0') break;
      if (strlen(base) + strlen(exts[i]) > NAME_MAX) return 0;
      strcpy(want, base);
      strcat(want, exts[i]);
      batch = i == 2;
    }
    if (dos_find_entry(dir, want, real, sizeof real) == 1) {
      int n = snprintf(out, outSize, "%s%s%s", dir, dir[strlen(dir) - 1] == '/' ? "" : "/", real);
      if (n < 0 || (size_t)n >= outSize) return -1;
      if (isRunnable(out, batch)) {
        if (isBatch) *isBatch = batch;
        return 1;
      }
    }
  }
  return 0;
}

/* One search of PATH: the name and where the answer goes. */
struct Search {
  const char* name;
  char* out;
  size_t outSize;
  int* isBatch;
};

static int findInFolder(const char* folder, void* context) {
  struct Search* s = (struct Search*)context;
  return findIn(folder, s->name, s->out, s->outSize, s->isBatch);
}

int dos_find_program(const char* name, char* out, size_t outSize, int* isBatch) {
  const char* sep;
  if (!name || !*name || !out || outSize == 0) return 0;
  if (isBatch) *isBatch = 0;
  sep = NULL;
  for (const char* s = name; *s; s++)
    if (*s == '\\' || *s == '/') sep = s;
  if (sep || (isalpha((unsigned char)name[0]) && name[1] == ':')) {
    /* A path: its folder only. */
    char host[PATH_MAX];
    char* slash;
    if (dos_map_path(name, host, sizeof host) != 0) return -1;
    slash = strrchr(host, '/');
    if (!slash) {
      char cwd[PATH_MAX];
      if (!getcwd(cwd, sizeof cwd)) return 0;
      return findIn(cwd, host, out, outSize, isBatch);
    }
    if (slash[1] == '\0') return 0;
    if (slash == host) return findIn("/", slash + 1, out, outSize, isBatch);
    *slash = '\0';
    return findIn(host, slash + 1, out, outSize, isBatch);
  }
  {
    char cwd[PATH_MAX];
    struct Search search;
    int r = getcwd(cwd, sizeof cwd) ? findIn(cwd, name, out, outSize, isBatch) : 0;
    if (r != 0) return r;
    search.name = name;
    search.out = out;
    search.outSize = outSize;
    search.isBatch = isBatch;
    return dos_each_path_folder(findInFolder, &search);
  }
}

/* ---- running ---- */

static int isDosAbsolute(const char* s) {
  return s[0] == '\\' || (isalpha((unsigned char)s[0]) && s[1] == ':' && s[2] == '\\');
}

/* The terminal that the child should own, or -1 when we are not in the foreground of one. */
static int foregroundTerminal(void) {
  /* Owning the terminal means that our process group is its foreground group. Otherwise the child
     stays in our group and the terminal is left alone. */
  if (isatty(STDIN_FILENO) && tcgetpgrp(STDIN_FILENO) == getpgrp()) return STDIN_FILENO;
  return -1;
}

static void giveTerminal(int tty, pid_t pgrp) {
  struct sigaction ign, old;
  sigset_t block, saved;
  /* A negative tty makes this a no-op, so runArgv can call it without a check of its own. */
  if (tty < 0) return;
  /* A background group that sets the foreground gets SIGTTOU; keep it away meanwhile. */
  memset(&ign, 0, sizeof ign);
  ign.sa_handler = SIG_IGN;
  sigemptyset(&ign.sa_mask);
  sigaction(SIGTTOU, &ign, &old);
  sigemptyset(&block);
  sigaddset(&block, SIGTTOU);
  sigprocmask(SIG_BLOCK, &block, &saved);
  tcsetpgrp(tty, pgrp);
  /* The mask goes back while the signal is still ignored, so a SIGTTOU held meanwhile is dropped
     instead of stopping us. */
  sigprocmask(SIG_SETMASK, &saved, NULL);
  sigaction(SIGTTOU, &old, NULL);
}

static int runArgv(const char* file, char* const argv[]) {
  struct sigaction ign, oldInt, oldQuit;
  int tty = foregroundTerminal();
  pid_t pid;
  int status = 0;
  int result;

  fflush(NULL);
  memset(&ign, 0, sizeof ign);
  ign.sa_handler = SIG_IGN;
  sigemptyset(&ign.sa_mask);
  sigaction(SIGINT, &ign, &oldInt);
  sigaction(SIGQUIT, &ign, &oldQuit);

  pid = fork();
  if (pid < 0) {
    sigaction(SIGINT, &oldInt, NULL);
    sigaction(SIGQUIT, &oldQuit, NULL);
    return -1;
  }
  if (pid == 0) {
    sigset_t none;
    static const int defaults[] = {SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU, SIGPIPE, SIGCHLD, SIGTERM, SIGHUP, SIGWINCH};
    for (size_t i = 0; i < sizeof defaults / sizeof defaults[0]; i++) signal(defaults[i], SIG_DFL);
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, NULL);
    if (tty >= 0) {
      setpgid(0, 0);
      giveTerminal(tty, getpid());
    }
    execv(file, argv);
    fprintf(stderr, "%s: %s\n", argv[0], strerror(errno));
    _exit(127);
  }
  if (tty >= 0) {
    setpgid(pid, pid);
    giveTerminal(tty, pid);
  }
  for (;;) {
    pid_t w = waitpid(pid, &status, WUNTRACED);
    if (w < 0 && errno == EINTR) {
      /* A signal came. If it was the terminal going away, the kernel hung up only the session's
         leader: the child in its own group would run on, and be waited for, for ever. */
      if (tty >= 0 && tcgetpgrp(tty) < 0 && errno != EINTR) kill(-pid, SIGHUP);
      continue;
    }
    if (w < 0) {
      result = -1;
      break;
    }
    if (WIFSTOPPED(status)) {
      /* Nothing here can bring a stopped child back later: let it go on at once. */
      giveTerminal(tty, pid);
      kill(tty >= 0 ? -pid : pid, SIGCONT);
      continue;
    }
    result = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
    break;
  }
  giveTerminal(tty, getpgrp());
  sigaction(SIGINT, &oldInt, NULL);
  sigaction(SIGQUIT, &oldQuit, NULL);
  return result;
}

static void clearScreen(void) {
  fputs("\033[H\033[2J", stdout);
  fflush(stdout);
}

/* PAUSE: the command interpreter's message, then one key without echo (the rest of an escape
   sequence that the key sent goes with it). */
static void pauseForKey(void) {
  struct termios saved, raw;
  int tty = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
  unsigned char buf[32];
  fputs("Press any key to continue . . .", stdout);
  fflush(stdout);
  if (tty) {
    raw = saved;
    raw.c_lflag &= (tcflag_t) ~(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }
  while (read(STDIN_FILENO, buf, sizeof buf) < 0 && errno == EINTR) {
  }
  if (tty) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  fputs("\n", stdout);
  fflush(stdout);
}

/* Single quotes around text for a POSIX shell script. */
static void putQuoted(FILE* f, const char* text) {
  fputc('\'', f);
  for (; *text; text++) {
    if (*text == '\'') fputs("'\\''", f);
    else fputc(*text, f);
  }
  fputc('\'', f);
}

/* DOS's EXIT ends the shell in any case: a start-up script for the POSIX shells that defines
   EXIT, Exit, eXiT... (every spelling but "exit", which is the shell's own) after what the
   learner's own start-up file holds. Returns the script's path in out, or 0 when the shell is
   not one that reads such a script (it is then run as it is). */
static int exitScript(const char* shellPath, char* out, size_t outSize, int* isBash) {
  const char* base = strrchr(shellPath, '/');
  const char* tmp = getenv("TMPDIR");
  const char* own;
  FILE* f;
  int fd;
  base = base ? base + 1 : shellPath;
  *isBash = strcmp(base, "bash") == 0;
  if (!*isBash && strcmp(base, "sh") != 0 && strcmp(base, "dash") != 0) return 0;
  if (snprintf(out, outSize, "%s/quib-shell.XXXXXX", tmp && *tmp ? tmp : "/tmp") >= (int)outSize) return 0;
  fd = mkstemp(out);
  if (fd < 0) return 0;
  f = fdopen(fd, "w");
  if (!f) {
    close(fd);
    unlink(out);
    return 0;
  }
  own = *isBash ? NULL : getenv("ENV");
  if (*isBash) {
    fputs("[ -f \"$HOME/.bashrc\" ] && . \"$HOME/.bashrc\"\n", f);
  } else if (own && *own) {
    fputs(". ", f);
    putQuoted(f, own);
    fputc('\n', f);
  }
  for (int mask = 0; mask < 16; mask++) {
    const char* letters = "exit";
    char name[5];
    if (mask == 0) continue;
    for (int i = 0; i < 4; i++) name[i] = (char)((mask >> i & 1) ? toupper((unsigned char)letters[i]) : letters[i]);
    name[4] = '\0';
    fprintf(f, "%s() { exit \"$@\"; }\n", name);
  }
  if (fclose(f) != 0) {
    unlink(out);
    return 0;
  }
  return 1;
}

int dos_shell(void) {
  const char* shell = dos_comspec();
  char* argv[4];
  char path[PATH_MAX], script[PATH_MAX];
  const char* program = shell;
  char* oldEnv = NULL;
  int isBash = 0, haveScript, result;
  if (!strchr(shell, '/')) {
    if (dos_find_program(shell, path, sizeof path, NULL) != 1) {
      puts("Bad command or file name");
      return -1;
    }
    program = path;
  }
  argv[0] = (char*)shell;
  argv[1] = NULL;
  haveScript = exitScript(program, script, sizeof script, &isBash);
  if (haveScript && isBash) {
    argv[1] = "--rcfile";
    argv[2] = script;
    argv[3] = NULL;
  } else if (haveScript) {
    const char* old = getenv("ENV");
    if (old) oldEnv = strdup(old);
    setenv("ENV", script, 1);
  }
  result = runArgv(program, argv);
  if (haveScript) {
    unlink(script);
    if (!isBash) {
      if (oldEnv) setenv("ENV", oldEnv, 1);
      else unsetenv("ENV");
    }
  }
  free(oldEnv);
  return result;
}

int dos_system(const char* commandLine) {
  char** words;
  size_t n = 0;
  char program[PATH_MAX];
  int batch = 0, found, result;
  char** argv;

  if (!commandLine) return -1;
  {
    /* The value of COMSPEC as a whole line starts the shell, whatever blanks its path holds. */
    const char* shell = dos_comspec();
    const char* start = commandLine;
    size_t len;
    while (*start == ' ' || *start == '\t') start++;
    len = strlen(start);
    while (len && (start[len - 1] == ' ' || start[len - 1] == '\t')) len--;
    if (len > 0 && len == strlen(shell) && strncmp(start, shell, len) == 0) return dos_shell();
  }
  words = dos_split_words(commandLine);
  if (!words) return -1;
  while (words[n]) n++;
  if (n == 0) {
    dos_free_words(words);
    return 0;
  }
  if (n == 1 && strcasecmp(words[0], "cls") == 0) {
    dos_free_words(words);
    clearScreen();
    return 0;
  }
  if (strcasecmp(words[0], "pause") == 0) {
    dos_free_words(words);
    pauseForKey();
    return 0;
  }
  found = dos_find_program(words[0], program, sizeof program, &batch);
  if (found != 1) {
    dos_free_words(words);
    puts("Bad command or file name");
    fflush(stdout);
    return -1;
  }
  argv = calloc(n + 2, sizeof *argv);
  if (!argv) {
    dos_free_words(words);
    return -1;
  }
  {
    size_t a = 0;
    if (batch) argv[a++] = "/bin/sh";
    argv[a++] = program; /* as under DOS, a program sees its own full path first */
    for (size_t i = 1; i < n; i++) {
      if (isDosAbsolute(words[i])) {
        char host[PATH_MAX];
        if (dos_map_path(words[i], host, sizeof host) == 0) {
          char* mapped = strdup(host);
          if (mapped) {
            free(words[i]);
            words[i] = mapped;
          }
        }
      }
      argv[a++] = words[i];
    }
    argv[a] = NULL;
  }
  result = runArgv(batch ? "/bin/sh" : program, argv);
  free(argv);
  dos_free_words(words);
  return result;
}
