/* DOS paths on Linux. The folder that holds Quib/ plays the part of the current drive. */
#ifndef QUIB_DOS_PATH_H
#define QUIB_DOS_PATH_H
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The host folder of the drive, decided at the first need and kept for the run: QUIB_DRIVE when
   set (a relative one made absolute against the current directory of that moment), else the
   folder above the nearest folder named Quib (any case) that holds the running program file,
   else "/". Always absolute; no trailing slash unless it is "/". */
const char* dos_drive_root(void);
/* Sets the drive folder for the rest of the run (start-up and tests), made absolute. */
void dos_set_drive_root(const char* hostFolder);
/* The drive of a program file, into out: the folder above the nearest folder named Quib (any
   case) that holds the file, directly or further up (<drive>/Quib/Quib, <drive>/Quib/Readme.exe,
   <drive>/Quib/Bin/Zumc.Exe). Returns 1 when found, else 0. */
int dos_drive_of_program(const char* programPath, char* out, size_t n);
/* Decides the drive now, unless it is decided already; programPath (such as <drive>/Quib/Quib)
   serves when the running program file cannot be read. QUIB_DRIVE still wins. */
void dos_drive_from_program(const char* programPath);

/* Maps a DOS path to a host path: backslashes become slashes; a leading "\" or "X:\" means the
   drive; each component is matched without regard to case against what exists, and one that does
   not exist keeps its spelling. A path that begins with "/" is a host path and passes unchanged.
   Returns 0, or -1 when the result does not fit (out then holds an empty string). */
int dos_map_path(const char* dosPath, char* out, size_t outSize);
/* The same, with a relative DOS path taken from the host folder hostFolder instead of the
   current directory (a name typed in a dialog that lists another folder). */
int dos_map_path_in(const char* hostFolder, const char* dosPath, char* out, size_t outSize);

#ifdef __cplusplus
}

#include <string>
#include <string_view>
namespace dos {
// The host path of a DOS path (see dos_map_path); empty when it is too long for a host path.
std::string hostPath(std::string_view dosPath);
// The same from the host folder hostFolder (see dos_map_path_in).
std::string hostPathIn(const std::string& hostFolder, std::string_view dosPath);
}  // namespace dos
#endif

#endif
