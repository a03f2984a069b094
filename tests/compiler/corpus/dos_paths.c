/*
 * Writes, renames, finds and removes files through DOS paths whose case and form keep changing, so
 * a file made under one spelling must be reached by another.
 */
#include <stdio.h>
#include <dir.h>
#include <io.h>

main()
{
    FILE *fp;
    char word[20];
    struct ffblk f;
    int found;

    fp = fopen("c:\\quib\\user\\data.txt", "w");
    if (fp == NULL) { printf("cannot write\n"); return 1; }
    fprintf(fp, "score 99\n");
    fclose(fp);

    mkdir("SUB");
    fp = fopen("sub\\a.txt", "w");
    fputs("in sub\n", fp);
    fclose(fp);
    rename("SUB\\A.TXT", "sub\\b.txt");

    fp = fopen("C:\\QUIB\\USER\\DATA.TXT", "r");
    fscanf(fp, "%s", word);
    fclose(fp);
    printf("read %s\n", word);
    printf("access %d %d\n", access("\\quib\\user\\sub\\B.TXT", 0), access("sub\\a.txt", 0));

    found = findfirst("\\QUIB\\USER\\*.TXT", &f, 0);
    while (found == 0) {
        /* The size is 9: eight characters of "score 99" and one newline byte. */
        printf("found %s %ld\n", f.ff_name, f.ff_fsize);
        found = findnext(&f);
    }
    /* rmdir needs an empty directory that is not the current one, so b.txt goes and the program
       moves back out first. */
    chdir("sub");
    remove("b.txt");
    chdir("\\quib\\user");
    rmdir("sub");
    unlink("data.txt");
    printf("left %d\n", access("c:\\quib\\user\\data.txt", 0));
}
