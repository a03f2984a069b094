/* The keyboard as the BIOS gave it: key codes with the scan code in the high byte. conio's
   queue holds what getch returns, so the scan code of an ASCII key is found again here. */
#include "conio.h"
#include "rtl_bios.h"
#include "rtl_console.h"

/* The scan codes of the keys that give an ASCII character, by character (US layout). */
static int scanOf(int c) {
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
  if (c >= 1 && c <= 26) return scanOf('a' + c - 1); /* Ctrl + letter */
  return 0;
}

static int readKey(void) {
  int c = rtl_getch();
  if (c == 0) return rtl_getch() << 8;
  if (c == 10) c = 13;
  return (scanOf(c) << 8) | (c & 0xFF);
}

int rtl_bios_key_wait(void) { return readKey(); }

/* The key is read and put back at the head of the queue, so getch still gets it next. */
int rtl_bios_key_peek(void) {
  int key;
  if (!kbhit()) return 0;
  key = readKey();
  rtl_key_push_front((unsigned short)key);
  return key;
}

int bioskey(int cmd) {
  switch (cmd) {
    case 0: case 0x10: return rtl_bios_key_wait();
    case 1: case 0x11: return rtl_bios_key_peek();
    default: return 0; /* the Shift flags: none held */
  }
}
