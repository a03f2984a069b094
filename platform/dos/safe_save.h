// Saving a file so that a failure never costs the old copy: the new text goes into a new file
// beside the old one and is flushed to disk; only then does the old file become the backup and
// the new one take its name. Used by every writer of a learner's or a course file.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace dos {

enum class SaveResult {
  saved,
  cannotCreate,  // nothing could be written under that name (no folder, a folder of that name,
                 // a read-only file, no room for a new entry)
  cannotWrite,   // the text could not be written whole (disk full, I/O error)
};

struct SaveOptions {
  // Keep the replaced contents under the same name with this extension (".BAK"); empty: none.
  std::string_view backupExtension;
};

// Writes the pieces, in order, as the new contents of hostPath. A symbolic link is followed to
// the file it names, which is the one replaced (the backup lies beside it). The file keeps its
// permission bits, and its owner where the host permits. On any result but saved, the file, its
// backup and its folder are exactly as they were; error (when given) then tells why.
SaveResult saveFile(const std::string& hostPath, std::span<const std::string_view> pieces,
                    const SaveOptions& options = {}, std::string* error = nullptr);

inline SaveResult saveFile(const std::string& hostPath, std::string_view bytes,
                           const SaveOptions& options = {}, std::string* error = nullptr) {
  return saveFile(hostPath, std::span<const std::string_view>(&bytes, 1), options, error);
}

// The name of hostPath with its extension (from the last '.' of the last component) replaced by
// extension, or extension added when it has none: "a/b.c" -> "a/b.BAK".
std::string withExtension(const std::string& hostPath, std::string_view extension);

// The file that hostPath names once symbolic links are followed (the links' own folders are
// kept as written). hostPath itself when it is no link; empty when the links go round in circles.
std::string linkTarget(const std::string& hostPath);

}  // namespace dos
