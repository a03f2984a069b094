#include "course/sound_effects.h"

#include <dos.h>
#include <stdlib.h>

#include <initializer_list>

namespace {

// The speaker on at f Hz (or only a new pitch), then a wait of ms milliseconds.
void tone(unsigned f, unsigned ms) {
  sound(f);
  delay(ms);
}

}  // namespace

void soundSuccess() {
  for (unsigned i = 0; i < 20; ++i) {
    tone(1400 - i, 3);
    tone(40 + i, 1);
    nosound();
  }
  // 20 Hz is just above the lowest pitch the speaker plays.
  tone(20, 30);
  nosound();
}

void soundError() {
  // The speaker stays on; only the pitch rises.
  for (unsigned f = 500; f < 720; ++f) tone(f, 3);
  nosound();
}

void soundDrone() {
  for (int n = 0; n < 180; ++n) tone(40, 10);
  nosound();
}

void soundRisingPips() {
  for (int n = 0; n < 5; ++n) {
    tone(200, 10);
    tone(300, 10);
    tone(400, 10);
    nosound();
    delay(1000);
  }
}

void soundTrill() {
  for (int n = 0; n < 3; ++n)
    for (unsigned j = 0; j < 3; ++j)
      for (int k = 0; k < 20; ++k) tone(k % 2 == 0 ? 1200 + 200 * j : 1000 + 100 * j, 10);
  nosound();
}

void soundRumble() {
  for (int n = 0; n < 20; ++n) {
    nosound();
    tone(160, 100);
    tone(280, 50);
    tone(40, 75);
    nosound();
  }
}

void soundRing() {
  static const unsigned sweep[] = {660, 666, 672, 678, 684, 684, 678, 672, 666, 660};
  for (int n = 0; n < 5; ++n) {
    for (int s = 0; s < 8; ++s)
      for (unsigned f : sweep) tone(f, 4);
    nosound();
    delay(800);
  }
}

void soundTick() {
  for (int n = 0; n < 10; ++n) {
    tone(30, 100);
    nosound();
    delay(400);
  }
}

void soundRandomNotes() {
  // The generator is not seeded here: the notes repeat from one start of the program to the next.
  for (int n = 0; n < 20; ++n) {
    tone(unsigned(200 + random(200)), 90);
    nosound();
    delay(50);
  }
}

void soundAlternating() {
  // Each note stands alone: the speaker goes off after every one.
  for (unsigned i = 0; i < 20; ++i) {
    tone(i % 2 == 0 ? 500 + 15 * i : 50 + 10 * i, 20);
    nosound();
  }
}

void soundSiren() {
  // The speaker stays on from the first step to the last; the waits only hold each pitch.
  for (unsigned f = 500; f < 2000; ++f) {
    delay(1);
    sound(f);
  }
  for (unsigned f = 2000; f > 500; --f) {
    delay(1);
    sound(f);
  }
  nosound();
}

void soundPipPattern() {
  for (int n = 0; n < 5; ++n) {
    for (unsigned f : {100u, 250u, 100u}) {
      tone(f, 7);
      nosound();
      delay(90);
    }
  }
  tone(300, 15);
  nosound();
  delay(200);
}

void soundChirp() {
  // No wait between the pitches: its length is that of the loop.
  for (unsigned f = 2000; f < 4000; ++f) sound(f);
  nosound();
}

void soundRandomBursts() {
  randomize();
  for (int n = 0; n < 5; ++n) {
    const unsigned base = unsigned(2000 + random(500));
    for (int p = 0; p < 20; ++p) {
      tone(base + unsigned(random(100)), 7);
      nosound();
      delay(40);
    }
    if (random(2) == 1) soundChirp();
    delay(unsigned(100 + random(800)));
    if (random(2) == 1) soundChirp();
  }
  nosound();
}

void soundDoubleBeep() {
  for (int n = 0; n < 3; ++n) {
    tone(1000, 100);
    nosound();
    delay(175);
    tone(1000, 60);
    nosound();
    delay(1000);
  }
}

void soundFallingTones() {
  for (unsigned k = 0; k < 50; ++k) {
    tone(1040 - 20 * k, 2);
    tone(8000 - 40 * k, 1);
    tone(100 - k, 1);
    nosound();
    delay(15);
  }
  delay(200);
  tone(400, 4);
  tone(300, 4);
  tone(100, 10);
  nosound();
}

void soundRisingSweeps() {
  for (unsigned r = 0; r < 25; ++r) {
    for (unsigned f = 100 + 10 * r; f <= 120 + 10 * r; ++f) tone(f, 3);
    nosound();
    delay(300 - 10 * r);
  }
  delay(500);
}
