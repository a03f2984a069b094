/*
 * Averages five scores; the float sum keeps the fraction, as in 412 / 5 = 82.4.
 */
#include <stdio.h>

float average(int a[], int n);

void main()
{
    int score[5] = {90, 85, 77, 60, 100};
    printf("average = %.1f\n", average(score, 5));
}

float average(int a[], int n)
{
    int i;
    float sum = 0;
    for (i = 0; i < n; i++)
        sum += a[i];
    return sum / n;
}
