// Opening a file for reading only when it is a regular file. A named pipe blocks the open until
// a writer comes and a device may never end; a folder reads as nothing: none of them is a text.
#pragma once
#include <cstdio>

// The file opened for reading in binary mode; null with errno set when it cannot be opened.
// Something that is not a regular file is never opened and gives null with errno EINVAL (EISDIR
// for a folder); a name that does not exist gives ENOENT. Never waits.
std::FILE* openRegularFile(const char* path);
