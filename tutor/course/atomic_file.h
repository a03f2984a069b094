// Replacing a file so that it is always whole: the new contents go into a file beside the old
// one, are flushed to disk, and only then renamed over it.
#pragma once

#include <string>
#include <string_view>

// Writes bytes to hostPath atomically. The new file keeps the permission bits of the file it
// replaces. False, with the old file untouched and no stray file left, when any step fails;
// error (when given) then says which.
bool replaceFileAtomically(const std::string& hostPath, std::string_view bytes,
                           std::string* error = nullptr);
