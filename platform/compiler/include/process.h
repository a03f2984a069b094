/* Ending the program: exit, _exit and abort. */
#ifndef QUIB_PROCESS_H
#define QUIB_PROCESS_H
#include <stdlib.h>
#include <unistd.h>
#endif
