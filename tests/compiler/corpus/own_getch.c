/* written for another compiler: its own getch, and no conio.h */
#include <stdio.h>

int getch(void)
{
    return getchar();
}

main()
{
    printf("typed %c\n", getch());
}
