// The speaker's log: one line per change, milliseconds since the first change and the frequency.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../rtl/run_child.h"
#include "dos.h"
#include "speaker/speaker.h"

namespace {

struct Line {
  long ms;
  unsigned freq;
};

class SpeakerLog : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir.path().empty());
    log = dir.file("sound.log");
    setenv("QUIB_SOUND", ("log:" + log).c_str(), 1);
  }
  void TearDown() override {
    speaker_close();
    unsetenv("QUIB_SOUND");
  }
  std::vector<Line> lines() {
    speaker_close();
    std::ifstream f(log);
    std::vector<Line> r;
    Line l;
    while (f >> l.ms >> l.freq) r.push_back(l);
    return r;
  }
  testing_child::TempDir dir;
  std::string log;
};

TEST_F(SpeakerLog, ShortSequence) {
  sound(500);
  delay(3);
  sound(10);  // 18 Hz and below: nothing happens
  nosound();
  auto l = lines();
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].ms, 0);
  EXPECT_EQ(l[0].freq, 500u);
  EXPECT_GE(l[1].ms, 3) << "delay must really wait";
  EXPECT_EQ(l[1].freq, 0u);
}

TEST_F(SpeakerLog, OnlyChangesAreLogged) {
  nosound();     // already off
  sound(18);     // the last ignored frequency
  sound(19);
  sound(19);     // same pitch: no change
  sound(720);    // on already: only the pitch changes
  nosound();
  nosound();
  auto l = lines();
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0].freq, 19u);
  EXPECT_EQ(l[1].freq, 720u);
  EXPECT_EQ(l[2].freq, 0u);
}

TEST_F(SpeakerLog, NoneAndAnUnwritableLogMakeNoSound) {
  setenv("QUIB_SOUND", "none", 1);
  sound(500);
  EXPECT_EQ(speaker_frequency(), 500u);
  nosound();
  speaker_close();
  setenv("QUIB_SOUND", ("log:" + dir.file("no/such/folder/x.log")).c_str(), 1);
  sound(600);  // a message on standard error, and the program goes on
  nosound();
  EXPECT_FALSE(std::ifstream(log).good());
}

}  // namespace
