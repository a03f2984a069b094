// A throwaway drive for tests that run the tools or the tutor: a new folder under TMPDIR (or
// /tmp) made the drive of this process and, through QUIB_DRIVE, of the children it starts, with
// "\Quib\Bin;\Quib;" in front of PATH as start-up puts it. end() gives back the current
// directory, PATH and QUIB_DRIVE, and removes the folder. Needs the dos library.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "dos/dos_path.h"
#include "dos/dos_system.h"

class DriveEnvironment {
 public:
  // The new folder <tmp>/<prefix>.XXXXXX, now the drive; empty when none could be made.
  std::filesystem::path begin(const char* prefix) {
    const char* base = getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/" + prefix + ".XXXXXX";
    if (!mkdtemp(tmpl.data())) return {};
    root_ = tmpl;
    oldCwd_ = std::filesystem::current_path();
    const char* p = getenv("PATH");
    oldPath_ = p ? p : "";
    setenv("QUIB_DRIVE", root_.c_str(), 1);  // children map their DOS paths on the same drive
    dos_set_drive_root(root_.c_str());
    dos_setenv_path_prefix("\\Quib\\Bin;\\Quib;");
    return root_;
  }
  void end() {
    if (root_.empty()) return;
    std::filesystem::current_path(oldCwd_);
    setenv("PATH", oldPath_.c_str(), 1);
    unsetenv("QUIB_DRIVE");
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
    root_.clear();
  }

 private:
  std::filesystem::path root_, oldCwd_;
  std::string oldPath_;
};
