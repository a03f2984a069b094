/* Fuzzing the picture readers: every input is written to a file and shown by Imvo's own main,
   which must neither crash nor draw outside display memory. Keys are answered at once;
   the file of each input is written into a folder of the fuzzer's own under TMPDIR. */
#include <setjmp.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

void imvo_main(int argc, char *argv[]);

int rtl_getch(void) { return 13; }
int kbhit(void) { return 1; }

static char picture[4096];
static char driver[4096];
static char folder[4000];
static jmp_buf finished;

/* Imvo ends with exit on its error paths; the harness is built with exit renamed to this, which
   comes back here so that the next input can run. */
void imvo_exit(int status) {
  (void)status;
  longjmp(finished, 1);
}

/* Imvo keeps its file and buffers to the end of the program; here a run is one call, so the
   harness (built with fopen and malloc renamed to these) gives them back after each input. */
static void *blocks[16];
static int blockCount;
static FILE *files[4];
static int fileCount;

void *imvo_malloc(size_t n) {
  void *p = malloc(n);
  if (p && blockCount < 16) blocks[blockCount++] = p;
  return p;
}

FILE *imvo_fopen(const char *path, const char *mode) {
  FILE *f = fopen(path, mode);
  if (f && fileCount < 4) files[fileCount++] = f;
  return f;
}

static void giveBack(void) {
  while (blockCount) free(blocks[--blockCount]);
  while (fileCount) fclose(files[--fileCount]);
}

static void removeFolder(void) {
  remove(picture);
  remove(driver);
  rmdir(folder);
}

int LLVMFuzzerInitialize(int *argc, char ***argv) {
  const char *base = getenv("TMPDIR");
  char *dir = folder;
  FILE *f;
  (void)argc;
  (void)argv;
  snprintf(dir, sizeof folder, "%s/imvofuzzXXXXXX", base && *base ? base : "/tmp");
  if (!mkdtemp(dir) || chdir(dir) != 0) abort();
  snprintf(driver, sizeof driver, "%s/EGAVGA.BGI", dir);
  f = fopen(driver, "wb");
  if (!f) abort();
  fputs("QUIB BGI driver\n", f);
  fclose(f);
  snprintf(picture, sizeof picture, "%s/input.bmp", dir);
  setenv("QUIB_VIDEO", "none", 1);
  atexit(removeFolder);
  return 0;
}

int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size) {
  char *args[3];
  FILE *f = fopen(picture, "wb");
  if (!f) abort();
  if (size) fwrite(data, 1, size, f);
  fclose(f);
  args[0] = (char *)"Imvo";
  args[1] = picture;
  args[2] = NULL;
  if (setjmp(finished) == 0) imvo_main(2, args);
  giveBack();
  return 0;
}
