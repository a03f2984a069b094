#include "startup.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#include "dos/dos_dir.h"
#include "dos/dos_path.h"
#include "dos/dos_system.h"

namespace {

const char kPathPrefix[] = "\\Quib\\Bin;\\Quib;";

}  // namespace

void useProgramDrive(const char* programPath) {
  if (programPath && programPath[0] && programPath[1] == ':')
    dos_setdisk(std::toupper(static_cast<unsigned char>(programPath[0])) - 'A');
  // On this system the drive is the folder that holds Quib/ (QUIB_DRIVE overrides); children
  // map their DOS paths on the same drive.
  dos_drive_from_program(programPath);
  setenv("QUIB_DRIVE", dos_drive_root(), 1);
}

std::string driveProblem() {
  struct stat st;
  const std::string product = dos::hostPath("\\Quib");
  if (!product.empty() && ::stat(product.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return {};
  const std::string root = dos_drive_root();
  const bool folder = ::stat(root.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  return "the drive \"" + root + (folder ? "\" holds no folder Quib" : "\" is not a folder") +
         ". The drive is the folder that holds Quib/: the one that QUIB_DRIVE names, else the one "
         "above the folder of the program.";
}

short graphicsModeFor(int argc) { return argc >= 2 ? 1 : 0; }

char* makeSearchPathEntry(const char* oldValue) {
  if (!oldValue) oldValue = "";
  char* entry = static_cast<char*>(std::malloc(std::strlen(oldValue) + 30));
  if (!entry) return nullptr;
  std::strcpy(entry, "PATH=");
  std::strcat(entry, kPathPrefix);
  std::strcat(entry, oldValue);
  return entry;
}

void extendSearchPath() {
  char* entry = makeSearchPathEntry(std::getenv("PATH"));
  // The environment keeps the entry (or the host form made from it) for the rest of the run.
  if (entry) dos_putenv(entry);
}
