/* The keyboard through the BIOS: bioskey.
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

#endif
