// What many end-to-end tests of Quib do the same way: reading a file of the drive copy, the
// stored lesson of the course index, the child of the pane's shell, opening a file with F3, a
// new editor, the DOS shell, a compile or run up to the prompt bar and back to the desktop.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "tmux_session.h"

namespace e2e {

// The bar at the bottom row that waits for a key after the compiler or a child program.
inline constexpr char kPrompt[] = "按SPACE键继续....";

// The file's bytes as they are; empty when it cannot be read.
inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The current chapter and topic at the end of the course index file (two little-endian int16);
// false when the file is shorter than that.
inline bool storedLesson(const std::string& indexPath, int* chapter, int* topic) {
  const std::string bytes = readFile(indexPath);
  if (bytes.size() < 4) return false;
  auto word = [&](std::size_t at) {
    return int(std::int16_t(std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8));
  };
  *chapter = word(bytes.size() - 4);
  *topic = word(bytes.size() - 2);
  return true;
}

// The same as a pair; {-1, -1} when the file is too short.
inline std::pair<int, int> storedLesson(const std::string& indexPath) {
  std::pair<int, int> lesson{-1, -1};
  if (!storedLesson(indexPath, &lesson.first, &lesson.second)) return {-1, -1};
  return lesson;
}

// The process that the pane's shell started (0 when there is none), for a signal sent to it.
inline int childOfShell(TmuxSession& t) {
  const std::string shell = t.format("#{pane_pid}");
  std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
  int pid = 0;
  children >> pid;
  return pid;
}

// F3, then, once the open dialog shows dialogShows, the name typed and Enter.
inline ::testing::AssertionResult openWithF3(TmuxSession& t, const std::string& name,
                                             const std::string& dialogShows = "*.*") {
  t.sendKeys({"F3"});
  if (!t.waitFor(dialogShows)) return ::testing::AssertionFailure() << "no open dialog\n" << t.lastScreen();
  t.sendText(name);
  t.sendKeys({"Enter"});
  return ::testing::AssertionSuccess();
}

// File > 新文件: a new untitled editor window, its title shown.
inline ::testing::AssertionResult openNewEditor(TmuxSession& t) {
  t.sendKeys({"M-f"});
  if (!t.waitFor("新文件")) return ::testing::AssertionFailure() << "no File menu\n" << t.lastScreen();
  t.sendKeys({"n"});
  if (!t.waitFor("Untitled")) return ::testing::AssertionFailure() << "no new window\n" << t.lastScreen();
  return ::testing::AssertionSuccess();
}

// File > DOS shell: the screen cleared and the hint that says how to come back.
inline ::testing::AssertionResult openDosShell(TmuxSession& t) {
  t.sendKeys({"M-f"});
  if (!t.waitFor("OS")) return ::testing::AssertionFailure() << "no File menu\n" << t.lastScreen();
  t.sendKeys({"d"});
  if (!t.waitFor("键入 EXIT 可返回QUIB...")) return ::testing::AssertionFailure() << "no shell hint\n" << t.lastScreen();
  return ::testing::AssertionSuccess();
}

// key (F9 compiles, Ctrl+F9 runs), then the prompt bar within timeoutMs.
inline ::testing::AssertionResult runToPrompt(TmuxSession& t, const std::string& key, int timeoutMs = 20000) {
  t.sendKeys({key});
  if (!t.waitFor(kPrompt, timeoutMs)) return ::testing::AssertionFailure() << "no prompt bar\n" << t.lastScreen();
  return ::testing::AssertionSuccess();
}

// Space at the prompt bar, and the desktop's status line again.
inline ::testing::AssertionResult backToDesktop(TmuxSession& t) {
  t.sendKeys({"Space"});
  if (!t.waitFor("菜单")) return ::testing::AssertionFailure() << "not back on the desktop\n" << t.lastScreen();
  return ::testing::AssertionSuccess();
}

}  // namespace e2e
