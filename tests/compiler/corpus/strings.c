/*
 * Prints results from string functions that standard C lacks, several of which change the buffer
 * in place.
 */
#include <stdio.h>
#include <string.h>
#include <stdlib.h>

main()
{
    char s[40], num[40];
    strcpy(s, "Hello, Turbo C");
    printf("%s\n", strupr(s));
    printf("%s\n", strlwr(s));
    printf("%s\n", strrev(s));
    /* All three conversions finish before printf reads them, so each needs its own part of num. */
    printf("%s %s %s\n", itoa(255, num, 16), itoa(-42, num + 10, 10), itoa(5, num + 20, 2));
    printf("%s\n", ltoa(-1234567L, num, 10));
    printf("%d %d\n", stricmp("ABC", "abc") == 0, strcmpi("abd", "ABC") > 0);
    strcpy(s, "secret");
    printf("%s ", strnset(s, '*', 3));
    /* strnset stops at the terminating null: a count of 20 changes just the six characters. */
    printf("%s ", strnset(s, '-', 20));
    printf("%s\n", strset(s, '#'));
    printf("%d %d\n", memicmp("Turbo\0C", "TURBO\0c", 7) == 0, memicmp("abc", "ABD", 3) < 0);
    flushall();
    return 0;
}
