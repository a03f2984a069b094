// A throwaway drive for graphics tests: a temporary folder that holds Quib/Bgi/EGAVGA.BGI and
// serves as the DOS drive, with pictures switched off.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "dos/dos_path.h"
#include "graphics.h"
#include "vga/vga.h"

class TempDrive {
 public:
  TempDrive() {
    const char* base = getenv("TMPDIR");
    std::string templ = std::string(base && *base ? base : "/tmp") + "/quibgfxXXXXXX";
    root_ = templ;
    if (!mkdtemp(root_.data())) root_.clear();
    std::filesystem::create_directories(bgi());
    writeDriver(bgi() + "/EGAVGA.BGI");
    dos_set_drive_root(root_.c_str());
    setenv("QUIB_VIDEO", "none", 1);
  }
  ~TempDrive() {
    std::error_code ec;
    if (!root_.empty()) std::filesystem::remove_all(root_, ec);
  }
  const std::string& root() const { return root_; }
  std::string bgi() const { return root_ + "/Quib/Bgi"; }
  static void writeDriver(const std::string& path, const char* text = "QUIB BGI driver\n") {
    std::ofstream(path, std::ios::binary) << text;
  }

 private:
  std::string root_;
};

// Graphics mode on the temporary drive, left again at the end.
class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int gd = DETECT, gm = 0;
    initgraph(&gd, &gm, "\\Quib\\Bgi");
    ASSERT_EQ(graphresult(), grOk);
  }
  void TearDown() override { closegraph(); }
  // How many pixels of colour c lie in the rectangle (inclusive).
  static int count(int c, int l = 0, int t = 0, int r = 639, int b = 479) {
    int n = 0;
    for (int y = t; y <= b; ++y)
      for (int x = l; x <= r; ++x) n += vga_pixel(x, y) == c;
    return n;
  }
  TempDrive drive;
};
