/* DOS services in the manner of Turbo C's dos.h: the PC speaker and waiting, the I/O ports,
   interrupts on and off, the current drive, the date and the time of day. */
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

/* The host C library has a getdate of its own, so ours carries a name of its own. */
#define getdate rtl_getdate
void rtl_getdate(struct date *datep);
void gettime(struct time *timep);

#ifdef __cplusplus
}
#endif
#endif
