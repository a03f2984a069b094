/*
 * Prints one line from a source whose name has a second dot.
 */
#include <stdio.h>
main()
{
    printf("exercise 3.5\n");
}
