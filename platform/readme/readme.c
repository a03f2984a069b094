/* Readme.exe: shows the drive's read-me text \Quib\ReadMe.txt page by page.

   The text is GB2312 with DOS line ends; the terminal is UTF-8, so each line is converted on
   the way out. 24 lines a page and a prompt line under them. Space, Enter and PgDn show the next
   page (past the last one the program ends), PgUp the one before, Esc or Q ends the program.
   When standard output is not a terminal the whole text is written out at once. The terminal is
   given back as it was on every way out: the end, Ctrl+C, SIGTERM, SIGHUP; Ctrl+Z stops the
   program in the normal mode and it redraws when it goes on. */
#define _GNU_SOURCE
#include <errno.h>
#include <iconv.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

#include "dos/dos_path.h"

enum { kPageLines = 24, kColumns = 80 };

/* ---- the text ---- */

typedef struct {
  char** lines; /* GB2312, at most 80 bytes each, a double-byte character never cut */
  int count;
} Text;

static int addLine(Text* t, const char* s, size_t n) {
  char** more = realloc(t->lines, (size_t)(t->count + 1) * sizeof *more);
  char* line = malloc(n + 1);
  if (!more || !line) {
    free(line);
    if (more) t->lines = more;
    return -1;
  }
  t->lines = more;
  memcpy(line, s, n);
  line[n] = '\0';
  t->lines[t->count++] = line;
  return 0;
}

/* Splits one line of the file into screen lines of at most 80 columns; tabs go to the next
   multiple of 8. */
static int addWrapped(Text* t, const unsigned char* s, size_t n) {
  char row[kColumns + 1];
  size_t used = 0;
  for (size_t i = 0; i < n; i++) {
    unsigned char c = s[i];
    if (c == '\t') {
      size_t to = (used / 8 + 1) * 8;
      if (to > kColumns) to = kColumns;
      while (used < to) row[used++] = ' ';
    } else if (c >= 0xA1 && c <= 0xF7 && i + 1 < n && s[i + 1] >= 0xA1 && s[i + 1] <= 0xFE) {
      if (used + 2 > kColumns) {
        if (addLine(t, row, used) != 0) return -1;
        used = 0;
      }
      row[used++] = (char)c;
      row[used++] = (char)s[++i];
    } else {
      row[used++] = (char)(c < 0x20 || c >= 0x80 ? '?' : c);
    }
    if (used >= kColumns) {
      if (addLine(t, row, used) != 0) return -1;
      used = 0;
    }
  }
  return addLine(t, row, used);
}

static int loadText(const char* path, Text* t) {
  FILE* f = fopen(path, "rb");
  unsigned char* data = NULL;
  size_t size = 0, cap = 0;
  if (!f) return -1;
  for (;;) {
    if (size == cap) {
      unsigned char* more = realloc(data, cap ? cap * 2 : 8192);
      if (!more) break;
      data = more;
      cap = cap ? cap * 2 : 8192;
    }
    size_t got = fread(data + size, 1, cap - size, f);
    if (got == 0) break;
    size += got;
  }
  fclose(f);
  if (!data) return -1;
  size_t start = 0;
  for (size_t i = 0; i <= size; i++) {
    if (i == size || data[i] == '\n' || data[i] == 0x1A) {
      size_t end = i;
      if (end > start && data[end - 1] == '\r') end--;
      if (i < size || end > start)
        if (addWrapped(t, data + start, end - start) != 0) break;
      if (i < size && data[i] == 0x1A) break; /* DOS end of file */
      start = i + 1;
    }
  }
  free(data);
  return 0;
}

/* ---- output ---- */

static iconv_t toUtf8 = (iconv_t)-1;

/* Writes a GB2312 string to standard output as UTF-8; a byte that converts to nothing shows
   as '?'. */
static void putGb(const char* s) {
  size_t left = strlen(s);
  char* in = (char*)s;
  while (left > 0) {
    char buf[512];
    char* out = buf;
    size_t room = sizeof buf;
    size_t r = toUtf8 == (iconv_t)-1 ? (size_t)-1 : iconv(toUtf8, &in, &left, &out, &room);
    fwrite(buf, 1, (size_t)(out - buf), stdout);
    if (r == (size_t)-1 && errno != E2BIG) {
      fputc('?', stdout);
      in++;
      left--;
    }
  }
}

/* "第" "页" ... the prompt: " 空格/回车/PgDn 下一页   PgUp 上一页   Esc 退出" */
static const char kPage[] = "\xb5\xda"; /* 第 */
static const char kPageEnd[] = "\xd2\xb3"; /* 页 */
static const char kKeys[] =
    "   \xbf\xd5\xb8\xf1/\xbb\xd8\xb3\xb5/PgDn \xcf\xc2\xd2\xbb\xd2\xb3   "
    "PgUp \xc9\xcf\xd2\xbb\xd2\xb3   Esc \xcd\xcb\xb3\xf6"; /* 空格/回车/PgDn 下一页 PgUp 上一页 Esc 退出 */
static const char kNoFile[] = "\xd5\xd2\xb2\xbb\xb5\xbd\xcb\xb5\xc3\xf7\xce\xc4\xbc\xfe"; /* 找不到说明文件 */

static void showPage(const Text* t, int page, int pages) {
  char prompt[160];
  fputs("\033[H\033[2J", stdout);
  for (int i = 0; i < kPageLines; i++) {
    int n = page * kPageLines + i;
    if (n >= t->count) break;
    fprintf(stdout, "\033[%d;1H", i + 1);
    putGb(t->lines[n]);
  }
  snprintf(prompt, sizeof prompt, " %s %d/%d %s%s", kPage, page + 1, pages, kPageEnd, kKeys);
  fprintf(stdout, "\033[%d;1H\033[0;30;47m\033[K", kPageLines + 1);
  putGb(prompt);
  fputs("\033[0m", stdout);
  fflush(stdout);
}

/* ---- the terminal ---- */

static struct termios saved;
static int rawOn = 0;
static volatile sig_atomic_t redrawWanted = 0;

static void enterRaw(void) {
  struct termios raw = saved;
  raw.c_lflag &= (tcflag_t) ~(ICANON | ECHO);
  raw.c_iflag &= (tcflag_t) ~(ICRNL | IXON);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
  (void)!write(STDOUT_FILENO, "\033[?1049h\033[?25l", 14);
  rawOn = 1;
}

static void leaveRaw(void) {
  if (!rawOn) return;
  (void)!write(STDOUT_FILENO, "\033[0m\033[?25h\033[?1049l", 19);
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
  rawOn = 0;
}

static void onEndSignal(int sig) {
  leaveRaw();
  signal(sig, SIG_DFL);
  raise(sig);
}

static void onStop(int sig) {
  (void)sig;
  leaveRaw();
  signal(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);
}

static void onContinue(int sig) {
  (void)sig;
  signal(SIGTSTP, onStop);
  enterRaw();
  redrawWanted = 1;
}

static void catchSignals(void) {
  struct sigaction sa;
  memset(&sa, 0, sizeof sa);
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = onEndSignal;
  sigaction(SIGINT, &sa, NULL);
  sigaction(SIGTERM, &sa, NULL);
  sigaction(SIGHUP, &sa, NULL);
  sigaction(SIGQUIT, &sa, NULL);
  sa.sa_handler = onStop;
  sigaction(SIGTSTP, &sa, NULL);
  sa.sa_handler = onContinue;
  sigaction(SIGCONT, &sa, NULL);
}

enum Key { kNone, kNext, kBack, kQuit };

static int waitByte(int ms) {
  struct pollfd p = {STDIN_FILENO, POLLIN, 0};
  unsigned char c;
  if (poll(&p, 1, ms) <= 0) return -1;
  if (read(STDIN_FILENO, &c, 1) != 1) return -1;
  return c;
}

static enum Key readKey(void) {
  unsigned char c;
  ssize_t n = read(STDIN_FILENO, &c, 1);
  if (n == 0) return kQuit;
  if (n < 0) return errno == EINTR ? kNone : kQuit;
  if (c == ' ' || c == '\r' || c == '\n') return kNext;
  if (c == 'q' || c == 'Q') return kQuit;
  if (c == 0x1B) {
    int b = waitByte(50);
    if (b < 0) return kQuit; /* Esc alone */
    if (b == '[' || b == 'O') {
      int d = waitByte(50), e;
      if (d == '5' || d == '6') {
        e = waitByte(50);
        if (e == '~') return d == '6' ? kNext : kBack;
      }
      while (d >= 0 && !(d >= 0x40 && d <= 0x7E)) d = waitByte(50); /* rest of an unknown key */
    }
  }
  return kNone;
}

int main(int argc, char** argv) {
  char path[PATH_MAX];
  Text text = {NULL, 0};
  (void)argc;
  dos_drive_from_program(argv[0]);
  toUtf8 = iconv_open("UTF-8", "GB2312");
  if (dos_map_path("\\Quib\\ReadMe.txt", path, sizeof path) != 0 || loadText(path, &text) != 0) {
    putGb(kNoFile);
    printf(": \\Quib\\ReadMe.txt\n");
    return 1;
  }
  if (!isatty(STDOUT_FILENO) || !isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved) != 0) {
    for (int i = 0; i < text.count; i++) {
      putGb(text.lines[i]);
      fputc('\n', stdout);
    }
    return 0;
  }
  int pages = text.count == 0 ? 1 : (text.count + kPageLines - 1) / kPageLines;
  int page = 0;
  catchSignals();
  atexit(leaveRaw);
  enterRaw();
  showPage(&text, page, pages);
  for (;;) {
    enum Key k = readKey();
    if (redrawWanted) {
      redrawWanted = 0;
      showPage(&text, page, pages);
    }
    if (k == kQuit) break;
    if (k == kNext) {
      if (page + 1 >= pages) break;
      showPage(&text, ++page, pages);
    } else if (k == kBack && page > 0) {
      showPage(&text, --page, pages);
    }
  }
  leaveRaw();
  return 0;
}
