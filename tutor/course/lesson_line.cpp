/*
 * Reserves the shared line buffer; static storage starts it as an empty string.
 */
#include "course/lesson_line.h"

char lessonLine[lessonLineSize];
