/* The xterm key sequences (also screen's and tmux's, and the Linux console's F1-F5) and their
   BIOS key codes. Shift, Alt and Ctrl come from the CSI parameter ";m" (2 Shift, 3 Alt, 5 Ctrl). */
#include "keydecode.h"

#include "gbconv.h"

#define KEY(scan, ch) ((unsigned short)(((scan) << 8) | (ch)))

enum { PLAIN, SHIFT, CTRL, ALT };

/* Scan codes of the extended keys, plain / Shift / Ctrl / Alt. */
struct extKey { char id; unsigned char scan[4]; };
static const struct extKey extKeys[] = {
  {'A', {0x48, 0x48, 0x8D, 0x98}}, /* Up */
  {'B', {0x50, 0x50, 0x91, 0xA0}}, /* Down */
  {'C', {0x4D, 0x4D, 0x74, 0x9D}}, /* Right */
  {'D', {0x4B, 0x4B, 0x73, 0x9B}}, /* Left */
  {'H', {0x47, 0x47, 0x77, 0x97}}, /* Home */
  {'F', {0x4F, 0x4F, 0x75, 0x9F}}, /* End */
  {'I', {0x52, 0x52, 0x92, 0xA2}}, /* Insert */
  {'X', {0x53, 0x53, 0x93, 0xA3}}, /* Delete */
  {'U', {0x49, 0x49, 0x84, 0x99}}, /* PgUp */
  {'N', {0x51, 0x51, 0x76, 0xA1}}, /* PgDn */
  {'P', {0x3B, 0x54, 0x5E, 0x68}}, /* F1 */
  {'Q', {0x3C, 0x55, 0x5F, 0x69}},
  {'R', {0x3D, 0x56, 0x60, 0x6A}},
  {'S', {0x3E, 0x57, 0x61, 0x6B}},
  {'5', {0x3F, 0x58, 0x62, 0x6C}},
  {'6', {0x40, 0x59, 0x63, 0x6D}},
  {'7', {0x41, 0x5A, 0x64, 0x6E}},
  {'8', {0x42, 0x5B, 0x65, 0x6F}},
  {'9', {0x43, 0x5C, 0x66, 0x70}},
  {'0', {0x44, 0x5D, 0x67, 0x71}}, /* F10 */
  {'a', {0x85, 0x87, 0x89, 0x8B}}, /* F11 */
  {'b', {0x86, 0x88, 0x8A, 0x8C}}, /* F12 */
};

/* CSI n ~ numbers and the key each stands for. */
static const struct { int n; char id; } tildeKeys[] = {
  {1, 'H'}, {2, 'I'}, {3, 'X'}, {4, 'F'}, {5, 'U'}, {6, 'N'}, {7, 'H'}, {8, 'F'},
  {11, 'P'}, {12, 'Q'}, {13, 'R'}, {14, 'S'}, {15, '5'}, {17, '6'}, {18, '7'}, {19, '8'},
  {20, '9'}, {21, '0'}, {23, 'a'}, {24, 'b'},
};

/* Alt+letter: the scan codes of the letter keys A..Z. */
static const unsigned char letterScan[26] = {
  0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
  0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

static int modifierOf(int m) {
  if (m <= 1) return PLAIN;
  m -= 1; /* bit 0 Shift, bit 1 Alt, bit 2 Ctrl */
  if (m & 4) return CTRL;
  if (m & 2) return ALT;
  return SHIFT;
}

static int extended(char id, int mod, unsigned short keys[2], int *count) {
  size_t i;
  for (i = 0; i < sizeof extKeys / sizeof extKeys[0]; ++i)
    if (extKeys[i].id == id) {
      keys[0] = KEY(extKeys[i].scan[mod], 0);
      *count = 1;
      return 1;
    }
  return 0;
}

/* An ordinary byte: control characters keep the BIOS scan codes that programs look at. */
static unsigned short plainKey(unsigned char c) {
  switch (c) {
    case 13: return KEY(0x1C, 13);
    case 27: return KEY(0x01, 27);
    case 9: return KEY(0x0F, 9);
    case 127: case 8: return KEY(0x0E, 8);
    case 10: return KEY(0x1C, 10);
    default: return KEY(0, c);
  }
}

static unsigned short altKey(unsigned char c) {
  if (c >= 'a' && c <= 'z') return KEY(letterScan[c - 'a'], 0);
  if (c >= 'A' && c <= 'Z') return KEY(letterScan[c - 'A'], 0);
  if (c >= '1' && c <= '9') return KEY(0x78 + (c - '1'), 0);
  if (c == '0') return KEY(0x81, 0);
  if (c == '-') return KEY(0x82, 0);
  if (c == '=') return KEY(0x83, 0);
  return 0;
}

/* ESC [ params final, or ESC O final. Returns bytes used, 0 for more needed. */
static size_t escapeSequence(const unsigned char *buf, size_t len, int final, unsigned short keys[2],
                             int *count) {
  size_t i = 2;
  int params[2] = {0, 0}, np = 0;
  int ss3 = buf[1] == 'O';
  if (!ss3 && len > 2 && buf[2] == '[') { /* Linux console: ESC [ [ A..E are F1..F5 */
    static const char ids[] = "PQRS5";
    if (len < 4) return final ? 3 : 0;
    if (buf[3] >= 'A' && buf[3] <= 'E') extended(ids[buf[3] - 'A'], PLAIN, keys, count);
    return 4;
  }
  for (; i < len; ++i) {
    unsigned char c = buf[i];
    if (c >= '0' && c <= '9') {
      params[np] = params[np] * 10 + (c - '0');
      if (params[np] > 999) params[np] = 999;
    } else if (c == ';') {
      if (np < 1) np++;
    } else if (c >= 0x20 && c <= 0x3F) {
      /* other parameter bytes: kept out of the numbers */
    } else {
      break;
    }
  }
  if (i >= len) return final ? len : 0;
  {
    unsigned char f = buf[i];
    int mod = modifierOf(np >= 1 ? params[1] : (ss3 ? params[0] : 0));
    if (f == '~') {
      size_t k;
      for (k = 0; k < sizeof tildeKeys / sizeof tildeKeys[0]; ++k)
        if (tildeKeys[k].n == params[0]) extended(tildeKeys[k].id, mod, keys, count);
    } else if (f == 'Z') {
      keys[0] = KEY(0x0F, 0); /* Shift+Tab */
      *count = 1;
    } else if (f >= 'A' && f <= 'D') {
      extended((char)f, mod, keys, count);
    } else if (f == 'H' || f == 'F') {
      extended((char)f, mod, keys, count);
    } else if (f >= 'P' && f <= 'S') {
      extended((char)f, mod, keys, count);
    }
    return i + 1;
  }
}

size_t rtl_decode_key(const unsigned char *buf, size_t len, int final, unsigned short keys[2],
                      int *count) {
  *count = 0;
  if (len == 0) return 0;
  if (buf[0] == 27) {
    if (len == 1) {
      if (!final) return 0;
      keys[0] = plainKey(27);
      *count = 1;
      return 1;
    }
    if (buf[1] == '[' || buf[1] == 'O') {
      if (len == 2 && !final) return 0;
      if (len >= 3) return escapeSequence(buf, len, final, keys, count);
      *count = 1;
      if (buf[1] == 'O') { /* nothing after ESC O: Alt+O */
        keys[0] = altKey('O');
        return 2;
      }
      keys[0] = plainKey(27);
      return 1;
    }
    if (buf[1] != 27 && buf[1] >= 0x20 && buf[1] < 0x7F) { /* Alt as an ESC prefix */
      unsigned short k = altKey(buf[1]);
      if (k) {
        keys[0] = k;
        *count = 1;
        return 2;
      }
    }
    keys[0] = plainKey(27);
    *count = 1;
    return 1;
  }
  if (buf[0] >= 0x80) { /* UTF-8: a character in GB2312 gives its two bytes, others '?' */
    size_t need = (buf[0] & 0xE0) == 0xC0 ? 2 : (buf[0] & 0xF0) == 0xE0 ? 3 : (buf[0] & 0xF8) == 0xF0 ? 4 : 1;
    size_t i;
    unsigned long cp;
    unsigned char lead, trail;
    keys[0] = KEY(0, '?');
    *count = 1;
    if (need == 1) return 1;
    for (i = 1; i < need; ++i) {
      if (i >= len) {
        if (!final) {
          *count = 0;
          return 0;
        }
        return len;
      }
      if ((buf[i] & 0xC0) != 0x80) return i; /* cut short: the byte that broke it comes next */
    }
    cp = buf[0] & (need == 2 ? 0x1F : need == 3 ? 0x0F : 0x07);
    for (i = 1; i < need; ++i) cp = (cp << 6) | (buf[i] & 0x3F);
    if (gb_from_unicode(cp, &lead, &trail)) {
      keys[0] = KEY(0, lead);
      keys[1] = KEY(0, trail);
      *count = 2;
    }
    return need;
  }
  keys[0] = plainKey(buf[0]);
  *count = 1;
  return 1;
}
