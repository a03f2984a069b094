// Replacing a file so that it is always whole: the one safe save of the drive, without a backup,
// for files that are written whole and never restored (the course index, the recovery copies
// and their list).
#pragma once

#include <string>
#include <string_view>

#include "dos/safe_save.h"

// Writes bytes to hostPath through dos::saveFile. False, with the old file untouched and no stray
// file left, when any step fails; error (when given) then says which.
inline bool replaceFileAtomically(const std::string& hostPath, std::string_view bytes,
                                  std::string* error = nullptr) {
  return dos::saveFile(hostPath, bytes, {}, error) == dos::SaveResult::saved;
}
