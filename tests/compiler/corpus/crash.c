/*
 * Reads a number and triggers the fault it picks: division by zero, a null write or a
 * string-constant write.
 */
#include <stdio.h>

main()
{
    int choice, zero = 0;
    int *p = NULL;
    char *s = "constant";
    scanf("%d", &choice);
    printf("case %d\n", choice);
    if (choice == 1) printf("%d\n", 10 / zero);
    if (choice == 2) *p = 5;
    if (choice == 3) s[0] = 'C';
    printf("not reached\n");
}
