/* DOS services in the manner of Turbo C's dos.h: the PC speaker and waiting, the I/O ports,
   interrupts on and off, the current drive, memory by segment and offset, far pointers, the
   date and the time of day. */
#ifndef QUIB_DOS_H
#define QUIB_DOS_H

#include <alloc.h>
#include <stdlib.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The speaker: on at a frequency in Hz (only the pitch changes when it is on already; 18 Hz and
   below are ignored), and off. */
void sound(unsigned frequency);
void nosound(void);
/* Waits the given number of milliseconds. */
void delay(unsigned milliseconds);

/* I/O ports. outport writes the low byte to port and the high byte to port + 1. */
void outportb(unsigned port, unsigned char value);
void outport(unsigned port, unsigned value);
unsigned char inportb(unsigned port);
unsigned inport(unsigned port);

/* Hardware interrupts off and on again. */
void disable(void);
void enable(void);

/* The current drive: 0 is A, 1 is B, 2 is C. setdisk returns the number of drives. */
int getdisk(void);
int setdisk(int drive);

struct date {
  int da_year; /* the year, 1980 and on */
  char da_day; /* day of the month, 1-31 */
  char da_mon; /* month, 1-12 */
};

struct time {
  unsigned char ti_min;
  unsigned char ti_hour;
  unsigned char ti_hund; /* hundredths of a second */
  unsigned char ti_sec;
};

/* The registers of the 8086 for int86 and intdos: the word registers and, over the same bytes,
   their halves (al is the low byte of ax). Registers hold 16 bits, whatever int holds. */
struct WORDREGS {
  unsigned short ax, bx, cx, dx, si, di, cflag, flags;
};
struct BYTEREGS {
  unsigned char al, ah, bl, bh, cl, ch, dl, dh;
};
union REGS {
  struct WORDREGS x;
  struct BYTEREGS h;
};
struct SREGS {
  unsigned short es, cs, ss, ds;
};

/* A software interrupt: 0x33 the mouse (ax 0 reset, 1 show, 2 hide, 3 position and buttons,
   4 move, 5 presses, 6 releases, 7/8 ranges), 0x10 the video BIOS (ah 0 mode, 1 cursor shape,
   2 cursor position, 3 read it, 9 and 0x0E characters, 0x0F mode), 0x16 the keyboard (ah 0 wait
   for a key, 1 is one waiting: zero flag clear, 2 Shift flags), 0x21 DOS (ah 1, 2, 6, 7, 8, 0x0B
   characters, 0x19 drive, 0x2A date, 0x2C time, 0x30 version, 0x4C exit). Returns ax. */
int int86(int intno, union REGS *inregs, union REGS *outregs);
int int86x(int intno, union REGS *inregs, union REGS *outregs, struct SREGS *segregs);
int intdos(union REGS *inregs, union REGS *outregs);
int intdosx(union REGS *inregs, union REGS *outregs, struct SREGS *segregs);

/* Memory by segment and offset: a small real-mode memory of the program's own (the first
   megabyte). Segment 0x40 is the BIOS data area: 0x10 the equipment word, 0x13 the memory in KB,
   0x17 the Shift flags, 0x49 the video mode, 0x4A the columns, 0x50 the cursor, 0x6C the tick
   count, 0x84 the rows less one. Segment 0xB800 is the colour text screen: poke and pokeb show
   what they write there, peek and peekb read the screen. peek reads a word, peekb a byte. */
int peek(unsigned segment, unsigned offset);
char peekb(unsigned segment, unsigned offset);
void poke(unsigned segment, unsigned offset, int value);
void pokeb(unsigned segment, unsigned offset, char value);

/* A far pointer to segment:offset of that memory, and the two halves of a far pointer. A
   write through the pointer into the text screen stays in the memory: the screen does not
   show it. Of a pointer to the program's own data, FP_SEG and FP_OFF give the high and low 16
   bits of its host address. */
void *rtl_mk_fp(unsigned segment, unsigned offset);
unsigned rtl_fp_seg(const volatile void *p);
unsigned rtl_fp_off(const volatile void *p);
#define MK_FP(seg, ofs) rtl_mk_fp((unsigned)(seg), (unsigned)(ofs))
#define FP_SEG(fp) rtl_fp_seg((const volatile void *)(fp))
#define FP_OFF(fp) rtl_fp_off((const volatile void *)(fp))

/* The host C library has a getdate of its own, so ours carries a name of its own. */
#define getdate rtl_getdate
void rtl_getdate(struct date *datep);
void gettime(struct time *timep);

#ifdef __cplusplus
}
#endif
#endif
