/* Directories, the drive, renames and path splitting of DOS on Linux. */
#ifndef QUIB_DOS_DIR_H
#define QUIB_DOS_DIR_H
#include <stddef.h>

/* Buffer sizes of the DOS path pieces (with the terminating zero). */
#ifndef MAXPATH
#define MAXPATH 80
#define MAXDRIVE 3
#define MAXDIR 66
#define MAXFILE 9
#define MAXEXT 5
#endif
/* Flags returned by dos_fnsplit: which pieces the path holds. */
#ifndef WILDCARDS
#define WILDCARDS 0x01
#define EXTENSION 0x02
#define FILENAME 0x04
#define DIRECTORY 0x08
#define DRIVE 0x10
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Splits a DOS or host path into drive ("X:" or ""), directory (up to and with the last '\' or
   '/'), name (the last component before its last '.', at most 8 characters) and extension (from
   that '.', at most 4 characters with the dot). Each piece is cut to its buffer (MAXDRIVE,
   MAXDIR, MAXFILE, MAXEXT bytes), so a long host directory is shortened, never overflowed; any
   piece may be NULL. Returns the flags above. */
int dos_fnsplit(const char* path, char* drive, char* dir, char* name, char* ext);

/* The name of the program that a source path gives (the compiler names its executable so, and
   the run command looks for it): the last component before its last '.', at most 8 characters
   as DOS counted them. In a UTF-8 host name a character other than ASCII counts as 2, as its
   GB2312 form does, so "程序一.c" and "程序二.c" keep their whole names. Returns the length, or
   -1 (and "" in out) when out cannot hold it. */
int dos_program_name(const char* path, char* out, size_t size);

/* Calls visit with each folder of the host PATH in order (empty entries and entries too long for
   a host path are passed over) until it answers non-zero; returns that answer, 0 when none did. */
int dos_each_path_folder(int (*visit)(const char* folder, void* context), void* context);

/* Changes the current directory; a DOS path is mapped first. Returns 0 or -1. */
int dos_chdir(const char* dosOrHostPath);
/* The current directory as a host path, like getcwd; NULL when it does not fit. */
char* dos_getcwd(char* buf, int size);
/* There is one drive, C: getdisk answers 2 (A is 0) and setdisk changes nothing and answers the
   number of drives, 3. */
int dos_getdisk(void);
int dos_setdisk(int drive);

/* Renames a file; both names are mapped. As under DOS an existing file of the new name is not
   replaced: the rename then fails with EEXIST (a change of case only is allowed). Returns 0 or
   -1 with errno set. */
int dos_rename(const char* from, const char* to);

/* Looks for an entry named name in the host folder dir without regard to case. On a match its
   real spelling is written to out and 1 returned; else out gets name as it is and 0 is returned;
   -1 when out is too small. */
int dos_find_entry(const char* dir, const char* name, char* out, size_t outSize);

#ifdef __cplusplus
}
#endif

#endif
