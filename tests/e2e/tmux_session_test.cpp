// The tmux driver itself: typed text reaches the program byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "tmux_session.h"

TEST(TmuxDriver, TypedTextKeepsSemicolonsWhereverTheyStand) {
  // cat echoes the line back once Enter ends it.
  e2e::TmuxSession t({"sh", "-c", "stty -echo; echo READY; cat"});
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.waitFor("READY")) << t.lastScreen();
  const std::string texts[] = {"int x;", ";", "a;b", "c\\;", "中文;"};
  std::string all;
  for (const auto& s : texts) {
    t.sendText(s);
    all += s;
  }
  t.sendKeys({"Enter"});
  ASSERT_TRUE(t.waitFor(all)) << t.lastScreen();
  EXPECT_EQ(t.line(1), all) << t.lastScreen();
}
