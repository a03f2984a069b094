/* Where am I, and where is that file? */
#include <stdio.h>
#include <dir.h>

main()
{
    char dir[MAXDIR];
    char *p;
    FILE *f;

    /* Drive 0 is the current one and 1 is A:. getcurdir leaves out the drive and the leading
       backslash, so the format supplies them. */
    if (getcurdir(0, dir) == 0)
        printf("now in C:\\%s\n", dir);
    f = fopen("notes.txt", "w");
    fclose(f);
    p = searchpath("NOTES.TXT");
    printf("found %s\n", p ? p : "nothing");
    p = searchpath("..\\User\\notes.txt");
    printf("found %s\n", p ? p : "nothing");
    p = searchpath("nosuch.dat");
    printf("found %s\n", p ? p : "nothing");
    printf("drive A: %d\n", getcurdir(1, dir));
    remove("notes.txt");
    return 0;
}
