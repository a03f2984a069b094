/* Turns the bytes that a terminal sends for keys into BIOS key codes (scan << 8 | character),
   as getch and kbhit deliver them. A pure function over a byte buffer, so it is tested by
   tables of bytes. */
#ifndef QUIB_KEYDECODE_H
#define QUIB_KEYDECODE_H
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Decodes the key at the start of buf[0..len). final says that no more bytes are coming soon
   (the short wait after ESC ran out), so a lone ESC is the Esc key and a sequence cut short is
   taken byte by byte. Returns the number of bytes used, 0 when more bytes are needed; fills
   keys with 0..2 key codes (a Chinese character typed as UTF-8 gives its two GB2312 bytes;
   an unknown escape sequence gives none) and *count with how many. */
size_t rtl_decode_key(const unsigned char *buf, size_t len, int final, unsigned short keys[2],
                      int *count);

#ifdef __cplusplus
}
#endif
#endif
