/* The PC speaker. Its sound goes where QUIB_SOUND says: "sdl" (a square wave through the audio
   device), "log:FILE" (one line per change: milliseconds since the first change and the
   frequency, 0 for off), or "none". Without QUIB_SOUND: sdl when an audio device opens, else none. */
#ifndef QUIB_SPEAKER_H
#define QUIB_SPEAKER_H

#ifdef __cplusplus
extern "C" {
#endif

/* On at frequency Hz, or only a new pitch when it is on already; 18 Hz and below do nothing. */
void speaker_sound(unsigned frequency);
void speaker_nosound(void);
/* The frequency sounding now, 0 when off. */
unsigned speaker_frequency(void);
/* Closes the backend (the log file, the audio device); the next call opens it again. */
void speaker_close(void);

#ifdef __cplusplus
}
#endif
#endif
