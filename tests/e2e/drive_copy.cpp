/*
 * Copies the staged Quib tree into a fresh temporary folder, which the destructor removes; any
 * failing step leaves ok_ false, so callers check ok() before using the paths.
 */
#include "drive_copy.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace e2e {

DriveCopy::DriveCopy(const std::string& stagedDrive, const std::string& below) {
  std::string tmpl = (fs::temp_directory_path() / "quib-drive-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) return;
  top_ = tmpl;
  root_ = below.empty() ? top_ : top_ + "/" + below;
  std::error_code ec;
  fs::create_directories(root_, ec);
  if (ec) return;
  fs::copy(fs::path(stagedDrive) / "Quib", fs::path(root_) / "Quib",
           fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
  ok_ = !ec;
}

std::vector<std::string> DriveCopy::command(const std::vector<std::string>& args) const {
  std::vector<std::string> c = {"env", "-u", "QUIB_DRIVE", quib()};
  c.insert(c.end(), args.begin(), args.end());
  return c;
}

DriveCopy::~DriveCopy() {
  // Empty only when mkdtemp failed; after a failed copy the folder exists and still has to go.
  if (top_.empty()) return;
  std::error_code ec;
  fs::remove_all(top_, ec);
}

}  // namespace e2e
