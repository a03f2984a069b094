/* GB2312 <-> UTF-8 for the host terminal, byte by byte, the way the resident Chinese character
   system showed GB2312 text and took typed Chinese characters. */
#ifndef QUIB_GBCONV_H
#define QUIB_GBCONV_H
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Longest output of one feed call. */
#define GB_OUT_MAX 8

/* GB2312 text going out as UTF-8. A lead byte (0xA1-0xF7) is held until its partner
   (0xA1-0xFE) comes; the pair becomes one character of two terminal columns (a character that
   the terminal shows one column wide is followed by a blank, so columns stay as they were).
   A byte of 0x80 or more that pairs with nothing shows as '?'. */
struct gb_out {
  unsigned char lead;
  int held;
};
size_t gb_out_feed(struct gb_out *s, unsigned char b, char *dst);
/* Gives up a held lead byte ('?'); returns the bytes written. */
size_t gb_out_flush(struct gb_out *s, char *dst);

/* UTF-8 coming in, turned into GB2312 bytes: ASCII passes, a character in GB2312 becomes its
   two bytes, anything else (or a broken sequence) becomes '?'. */
struct utf_in {
  unsigned char buf[4];
  int have, need;
};
size_t utf_in_feed(struct utf_in *s, unsigned char b, unsigned char *dst);

/* The bytes that start a pair (0xA1-0xF7) and that end one (0xA1-0xFE). */
int gb_is_lead(unsigned char b);
int gb_is_trail(unsigned char b);

/* One GB2312 pair as UTF-8 (without the blank); 0 when the pair is no character. */
size_t gb_pair_to_utf8(unsigned char lead, unsigned char trail, char *dst);
/* A Unicode code point as GB2312 pair; 0 when GB2312 does not hold it. */
int gb_from_unicode(unsigned long cp, unsigned char *lead, unsigned char *trail);

#ifdef __cplusplus
}
#endif
#endif
