/*
 * Prints keys until Esc, polling with bioskey(1), which leaves the key queued for the bioskey(0)
 * that takes it.
 */
#include <stdio.h>
#include <bios.h>
#include <conio.h>

#define ESC 0x011B

main()
{
    int key;
    while (!bioskey(1))
        ;
    printf("peek %04X\n", bioskey(1));
    while ((key = bioskey(0)) != ESC) {
        if ((key & 0xFF) == 0)
            printf("extended %02X\n", key >> 8);
        else
            printf("ascii %c scan %02X\n", key & 0xFF, key >> 8);
    }
    printf("bye\n");
}
