/* Starting a program and waiting for it: here the program starts itself again. */
#include <stdio.h>
#include <process.h>
#include <errno.h>
#include <string.h>
#include <stdlib.h>

/* The first argument picks the role: "env" prints GREETING, another argument makes a child that
   prints its arguments and returns argc, and none makes the parent. The early returns keep a child
   from spawning more children. */
main(int argc, char *argv[])
{
    int i, code;

    if (argc > 1 && strcmp(argv[1], "env") == 0) {
        printf("greeting %s\n", getenv("GREETING"));
        return 0;
    }
    if (argc > 1) {
        for (i = 1; i < argc; i++)
            printf("[%s]", argv[i]);
        printf("\n");
        return argc;
    }
    /* argc counts the program name, so two arguments return 3; the blank and the semicolon must
       arrive inside their arguments. */
    code = spawnl(P_WAIT, "\\QUIB\\OBJ\\SPAWNING", "spawning", "hello world", "x;echo hacked", NULL);
    printf("child returned %d\n", code);
    {
        char *args[] = {"spawning", "$HOME", NULL};
        code = spawnv(P_WAIT, "C:\\quib\\obj\\spawning.exe", args);
        printf("child returned %d\n", code);
    }
    {
        char *env[] = {"GREETING=ni hao", NULL};
        /* The environment follows the NULL that ends the argument list. */
        spawnle(P_WAIT, "\\QUIB\\OBJ\\SPAWNING", "spawning", "env", NULL, env);
    }
    code = spawnlp(P_WAIT, "nosuch", "nosuch", NULL);
    printf("missing %d %d\n", code, errno == ENOENT);
    code = spawnl(P_WAIT, "spawning", "spawning", "a", NULL);
    printf("not here %d\n", code);
    code = spawnl(P_NOWAIT, "\\QUIB\\OBJ\\SPAWNING", "spawning", "a", NULL);
    printf("nowait %d\n", code);
    /* A successful execl replaces this process and its unwritten buffer, so the output is flushed
       first. */
    fflush(stdout);
    execl("..\\OBJ\\SPAWNING.EXE", "SPAWNING.EXE", "via exec", NULL);
    printf("exec failed\n");
    return 0;
}
