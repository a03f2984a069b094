/*
 * Runs two interpreter commands and an unknown program, printing the last one's result.
 */
#include <stdio.h>
#include <stdlib.h>

main()
{
    printf("before\n");
    system("cls");
    printf("after\n");
    system("pause");
    printf("done %d\n", system("no_such_program"));
}
