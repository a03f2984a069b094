/* Files by handle in the manner of Turbo C's io.h: the host's open, read, write, close, lseek,
   access and unlink (DOS paths map through the drive), with the text and binary flags that DOS
   knew and the length of an open file. */
#ifndef QUIB_IO_H
#define QUIB_IO_H

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef O_TEXT
#define O_TEXT 0   /* one kind of file here: no line-end translation */
#define O_BINARY 0
#endif

#ifdef __cplusplus
extern "C" {
#endif
/* The length in bytes of the open file, -1 on error. */
long filelength(int handle);
/* 1 at the end of the file, 0 before it, -1 on error. */
int eof(int handle);
#ifdef __cplusplus
}
#endif
#endif
