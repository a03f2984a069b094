/* The keyboard through the BIOS: bioskey.
     bioskey(0)  waits for a key and returns its code: scan code in the high byte, character in
                 the low byte (Esc 0x011B, Enter 0x1C0D, F1 0x3B00, ...)
     bioskey(1)  non-zero when a key is waiting (the key stays waiting)
     bioskey(2)  the Shift-key flags: always 0 here
   It reads the keys through the console's getch, so keys from the terminal and from the
   graphics window both arrive. */
#ifndef QUIB_BIOS_H
#define QUIB_BIOS_H
#include <conio.h>

/* The scan codes of the keys that give an ASCII character, by character. */
static int bios_scan_of(int c) {
  static const char row1[] = "1234567890-=";  /* scan 0x02.. */
  static const char row2[] = "qwertyuiop[]";  /* scan 0x10.. */
  static const char row3[] = "asdfghjkl;'`";  /* scan 0x1E.. */
  static const char row4[] = "\\zxcvbnm,./";  /* scan 0x2B.. */
  static const char shifted1[] = "!@#$%^&*()_+";
  static const char shifted2[] = "QWERTYUIOP{}";
  static const char shifted3[] = "ASDFGHJKL:\"~";
  static const char shifted4[] = "|ZXCVBNM<>?";
  int i;
  switch (c) {
    case 27: return 0x01;
    case 8: return 0x0E;
    case 9: return 0x0F;
    case 13: case 10: return 0x1C;
    case ' ': return 0x39;
  }
  for (i = 0; row1[i]; i++) if (c == row1[i] || c == shifted1[i]) return 0x02 + i;
  for (i = 0; row2[i]; i++) if (c == row2[i] || c == shifted2[i]) return 0x10 + i;
  for (i = 0; row3[i]; i++) if (c == row3[i] || c == shifted3[i]) return 0x1E + i;
  for (i = 0; row4[i]; i++) if (c == row4[i] || c == shifted4[i]) return 0x2B + i;
  if (c >= 1 && c <= 26) return bios_scan_of('a' + c - 1); /* Ctrl + letter */
  return 0;
}

static int bioskey(int cmd) {
  int c;
  if (cmd == 1) return kbhit();
  if (cmd != 0) return 0;
  c = getch();
  if (c == 0) return getch() << 8;
  if (c == 10) c = 13;
  return (bios_scan_of(c) << 8) | (c & 0xFF);
}

#endif
