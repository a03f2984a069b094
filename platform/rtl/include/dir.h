/* Directories in the manner of Turbo C's dir.h: searching a folder (findfirst, findnext), the
   pieces of a path, the current directory and drive. Paths are DOS paths ("C:\QUIB\USER\*.C",
   "sub\*.*"), mapped through the drive; host paths pass as they are. */
#ifndef QUIB_DIR_H
#define QUIB_DIR_H

#include <sys/stat.h>
#include <unistd.h>

#ifdef __cplusplus
extern "C" {
#endif

#ifndef MAXPATH
#define MAXPATH 80
#define MAXDRIVE 3
#define MAXDIR 66
#define MAXFILE 9
#define MAXEXT 5
#endif
#ifndef WILDCARDS
#define WILDCARDS 0x01
#define EXTENSION 0x02
#define FILENAME 0x04
#define DIRECTORY 0x08
#define DRIVE 0x10
#endif

/* File attributes: what findfirst looks for besides ordinary files, and what it found. */
#define FA_NORMAL 0x00
#define FA_RDONLY 0x01
#define FA_HIDDEN 0x02 /* names that begin with '.' */
#define FA_SYSTEM 0x04
#define FA_LABEL 0x08
#define FA_DIREC 0x10
#define FA_ARCH 0x20

struct ffblk {
  char ff_reserved[21]; /* the search in progress */
  char ff_attrib;
  unsigned ff_ftime;    /* DOS time: hours << 11 | minutes << 5 | seconds / 2 */
  unsigned ff_fdate;    /* DOS date: (year - 1980) << 9 | month << 5 | day */
  long ff_fsize;
  char ff_name[13];     /* a longer host name is cut */
};

/* The first entry that matches pathname (wildcards * and ? in the last component, without
   regard to case; "*.*" is every name); folders and hidden names only when attrib asks for them.
   Returns 0, or -1 with errno ENOENT when there is none. findnext goes on with the same search. */
int findfirst(const char *pathname, struct ffblk *ffblk, int attrib);
int findnext(struct ffblk *ffblk);

#define fnsplit dos_fnsplit
int dos_fnsplit(const char *path, char *drive, char *dir, char *name, char *ext);

/* DOS's mkdir takes only the path. */
#define mkdir(path, ...) rtl_mkdir(path)
int rtl_mkdir(const char *path);

int getdisk(void);
int setdisk(int drive);

/* The current directory of drive (0 the current drive, 1 A, 2 B, 3 C) without drive and
   leading '\' ("QUIB\USER"), into directory (MAXDIR bytes). Returns 0, or -1 for another drive. */
int getcurdir(int drive, char *directory);
/* The full DOS path of file ("C:\QUIB\BIN\X.EXE"): looked for in its own folder when it
   names one, else in the current directory and then along PATH. NULL when it is nowhere. The
   answer is overwritten by the next call. */
char *searchpath(const char *file);

#ifdef __cplusplus
}
#endif
#endif
