/* GB2312 <-> Unicode through tables built once from the host's iconv. */
#include "gbconv.h"

#include <iconv.h>
#include <stdlib.h>
#include <string.h>

#define ROWS 94
#define CELLS (ROWS * ROWS)

/* Indexed by (lead - 0xA1) * 94 + (trail - 0xA1): the pair B0 A1 is cell 15 * 94 + 0 = 1410. */
static unsigned short toUnicode[CELLS]; /* 0: no character */
struct back { unsigned short cp, gb; };
/* The first backCount entries are in use, sorted by cp once buildTables is done; gb holds the cell
   index, not the two bytes. */
static struct back fromUnicode[CELLS];
static int backCount;
static int ready;

/* Both values are 16-bit, so the difference cannot overflow an int. */
static int byCodePoint(const void *a, const void *b) {
  return (int)((const struct back *)a)->cp - (int)((const struct back *)b)->cp;
}

static void buildTables(void) {
  iconv_t cd;
  int i;
  /* Set before the open, so a failed iconv_open is not tried again: the tables stay empty and
     every lookup finds nothing. */
  ready = 1;
  cd = iconv_open("UCS-2LE", "GB2312");
  if (cd == (iconv_t)-1) return;
  for (i = 0; i < CELLS; ++i) {
    char in[2], outBuf[4];
    char *ip = in, *op = outBuf;
    size_t il = 2, ol = sizeof outBuf;
    in[0] = (char)(0xA1 + i / ROWS);
    in[1] = (char)(0xA1 + i % ROWS);
    /* Puts the converter back in its initial state, so a pair that failed leaves nothing behind
       for the next one. */
    iconv(cd, NULL, NULL, NULL, NULL);
    /* Exactly one 16-bit unit must have come out, which leaves 2 of the 4 output bytes; other
       cells stay 0 and get no reverse entry. */
    if (iconv(cd, &ip, &il, &op, &ol) == (size_t)-1 || ol != 2) continue;
    toUnicode[i] = (unsigned short)((unsigned char)outBuf[0] | ((unsigned char)outBuf[1] << 8));
    fromUnicode[backCount].cp = toUnicode[i];
    fromUnicode[backCount].gb = (unsigned short)i;
    backCount++;
  }
  iconv_close(cd);
  qsort(fromUnicode, (size_t)backCount, sizeof fromUnicode[0], byCodePoint);
}

/* Three bytes are enough because the code points come from the 16-bit table. No terminating zero
   is written. */
static size_t putUtf8(unsigned long cp, char *dst) {
  if (cp < 0x80) {
    dst[0] = (char)cp;
    return 1;
  }
  if (cp < 0x800) {
    dst[0] = (char)(0xC0 | (cp >> 6));
    dst[1] = (char)(0x80 | (cp & 0x3F));
    return 2;
  }
  dst[0] = (char)(0xE0 | (cp >> 12));
  dst[1] = (char)(0x80 | ((cp >> 6) & 0x3F));
  dst[2] = (char)(0x80 | (cp & 0x3F));
  return 3;
}

/* Terminals give CJK characters and full-width forms two columns, the rest one. */
static int isWide(unsigned long cp) {
  return (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7A3) ||
         (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
         (cp >= 0xFF00 && cp <= 0xFF60) || (cp >= 0xFFE0 && cp <= 0xFFE6);
}

static int isLead(unsigned char b) { return b >= 0xA1 && b <= 0xF7; }
static int isTrail(unsigned char b) { return b >= 0xA1 && b <= 0xFE; }
int gb_is_lead(unsigned char b) { return isLead(b); }
int gb_is_trail(unsigned char b) { return isTrail(b); }

size_t gb_pair_to_utf8(unsigned char lead, unsigned char trail, char *dst) {
  unsigned short cp;
  /* These checks also keep the index inside the table: the highest, F7 FE, is 86 * 94 + 93 = 8177
     of 8836 cells. */
  if (!isLead(lead) || !isTrail(trail)) return 0;
  if (!ready) buildTables();
  cp = toUnicode[(lead - 0xA1) * ROWS + (trail - 0xA1)];
  return cp ? putUtf8(cp, dst) : 0;
}

/* Binary search over the sorted reverse table; on a miss, lead and trail are left unwritten. */
int gb_from_unicode(unsigned long cp, unsigned char *lead, unsigned char *trail) {
  int lo = 0, hi;
  if (!ready) buildTables();
  hi = backCount - 1;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    if (fromUnicode[mid].cp == cp) {
      *lead = (unsigned char)(0xA1 + fromUnicode[mid].gb / ROWS);
      *trail = (unsigned char)(0xA1 + fromUnicode[mid].gb % ROWS);
      return 1;
    }
    if (fromUnicode[mid].cp < cp) lo = mid + 1;
    else hi = mid - 1;
  }
  return 0;
}

static size_t pairOut(unsigned char lead, unsigned char trail, char *dst) {
  size_t n = gb_pair_to_utf8(lead, trail, dst);
  if (n == 0) { /* a pair that GB2312 leaves empty: two cells of '?' */
    dst[0] = dst[1] = '?';
    return 2;
  }
  /* A result above 0 means both bytes passed the range checks, so the table can be indexed again
     here. */
  if (!isWide(toUnicode[(lead - 0xA1) * ROWS + (trail - 0xA1)])) dst[n++] = ' ';
  return n;
}

/* Returns 0 while a lead byte waits in s. A held B0 followed by 'A' gives "?A"; followed by A1 it
   gives the pair's character. */
size_t gb_out_feed(struct gb_out *s, unsigned char b, char *dst) {
  size_t n = 0;
  if (s->held) {
    s->held = 0;
    if (isTrail(b)) return pairOut(s->lead, b, dst);
    dst[n++] = '?'; /* the held byte paired with nothing; b is looked at on its own */
  }
  if (isLead(b)) {
    s->lead = b;
    s->held = 1;
  } else if (b >= 0x80) {
    dst[n++] = '?';
  } else {
    dst[n++] = (char)b;
  }
  return n;
}

/* Clears the held byte, so a second call writes nothing. */
size_t gb_out_flush(struct gb_out *s, char *dst) {
  if (!s->held) return 0;
  s->held = 0;
  dst[0] = '?';
  return 1;
}

static size_t charIn(unsigned long cp, unsigned char *dst) {
  unsigned char lead, trail;
  if (cp < 0x80) {
    dst[0] = (unsigned char)cp;
    return 1;
  }
  if (gb_from_unicode(cp, &lead, &trail)) {
    dst[0] = lead;
    dst[1] = trail;
    return 2;
  }
  dst[0] = '?';
  return 1;
}

/* Gathers a sequence in s->buf and returns 0 until its last byte. E5 95 8A gives 5, 15 and 0A
   (hex), joined six bits at a time into U+554A, which charIn turns into B0 A1. */
size_t utf_in_feed(struct utf_in *s, unsigned char b, unsigned char *dst) {
  size_t n = 0;
  if (s->need) {
    if ((b & 0xC0) == 0x80) {
      /* have stays below need, which is at most 4, so the index stays inside buf. */
      s->buf[s->have++] = b;
      if (s->have < s->need) return 0;
      {
        unsigned long cp;
        int i;
        if (s->need == 2) cp = s->buf[0] & 0x1F;
        else if (s->need == 3) cp = s->buf[0] & 0x0F;
        else cp = s->buf[0] & 0x07;
        for (i = 1; i < s->need; ++i) cp = (cp << 6) | (s->buf[i] & 0x3F);
        s->need = s->have = 0;
        return charIn(cp, dst);
      }
    }
    s->need = s->have = 0; /* a sequence cut short: one '?', then b on its own */
    dst[n++] = '?';
  }
  if (b < 0x80) {
    dst[n++] = b;
  } else if ((b & 0xE0) == 0xC0 || (b & 0xF0) == 0xE0 || (b & 0xF8) == 0xF0) {
    s->buf[0] = b;
    s->have = 1;
    /* The lead byte alone fixes the length, 2 to 4 bytes, and a nonzero need marks a sequence as
       open. */
    s->need = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
  } else {
    dst[n++] = '?';
  }
  return n;
}
