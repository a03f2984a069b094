/* The adapter itself: display memory in four planes, the latches, the graphics controller, the
   sequencer's Map Mask, the attribute palette and the DAC. Everything a program reaches goes
   through the port and memory calls of vga.h, so the rules here are the adapter's rules. */
#include "vga.h"
#include "vga_internal.h"

#include <string.h>

/* Graphics controller register numbers. */
enum {
  GC_SET_RESET = 0,
  GC_ENABLE_SET_RESET = 1,
  GC_COLOR_COMPARE = 2,
  GC_DATA_ROTATE = 3,
  GC_READ_MAP = 4,
  GC_MODE = 5,
  GC_MISC = 6,
  GC_COLOR_DONT_CARE = 7,
  GC_BIT_MASK = 8,
  GC_COUNT = 9
};

/* The bits that each graphics controller register really holds; the rest read back as 0. */
static const unsigned char gcBits[GC_COUNT] = {0x0F, 0x0F, 0x0F, 0x1F, 0x03, 0x7B, 0x0F, 0x0F, 0xFF};

/* Each byte holds eight neighbouring pixels, bit 7 the leftmost, and a pixel's colour number has
   its bit p in planes[p]. */
static unsigned char planes[4][VGA_PLANE_SIZE];
/* Filled by vga_read alone and merged in by vga_write, so a write that should keep some of a
   byte's pixels needs a read of the same offset first. */
static unsigned char latch[4];
static unsigned char gc[GC_COUNT];
static unsigned char gcIndex;
static unsigned char seq[8];
static unsigned char seqIndex;
static unsigned char attribute[16];
static unsigned char dac[256][3];
/* The indexes are bytes, so after register 255 they wrap to 0 and stay inside dac; the phases
   count 0, 1, 2 for red, green, blue. */
static unsigned char dacWriteIndex, dacReadIndex, dacWritePhase, dacReadPhase;
static int dacReading; /* 3C7h answers 3 after a read index was set, 0 after a write index */
static int interruptsOn = 1;
static unsigned long writesSinceRefresh;
static unsigned long registerWrites;

/* ---- display memory ---- */

unsigned char vga_read(unsigned offset) {
  int p;
  /* Returns before the latches load, so a read outside the window leaves them as they were. */
  if (offset >= VGA_PLANE_SIZE) return 0xFF; /* nothing answers outside the window */
  for (p = 0; p < 4; p++) latch[p] = planes[p][offset];
  if (gc[GC_MODE] & 0x08) {
    /* read mode 1: a bit is set where the pixel's colour matches Color Compare in every plane
       that Color Don't Care includes */
    unsigned char result = 0xFF;
    for (p = 0; p < 4; p++) {
      if (gc[GC_COLOR_DONT_CARE] & (1u << p)) {
        unsigned char want = (gc[GC_COLOR_COMPARE] & (1u << p)) ? 0xFF : 0x00;
        /* The XOR has a 1 where the plane differs from the wanted bit, and the inversion turns
           that into a match: latch F0h with want FFh gives F0h. With no plane included the result
           stays FFh. */
        result &= (unsigned char)~(latch[p] ^ want);
      }
    }
    return result;
  }
  return latch[gc[GC_READ_MAP] & 3];
}

/* Rotates right by the low three bits of Data Rotate: 01h with a count of 3 becomes 20h. */
static unsigned char rotate(unsigned char v) {
  unsigned n = gc[GC_DATA_ROTATE] & 7;
  return n ? (unsigned char)((v >> n) | (v << (8 - n))) : v;
}

/* Bits 3-4 of Data Rotate choose the operation, so 10h means OR and 18h XOR. The operand is the
   latch, not the byte now in the plane. */
static unsigned char combine(unsigned char v, unsigned char l) {
  switch ((gc[GC_DATA_ROTATE] >> 3) & 3) {
    case 1: return v & l;
    case 2: return v | l;
    case 3: return v ^ l;
    default: return v;
  }
}

void vga_write(unsigned offset, unsigned char value) {
  unsigned char mask = gc[GC_BIT_MASK];
  unsigned char enabled = seq[2] & 0x0F;
  int p;
  if (offset >= VGA_PLANE_SIZE) return; /* never outside display memory */
  switch (gc[GC_MODE] & 3) {
    case 0: {
      unsigned char data = rotate(value);
      for (p = 0; p < 4; p++) {
        unsigned char v = data;
        /* Set/Reset replaces the rotated byte per plane, before the logical operation. With
           Set/Reset 0Ah enabled on all four planes, planes 1 and 3 get FFh, planes 0 and 2 get
           00h, and the written value has no effect. */
        if (gc[GC_ENABLE_SET_RESET] & (1u << p)) v = (gc[GC_SET_RESET] & (1u << p)) ? 0xFF : 0x00;
        v = combine(v, latch[p]);
        /* Bits outside the mask are taken from the latch. With mask 80h, v FFh and latch 01h the
           plane gets 81h. */
        if (enabled & (1u << p)) planes[p][offset] = (unsigned char)((v & mask) | (latch[p] & ~mask));
      }
      break;
    }
    case 1: /* the latches go straight back */
      for (p = 0; p < 4; p++)
        if (enabled & (1u << p)) planes[p][offset] = latch[p];
      break;
    case 2:
      for (p = 0; p < 4; p++) {
        /* Write mode 2 takes the low four bits of the value as a colour, without rotation: 5 gives
           FFh for planes 0 and 2. Bit Mask then picks the pixels. */
        unsigned char v = (value & (1u << p)) ? 0xFF : 0x00;
        v = combine(v, latch[p]);
        if (enabled & (1u << p)) planes[p][offset] = (unsigned char)((v & mask) | (latch[p] & ~mask));
      }
      break;
    case 3: {
      /* In write mode 3 the written byte only narrows the mask, while the colour comes from
         Set/Reset whatever Enable Set/Reset holds. */
      unsigned char m = (unsigned char)(rotate(value) & mask);
      for (p = 0; p < 4; p++) {
        unsigned char v = (gc[GC_SET_RESET] & (1u << p)) ? 0xFF : 0x00;
        v = combine(v, latch[p]);
        if (enabled & (1u << p)) planes[p][offset] = (unsigned char)((v & m) | (latch[p] & ~m));
      }
      break;
    }
  }
  /* The window presenter refreshes from the drawing itself, now and then. */
  if (++writesSinceRefresh >= 4096) {
    writesSinceRefresh = 0;
    vga_presenter_tick();
  }
  vga_presenter_dirty();
}

/* ---- ports ---- */

static void dacWrite(unsigned char value) {
  /* Each component takes effect at once, without waiting for the full triple. */
  dac[dacWriteIndex][dacWritePhase] = value & 0x3F;
  if (++dacWritePhase == 3) {
    dacWritePhase = 0;
    dacWriteIndex++;
  }
  vga_presenter_dirty();
}

/* Reading moves the position on, so inportb(0x3C9) has a side effect; three reads deliver one
   register. The write position is separate and does not move. */
static unsigned char dacRead(void) {
  unsigned char v = dac[dacReadIndex][dacReadPhase];
  if (++dacReadPhase == 3) {
    dacReadPhase = 0;
    dacReadIndex++;
  }
  return v;
}

void outportb(unsigned port, unsigned char value) {
  /* Index and data writes both count, even when the value stays the same; the DAC ports do not. */
  if (port == 0x3C4 || port == 0x3C5 || port == 0x3CE || port == 0x3CF) registerWrites++;
  switch (port) {
    /* Masking to 0-7 keeps every later access through seqIndex inside seq. */
    case 0x3C4: seqIndex = value & 7; break;
    case 0x3C5: seq[seqIndex] = (seqIndex == 2) ? (value & 0x0F) : value; break;
    case 0x3CE: gcIndex = value & 0x0F; break;
    case 0x3CF:
      /* Indexes 9 to 15 can be selected but hold nothing: writes to them are dropped and inportb
         reads 0. */
      if (gcIndex < GC_COUNT) gc[gcIndex] = value & gcBits[gcIndex];
      break;
    case 0x3C7:
      dacReadIndex = value;
      dacReadPhase = 0;
      dacReading = 1;
      break;
    case 0x3C8:
      dacWriteIndex = value;
      dacWritePhase = 0;
      dacReading = 0;
      break;
    case 0x3C9: dacWrite(value); break;
    default: break; /* ports of other devices: nothing here */
  }
}

/* The low byte must go first, because it selects the register that the high byte then fills:
   outport(0x3C4, 0x0102) selects sequencer register 2 and writes 1 to it. */
void outport(unsigned port, unsigned value) {
  outportb(port, (unsigned char)(value & 0xFF));
  outportb(port + 1, (unsigned char)((value >> 8) & 0xFF));
}

unsigned char inportb(unsigned port) {
  switch (port) {
    case 0x3C4: return seqIndex;
    case 0x3C5: return seq[seqIndex];
    case 0x3CE: return gcIndex;
    case 0x3CF: return gcIndex < GC_COUNT ? gc[gcIndex] : 0;
    case 0x3C7: return dacReading ? 3 : 0;
    case 0x3C8: return dacWriteIndex;
    case 0x3C9: return dacRead();
    default: return 0xFF;
  }
}

/* Two statements fix the order of the reads, which matters where reading a port changes state, as
   at 3C9h. */
unsigned inport(unsigned port) {
  unsigned lo = inportb(port);
  unsigned hi = inportb(port + 1);
  return lo | (hi << 8);
}

/* ---- interrupts ---- */

void disable(void) { interruptsOn = 0; }
/* A plain flag, not a counter: one enable undoes any number of disable calls. */
void enable(void) { interruptsOn = 1; }
int vga_interrupts_enabled(void) { return interruptsOn; }

/* ---- mode, palette, pixels ---- */

/* The 64 colours of the 16-colour modes: bits 0-2 two thirds of blue, green, red; bits 3-5 one
   third of each. */
static void loadStandardColours(void) {
  int i;
  memset(dac, 0, sizeof dac);
  for (i = 0; i < 64; i++) {
    /* Value 20 has bits 2 and 4 set, giving red 42, green 21 and blue 0, a brown; 63 gives 63 in
       all three. */
    dac[i][0] = (unsigned char)(((i & 4) ? 42 : 0) + ((i & 32) ? 21 : 0));
    dac[i][1] = (unsigned char)(((i & 2) ? 42 : 0) + ((i & 16) ? 21 : 0));
    dac[i][2] = (unsigned char)(((i & 1) ? 42 : 0) + ((i & 8) ? 21 : 0));
  }
}

void vga_set_mode_12h(void) {
  /* Colour 6 goes to DAC register 20 and colours 8 to 15 to registers 56 to 63, so the colour
     number and the DAC register differ for these. */
  static const unsigned char standardAttribute[16] = {0, 1, 2, 3, 4, 5, 20, 7,
                                                      56, 57, 58, 59, 60, 61, 62, 63};
  memset(planes, 0, sizeof planes);
  memset(latch, 0, sizeof latch);
  /* The registers below are set without going through the ports, so the change is counted here for
     callers that compare vga_register_writes. */
  registerWrites++;
  memset(gc, 0, sizeof gc);
  gc[GC_MISC] = 0x05;
  gc[GC_COLOR_DONT_CARE] = 0x0F;
  /* With a mask of 0 a write in mode 0 would only put the latches back. */
  gc[GC_BIT_MASK] = 0xFF;
  gcIndex = 0;
  memset(seq, 0, sizeof seq);
  /* Map Mask must enable all four planes, or writes would leave some unchanged. */
  seq[2] = 0x0F;
  seqIndex = 0;
  memcpy(attribute, standardAttribute, sizeof attribute);
  loadStandardColours();
  dacWriteIndex = dacReadIndex = 0;
  dacWritePhase = dacReadPhase = 0;
  dacReading = 0;
  vga_presenter_open();
  vga_presenter_dirty();
}

int vga_pixel(int x, int y) {
  unsigned offset;
  unsigned char bit;
  if (x < 0 || y < 0 || x >= VGA_WIDTH || y >= VGA_HEIGHT) return -1;
  /* A row is 640 / 8 = 80 bytes. Pixel (10, 2) lies at offset 161, bit 20h. */
  offset = (unsigned)y * 80u + (unsigned)x / 8u;
  bit = (unsigned char)(0x80u >> (x & 7));
  return ((planes[0][offset] & bit) ? 1 : 0) | ((planes[1][offset] & bit) ? 2 : 0) |
         ((planes[2][offset] & bit) ? 4 : 0) | ((planes[3][offset] & bit) ? 8 : 0);
}

static unsigned long dacRgb(int reg) {
  /* six bits to eight: the top bits repeat into the bottom so that 63 is 255 */
  unsigned r = dac[reg][0], g = dac[reg][1], b = dac[reg][2];
  /* A component of 42 becomes 168 + 2 = 170 (AAh), and 21 becomes 85 (55h). */
  r = (r << 2) | (r >> 4);
  g = (g << 2) | (g >> 4);
  b = (b << 2) | (b >> 4);
  return ((unsigned long)r << 16) | ((unsigned long)g << 8) | b;
}

unsigned long vga_pixel_rgb(int x, int y) {
  int v = vga_pixel(x, y);
  /* Outside the screen the answer equals black; only vga_pixel tells the two apart. */
  if (v < 0) return 0;
  return dacRgb(attribute[v]);
}

/* The caller provides room for 640 * 480 values. The sixteen colours are resolved once up front,
   so the loop needs only a table lookup per pixel. */
void vga_frame_rgb(unsigned long* out) {
  unsigned long colour[16];
  int i, x, y;
  for (i = 0; i < 16; i++) colour[i] = dacRgb(attribute[i]);
  for (y = 0; y < VGA_HEIGHT; y++) {
    const unsigned row = (unsigned)y * 80u;
    for (x = 0; x < VGA_WIDTH; x += 8) {
      unsigned o = row + (unsigned)x / 8u;
      unsigned char p0 = planes[0][o], p1 = planes[1][o], p2 = planes[2][o], p3 = planes[3][o];
      int b;
      for (b = 0; b < 8; b++) {
        unsigned char m = (unsigned char)(0x80u >> b);
        int v = ((p0 & m) ? 1 : 0) | ((p1 & m) ? 2 : 0) | ((p2 & m) ? 4 : 0) | ((p3 & m) ? 8 : 0);
        *out++ = colour[v];
      }
    }
  }
}

int vga_attribute(int index) { return (index >= 0 && index < 16) ? attribute[index] : -1; }

void vga_set_attribute(int index, int dacRegister) {
  if (index < 0 || index >= 16) return;
  /* Six bits are kept, so colours reach only DAC registers 0 to 63. */
  attribute[index] = (unsigned char)(dacRegister & 0x3F);
  vga_presenter_dirty();
}

void vga_dac_get(int reg, unsigned char* r, unsigned char* g, unsigned char* b) {
  /* Wraps instead of failing: 256 reads register 0. */
  reg &= 0xFF;
  *r = dac[reg][0];
  *g = dac[reg][1];
  *b = dac[reg][2];
}

/* Unlike vga_read this leaves the latches alone, so looking at memory does not disturb a drawing
   in progress. */
unsigned char vga_plane_byte(int plane, unsigned offset) {
  if (plane < 0 || plane > 3 || offset >= VGA_PLANE_SIZE) return 0;
  return planes[plane][offset];
}

unsigned long vga_register_writes(void) { return registerWrites; }

unsigned char vga_latch(int plane) { return (plane >= 0 && plane < 4) ? latch[plane] : 0; }
