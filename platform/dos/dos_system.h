/* The command interpreter and the environment of DOS on Linux.

   dos_system takes a DOS command line, finds the program as the DOS command interpreter did and
   runs it with fork and exec, never through a host shell: every word reaches the program as one
   argument, so no file name can add a command of its own. */
#ifndef QUIB_DOS_SYSTEM_H
#define QUIB_DOS_SYSTEM_H
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Runs a command line and waits for it.
   - Words are split at blanks and tabs; double quotes group a word (the quotes are removed; an
     unclosed quote runs to the end of the line); inside quotes "" stands for one quote that
     belongs to the word (see dos_quote_word).
   - "cls" and "pause" are built in: cls clears the terminal; pause says "Press any key to
     continue . . ." and waits for one key.
   - The program: a name with a directory ("\Quib\Obj\Hello", "C:\x", "sub\prog", "/usr/bin/x") is
     mapped with dos_map_path and looked for in that folder only; a bare name is looked for in the
     current directory and then in each PATH entry. A name without extension tries .COM, .EXE, .BAT
     and then the name as it stands; a name ending in .COM, .EXE or .BAT tries only itself; a name
     with another dot ("ex3.5") tries .COM, .EXE and .BAT after it but never itself (so
     "VarnoIns.Cfg" runs only under its run name); every name is matched without regard to case. .COM, .EXE and bare names must be executable files; a .BAT file
     is run by /bin/sh with the file as its script.
   - The program gets its own host path as its first argument (as DOS gave it its full path).
   - Arguments that are DOS absolute paths (beginning with "\" or "X:\") are mapped to host paths;
     all others pass exactly as written.
   - There is no length limit on the line: host paths are long, so DOS's 123 characters do not
     apply.
   The child gets default SIGINT/SIGQUIT/SIGTSTP handling and, on a terminal, its own foreground
   process group, so Ctrl+C ends the child only. Returns the child's exit status, 128 + the signal
   number when a signal ended it, 0 for an empty line or "cls", and -1 when nothing ran (the
   program was not found: "Bad command or file name" is printed; or fork/exec failed). */
int dos_system(const char* commandLine);

/* Runs the command interpreter named by COMSPEC (see dos_comspec) with no arguments. A command
   line that is exactly the COMSPEC value does the same through dos_system. A POSIX shell (sh,
   dash, bash) gets a start-up script of its own, after the learner's, in which EXIT in any case
   ends it, as it ended the DOS command interpreter. */
int dos_shell(void);

/* The shell: COMSPEC when set and not empty, else SHELL, else "/bin/sh". */
const char* dos_comspec(void);

/* getenv, except that COMSPEC is answered by dos_comspec. */
const char* dos_getenv(const char* name);

/* putenv for DOS-style entries. A "PATH=" entry is rewritten to the host form: its leading
   DOS-form entries ("\Quib\Bin;\Quib;") become host folders joined by ':' and what follows them
   (the old host value) is kept as it is: "PATH=\Quib\Bin;\Quib;/usr/bin:/bin" becomes
   "<drive>/Quib/Bin:<drive>/Quib:/usr/bin:/bin". Any other entry is handed to putenv as it is
   (the environment then keeps the pointer). Returns 0, or -1 on a malformed entry. */
int dos_putenv(char* entry);

/* Puts a DOS-form prefix such as "\Quib\Bin;\Quib;" in front of the current PATH (an unset PATH
   counts as empty). Returns 0 or -1. */
int dos_setenv_path_prefix(const char* dosPrefix);

/* Writes word into out as one word of a command line: unchanged when it holds no blank, tab or
   quote (so ordinary DOS command lines stay exactly as written), else in double quotes with
   each quote doubled: my prog.c -> "my prog.c", say"hi -> "say""hi". Returns 0, or -1 when out
   is too small. */
int dos_quote_word(const char* word, char* out, size_t outSize);

/* Finds a program as dos_system does, into out (a host path). Returns 1 when found, 0 when not,
   -1 when out is too small. *isBatch is set to 1 for a .BAT file (may be NULL). */
int dos_find_program(const char* name, char* out, size_t outSize, int* isBatch);

/* The words of a command line as dos_system splits them (quotes removed, DOS absolute paths not
   yet mapped). Returns a NULL-terminated array of malloc'd strings (free with dos_free_words),
   or NULL when out of memory. */
char** dos_split_words(const char* commandLine);
void dos_free_words(char** words);

#ifdef __cplusplus
}
#endif

#endif
