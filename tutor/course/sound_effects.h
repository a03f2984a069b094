// Short tone sequences on the PC speaker. Each plays its whole sequence before it returns and
// leaves the speaker off. They do not look at the sound switch: callers do.
#pragma once

// The typed-line check: a line accepted, a wrong line.
void soundSuccess();
void soundError();

// The rest of the sound module; nothing in the tutor plays them.
void soundDrone();
void soundRisingPips();
void soundTrill();
void soundRumble();
void soundRing();
void soundTick();
void soundRandomNotes();
void soundAlternating();
void soundSiren();
void soundPipPattern();
void soundChirp();
void soundRandomBursts();
void soundDoubleBeep();
void soundFallingTones();
void soundRisingSweeps();
