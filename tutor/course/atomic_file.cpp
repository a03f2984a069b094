/*
 * Replaces a file whole: the new bytes go to a sibling with ".new" added to its name, are flushed,
 * and are then renamed over the target. Until that rename the old file stays untouched. A failure
 * up to and including the rename returns false, with the reason in error unless that is null.
 */
#include "course/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool fail(std::string* error, const std::string& what, const std::string& path) {
  if (error) *error = what + " " + path + ": " + std::strerror(errno);
  return false;
}

std::string folderOf(const std::string& path) {
  std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

bool replaceFileAtomically(const std::string& hostPath, std::string_view bytes, std::string* error) {
  const std::string temp = hostPath + ".new";
  mode_t mode = 0666;
  struct stat old;
  bool keepMode = ::stat(hostPath.c_str(), &old) == 0;
  if (keepMode) mode = old.st_mode & 07777;

  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return fail(error, "cannot create", temp);
  auto abandon = [&](const char* what) {
    // close() and unlink() may overwrite errno, which fail() still needs for its message.
    int saved = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    errno = saved;
    return fail(error, what, temp);
  };
  // The umask can trim the mode given to open(), so an old 0664 is set again here.
  if (keepMode && ::fchmod(fd, mode) != 0) return abandon("cannot set the mode of");
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return abandon("cannot write");
    }
    // A write may be partial: 4096 of 10000 bytes taken leaves 5904 for the next round.
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) return abandon("cannot flush");
  // This path does not use abandon, which would close fd a second time.
  if (::close(fd) != 0) {
    int saved = errno;
    ::unlink(temp.c_str());
    errno = saved;
    return fail(error, "cannot close", temp);
  }
  if (::rename(temp.c_str(), hostPath.c_str()) != 0) {
    int saved = errno;
    ::unlink(temp.c_str());
    errno = saved;
    return fail(error, "cannot replace", hostPath);
  }
  // Make the rename itself durable; the data is already safe, so a failure here is not one.
  int dir = ::open(folderOf(hostPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}
