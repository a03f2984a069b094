// The seventeen sound effects against a recording stand-in for the run-time library's sound,
// nosound, delay, random and randomize, so that every call shows in order and no effect has to
// be waited for. A trace is written as tokens: "s500" sound(500), "n" nosound(), "d20" delay(20),
// "r200" random(200), "R" randomize().
#include <gtest/gtest.h>

#include <dos.h>
#include <stdlib.h>

#include <string>

#include "course/sound_effects.h"

namespace {

std::string trace;
int soundCalls = 0, offCalls = 0;
long delayed = 0;
// What random(n) answers: n - 1 (the largest) or 0.
bool randomHigh = true;

void record(const std::string& token) {
  if (!trace.empty()) trace += ' ';
  trace += token;
}

}  // namespace

extern "C" {
void sound(unsigned frequency) {
  ++soundCalls;
  record("s" + std::to_string(frequency));
}
void nosound(void) {
  ++offCalls;
  record("n");
}
void delay(unsigned milliseconds) {
  delayed += milliseconds;
  record("d" + std::to_string(milliseconds));
}
int rtl_random(int num) {
  record("r" + std::to_string(num));
  return randomHigh ? num - 1 : 0;
}
void rtl_randomize(void) { record("R"); }
}

namespace {

struct Effect {
  const char* name;
  void (*play)();
  bool randomHigh;
  int sounds, offs;
  long ms;            // all delays together
  const char* head;   // how the trace begins
  const char* middle; // a stretch inside it ("" for none)
  const char* tail;   // how it ends
};

// Expected traces; frequencies, waits, counts and where the speaker goes off.
const Effect kEffects[] = {
    {"soundSuccess", soundSuccess, true, 41, 21, 110, "s1400 d3 s40 d1 n s1399 d3 s41 d1 n", "",
     "s1381 d3 s59 d1 n s20 d30 n"},
    {"soundError", soundError, true, 220, 1, 660, "s500 d3 s501 d3 s502 d3", "", "s718 d3 s719 d3 n"},
    {"soundDrone", soundDrone, true, 180, 1, 1800, "s40 d10 s40 d10", "", "s40 d10 s40 d10 n"},
    {"soundRisingPips", soundRisingPips, true, 15, 5, 5150, "s200 d10 s300 d10 s400 d10 n d1000 s200",
     "", "s400 d10 n d1000"},
    {"soundTrill", soundTrill, true, 180, 1, 1800, "s1200 d10 s1000 d10 s1200 d10",
     "s1200 d10 s1000 d10 s1400 d10 s1100 d10", "s1600 d10 s1200 d10 n"},
    {"soundRumble", soundRumble, true, 60, 40, 4500, "n s160 d100 s280 d50 s40 d75 n n s160", "",
     "s40 d75 n"},
    {"soundRing", soundRing, true, 400, 5, 5600,
     "s660 d4 s666 d4 s672 d4 s678 d4 s684 d4 s684 d4 s678 d4 s672 d4 s666 d4 s660 d4 s660 d4",
     "s666 d4 s660 d4 n d800 s660 d4", "s666 d4 s660 d4 n d800"},
    {"soundTick", soundTick, true, 10, 10, 5000, "s30 d100 n d400 s30 d100", "", "s30 d100 n d400"},
    {"soundRandomNotes", soundRandomNotes, true, 20, 20, 2800, "r200 s399 d90 n d50 r200 s399", "",
     "r200 s399 d90 n d50"},
    {"soundAlternating", soundAlternating, true, 20, 20, 400, "s500 d20 n s60 d20 n s530 d20 n", "",
     "s770 d20 n s240 d20 n"},
    {"soundSiren", soundSiren, true, 3000, 1, 3000, "d1 s500 d1 s501",
     "d1 s1998 d1 s1999 d1 s2000 d1 s1999 d1 s1998", "d1 s502 d1 s501 n"},
    {"soundPipPattern", soundPipPattern, true, 16, 16, 1670,
     "s100 d7 n d90 s250 d7 n d90 s100 d7 n d90 s100", "",
     "s250 d7 n d90 s100 d7 n d90 s300 d15 n d200"},
    {"soundChirp", soundChirp, true, 2000, 1, 0, "s2000 s2001 s2002", "", "s3998 s3999 n"},
    // random(2) answers 1: both chirps of every round play.
    {"soundRandomBursts", soundRandomBursts, true, 5 * (20 + 2 * 2000), 5 * (20 + 2) + 1,
     5 * (20 * 47 + 899), "R r500 r100 s2598 d7 n d40 r100 s2598",
     "s3999 n r800 d899 r2 s2000 s2001", "s3998 s3999 n n"},
    // random answers 0: no chirp; the pause is 100 ms.
    {"soundRandomBursts", soundRandomBursts, false, 5 * 20, 5 * 20 + 1, 5 * (20 * 47 + 100),
     "R r500 r100 s2000 d7 n d40", "s2000 d7 n d40 r2 r800 d100 r2 r500 r100 s2000",
     "s2000 d7 n d40 r2 r800 d100 r2 n"},
    {"soundDoubleBeep", soundDoubleBeep, true, 6, 6, 4005, "s1000 d100 n d175 s1000 d60 n d1000 s1000",
     "", "s1000 d60 n d1000"},
    {"soundFallingTones", soundFallingTones, true, 153, 51, 1168,
     "s1040 d2 s8000 d1 s100 d1 n d15 s1020 d2 s7960 d1 s99 d1 n d15", "",
     "s60 d2 s6040 d1 s51 d1 n d15 d200 s400 d4 s300 d4 s100 d10 n"},
    {"soundRisingSweeps", soundRisingSweeps, true, 525, 25, 6575, "s100 d3 s101 d3",
     "s119 d3 s120 d3 n d300 s110 d3", "s359 d3 s360 d3 n d60 d500"},
};

TEST(SoundTrace, EveryEffectPlaysItsSequence) {
  for (const Effect& e : kEffects) {
    trace.clear();
    soundCalls = offCalls = 0;
    delayed = 0;
    randomHigh = e.randomHigh;
    e.play();
    SCOPED_TRACE(e.name);
    EXPECT_EQ(soundCalls, e.sounds);
    EXPECT_EQ(offCalls, e.offs);
    EXPECT_EQ(delayed, e.ms);
    EXPECT_EQ(trace.rfind(std::string(e.head) + " ", 0), 0u) << trace.substr(0, 200);
    const std::string tail = std::string(" ") + e.tail;
    ASSERT_GE(trace.size(), tail.size());
    EXPECT_EQ(trace.substr(trace.size() - tail.size()), tail)
        << trace.substr(trace.size() > 200 ? trace.size() - 200 : 0);
    if (*e.middle) EXPECT_NE(trace.find(std::string(" ") + e.middle + " "), std::string::npos);
  }
}

}  // namespace
