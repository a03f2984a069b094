#include "regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool refuse(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return false;
  errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  return true;
}

}  // namespace

std::FILE* openRegularFile(const char* path) {
  // Looked at before the open, so that no device is ever opened (opening one may act on it).
  struct stat st;
  if (::stat(path, &st) != 0 || refuse(st)) return nullptr;
  // Non-blocking, so that a pipe swapped in since the look cannot hold the open; checked again on
  // what was opened.
  int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  if (::fstat(fd, &st) != 0 || refuse(st)) {
    int e = errno;
    ::close(fd);
    errno = e;
    return nullptr;
  }
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  std::FILE* f = ::fdopen(fd, "rb");
  if (!f) {
    int e = errno;
    ::close(fd);
    errno = e;
  }
  return f;
}
