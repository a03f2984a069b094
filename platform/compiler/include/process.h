/* Ending the program (exit, _exit, abort) and starting another (the spawn calls). */
#ifndef QUIB_PROCESS_H
#define QUIB_PROCESS_H
#include <stdlib.h>
#include <unistd.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The modes of spawn: wait for the program and return its exit code; run it in place of this
   one (this program ends with the program's exit code). P_NOWAIT, running both at once, was
   not there under DOS: the call fails with errno EINVAL. */
#define P_WAIT 0
#define P_NOWAIT 1
#define P_OVERLAY 2

/* Runs a program with the arguments after arg0 (the list ends with NULL; the ...e forms take
   after it the program's whole environment, NULL for this program's own).
   The name is found as the command interpreter finds it (no extension tries .COM, .EXE, .BAT):
   in its own folder, or the current directory; the ...p forms then search PATH. Returns the
   program's exit code, or -1 with errno ENOENT when it is not found. */
int spawnl(int mode, const char *path, const char *arg0, ...);
int spawnle(int mode, const char *path, const char *arg0, ...);
int spawnlp(int mode, const char *path, const char *arg0, ...);
int spawnlpe(int mode, const char *path, const char *arg0, ...);
int spawnv(int mode, const char *path, char *const argv[]);
int spawnve(int mode, const char *path, char *const argv[], char *const envp[]);
int spawnvp(int mode, const char *path, char *const argv[]);
int spawnvpe(int mode, const char *path, char *const argv[], char *const envp[]);

/* The exec calls run the program in place of this one: found, and its DOS path mapped, as the
   spawn calls do (P_OVERLAY); -1 with errno when it cannot start. The host's own exec calls
   would take a DOS path such as "..\\OBJ\\CHILD.EXE" literally. */
#define execl(path, ...) spawnl(P_OVERLAY, path, __VA_ARGS__)
#define execle(path, ...) spawnle(P_OVERLAY, path, __VA_ARGS__)
#define execlp(path, ...) spawnlp(P_OVERLAY, path, __VA_ARGS__)
#define execlpe(path, ...) spawnlpe(P_OVERLAY, path, __VA_ARGS__)
#define execv(path, argv) spawnv(P_OVERLAY, path, argv)
#define execve(path, argv, envp) spawnve(P_OVERLAY, path, argv, envp)
#define execvp(path, argv) spawnvp(P_OVERLAY, path, argv)
#define execvpe(path, argv, envp) spawnvpe(P_OVERLAY, path, argv, envp)

#ifdef __cplusplus
}
#endif
#endif
