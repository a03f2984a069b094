// A throwaway copy of the staged drive for one end-to-end test: Quib writes into its drive (the
// course index, User, Obj), so no test runs it on the staged one.
#pragma once
#include <string>
#include <vector>

namespace e2e {

class DriveCopy {
 public:
  // Copies <stagedDrive>/Quib into a new temporary folder, or into the folder below it that
  // below names (made as needed): a drive under a long host path.
  explicit DriveCopy(const std::string& stagedDrive, const std::string& below = "");
  ~DriveCopy();
  DriveCopy(const DriveCopy&) = delete;
  DriveCopy& operator=(const DriveCopy&) = delete;

  const std::string& root() const { return root_; }  // the drive: holds Quib/
  std::string quib() const { return root_ + "/Quib/Quib"; }
  // The command line that starts Quib as ./quib does: its program file, no QUIB_DRIVE (the
  // drive is found from the program's own path), then args.
  std::vector<std::string> command(const std::vector<std::string>& args = {}) const;
  std::string path(const std::string& below) const { return root_ + "/Quib/" + below; }
  bool ok() const { return ok_; }

 private:
  std::string top_;   // the temporary folder, removed at the end
  std::string root_;
  bool ok_ = false;
};

}  // namespace e2e
