/* Imvo showing a 640 x 480 picture of 16 colours, uncompressed: from reading the file to the
   key wait. */
#include "bench_graphics_support.h"

/* Writes a BMP file into the throwaway drive, then reports the mean time of repeated imvo_main
   calls on it. */
void imvo_main(int argc, char* argv[]);

int main(void) {
  char picture[4200];
  char* argv[3];
  FILE* f;
  int i, rounds = 20;
  double start, ms;
  unsigned char head[118];
  if (benchDrive() != 0 || chdir(benchDir) != 0) return 1;
  snprintf(picture, sizeof picture, "%s/pic.bmp", benchDir);
  f = fopen(picture, "wb");
  if (!f) return 1;
  /* Fields not set below stay 0, among them the compression field, where 0 means uncompressed. */
  memset(head, 0, sizeof head);
  head[0] = 'B';
  head[1] = 'M';
  /* Pixels start after 14 bytes of file header, 40 of info header and 16 * 4 of palette: 118. */
  head[10] = 118;
  head[14] = 40;
  head[18] = 0x80; /* 640 */
  head[19] = 0x02;
  head[22] = 0xE0; /* 480 */
  head[23] = 0x01;
  head[26] = 1;
  head[28] = 4;
  for (i = 0; i < 16; i++) head[54 + 4 * i + 2] = (unsigned char)(i * 16);
  fwrite(head, 1, sizeof head, f);
  /* A row takes 640 / 2 = 320 bytes, already a multiple of 4, so it needs no padding. */
  for (i = 0; i < 320 * 480; i++) fputc((i * 37) & 0xFF, f);
  fclose(f);
  argv[0] = (char*)"Imvo";
  argv[1] = picture;
  argv[2] = NULL;
  imvo_main(2, argv); /* once to warm the file cache */
  start = benchNow();
  for (i = 0; i < rounds; i++) imvo_main(2, argv);
  ms = (benchNow() - start) * 1000.0 / rounds;
  benchDriveRemove(picture);
  printf("imvo.picture_ms %.2f ms  a 640 x 480 4-bit picture, mean of %d\n", ms, rounds);
  return 0;
}
