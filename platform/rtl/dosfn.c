/* Waiting, the speaker calls, the current drive, the date and the time of day; the length of an
   open file (io.h). */
#define _POSIX_C_SOURCE 200809L
#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sys/time.h>
#include <time.h>

#include "dos.h"
#include "io.h"
#include "speaker/speaker.h"

void sound(unsigned frequency) { speaker_sound(frequency); }
void nosound(void) { speaker_nosound(); }

/* The deadline is an absolute moment on the monotonic clock, so a sleep cut short by a signal goes
   on towards the same moment, and setting the wall clock does not change the wait. */
void delay(unsigned milliseconds) {
  struct timespec until;
  clock_gettime(CLOCK_MONOTONIC, &until);
  until.tv_sec += milliseconds / 1000;
  until.tv_nsec += (long)(milliseconds % 1000) * 1000000L;
  /* clock_nanosleep rejects a tv_nsec of a full second or more: 1500 ms added at .7 s gives
     1200000000, carried to one more second and 200000000. */
  if (until.tv_nsec >= 1000000000L) {
    until.tv_sec++;
    until.tv_nsec -= 1000000000L;
  }
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, NULL) == EINTR) {
  }
}

/* One drive: the folder that holds Quib plays drive C. */
static int currentDrive = 2;

int getdisk(void) { return currentDrive; }

int setdisk(int drive) {
  /* A number outside 0-25 leaves the current drive as it was. */
  if (drive >= 0 && drive < 26) currentDrive = drive;
  return 26;
}

void rtl_getdate(struct date *datep) {
  time_t now = time(NULL);
  struct tm tmv;
  localtime_r(&now, &tmv);
  datep->da_year = tmv.tm_year + 1900;
  datep->da_day = (char)tmv.tm_mday;
  datep->da_mon = (char)(tmv.tm_mon + 1);
}

void gettime(struct time *timep) {
  struct timeval tv;
  struct tm tmv;
  time_t secs;
  gettimeofday(&tv, NULL);
  /* Seconds and hundredths come from one reading, so they belong to the same moment. */
  secs = tv.tv_sec;
  localtime_r(&secs, &tmv);
  timep->ti_hour = (unsigned char)tmv.tm_hour;
  timep->ti_min = (unsigned char)tmv.tm_min;
  timep->ti_sec = (unsigned char)tmv.tm_sec;
  timep->ti_hund = (unsigned char)(tv.tv_usec / 10000);
}

/* ---- io.h ---- */

long filelength(int handle) {
  struct stat st;
  return fstat(handle, &st) == 0 ? (long)st.st_size : -1L;
}

int eof(int handle) {
  off_t here = lseek(handle, 0, SEEK_CUR), end;
  if (here < 0) return -1;
  end = lseek(handle, 0, SEEK_END);
  lseek(handle, here, SEEK_SET);
  return end < 0 ? -1 : here >= end;
}
