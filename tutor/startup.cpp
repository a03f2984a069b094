#include "startup.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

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
