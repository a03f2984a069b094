/* A learner's program of about fifty lines: the benchmark's compile and link. */
#include <stdio.h>
#include <conio.h>

/* Tabulates the squares of 0 to 9 and prints them with their sum and maximum; fill() must run
   before the table is read. */
#define N 10

int table[N];

int square(int x)
{
    return x * x;
}

void fill(void)
{
    int i;
    for (i = 0; i < N; i++)
        table[i] = square(i);
}

long sum(void)
{
    int i;
    long s = 0;
    for (i = 0; i < N; i++)
        s += table[i];
    return s;
}

int largest(void)
{
    int i, m = table[0];
    for (i = 1; i < N; i++)
        if (table[i] > m)
            m = table[i];
    return m;
}

main()
{
    int i;
    fill();
    /* bench_environment detects program start by the first row, " 0 *  0 =   0", so this format
       must stay. */
    for (i = 0; i < N; i++)
        printf("%2d * %2d = %3d\n", i, i, table[i]);
    printf("sum = %ld\n", sum());
    printf("largest = %d\n", largest());
    /* 0 + 1 + 4 + ... + 81 = 285, for N = 10. */
    if (sum() != 285)
        printf("wrong sum\n");
    return 0;
}
