/* The BIOS: the keyboard (bioskey), the clock (biostime), the printer (biosprint) and the serial
   ports (bioscom).

   The keyboard: bioskey.
     bioskey(0)  waits for a key and returns its code: scan code in the high byte, character in
                 the low byte (Esc 0x011B, Enter 0x1C0D, F1 0x3B00, ...)
     bioskey(1)  the code of the key that is waiting (it stays waiting), 0 when none is
     bioskey(2)  the Shift-key flags: always 0 here
   It reads the keys through the console's getch, so keys from the terminal and from the
   graphics window both arrive. */
#ifndef QUIB_BIOS_H
#define QUIB_BIOS_H
#include <conio.h>

/* 0x10, 0x11 and 0x12 are the same for the extended keyboard. */
int bioskey(int cmd);

/* The clock's tick count since midnight, 18.2 ticks a second: biostime(0, 0) reads it,
   biostime(1, newtime) sets it (for this program only). */
long biostime(int cmd, long newtime);

/* The printer on port 0 (LPT1) and up: cmd 0 prints abyte, 1 initializes, 2 reads the status.
   Returns the status byte: 0x01 time-out, 0x08 I/O error, 0x10 selected, 0x20 out of paper,
   0x40 acknowledge, 0x80 not busy. There is no printer here: always time-out and I/O error. */
int biosprint(int cmd, int abyte, int port);

/* The serial port 0 (COM1) and up: cmd 0 sets the line from abyte, 1 sends abyte, 2 receives,
   3 reads the status. The line status in the high byte, the modem status (or the received
   character) in the low byte. There is no port here: always the time-out bit, 0x8000. */
int bioscom(int cmd, char abyte, int port);

#endif
