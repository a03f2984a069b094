#include "safe_save.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace dos {

namespace {

std::string folderOf(const std::string& path) {
  std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
  std::string::size_type slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

SaveResult fail(std::string* error, SaveResult result, const std::string& what, const std::string& path,
                int err) {
  if (error) *error = what + " " + path + (err ? std::string(": ") + std::strerror(err) : std::string());
  return result;
}

// A name beside target that nothing else uses: hidden, so that a listing made meanwhile skips it,
// and short enough for the host whatever the length of target's own name.
std::string scratchName(const std::string& target, unsigned attempt) {
  static unsigned counter = 0;
  std::string base = baseOf(target).substr(0, 200);
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".%x%04x~", unsigned(getpid()) & 0xFFFFF, (++counter + attempt * 977) & 0xFFFF);
  std::string folder = folderOf(target);
  return (folder == "/" ? "" : folder) + "/." + base + suffix;
}

// Opens a new scratch file beside target; -1 with errno when none can be made.
int createScratch(const std::string& target, mode_t mode, std::string& name) {
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    name = scratchName(target, attempt);
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// A free scratch name for a hard link (the link itself makes the entry).
bool linkToScratch(const std::string& target, std::string& name) {
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    name = scratchName(target, attempt);
    if (::link(target.c_str(), name.c_str()) == 0) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

bool writeAll(int fd, std::span<const std::string_view> pieces) {
  for (std::string_view piece : pieces) {
    const char* p = piece.data();
    std::size_t left = piece.size();
    while (left > 0) {
      ssize_t n = ::write(fd, p, left);
      if (n < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      p += n;
      left -= static_cast<std::size_t>(n);
    }
  }
  return true;
}

void syncFolder(const std::string& path) {
  int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

// Removes a scratch entry while keeping errno for the report.
void discard(const std::string& name) {
  int saved = errno;
  ::unlink(name.c_str());
  errno = saved;
}

}  // namespace

std::string withExtension(const std::string& hostPath, std::string_view extension) {
  std::string::size_type slash = hostPath.rfind('/');
  std::string::size_type base = slash == std::string::npos ? 0 : slash + 1;
  std::string::size_type dot = hostPath.rfind('.');
  if (dot == std::string::npos || dot <= base) dot = hostPath.size();
  return hostPath.substr(0, dot) + std::string(extension);
}

std::string linkTarget(const std::string& hostPath) {
  std::string path = hostPath;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::vector<char> buf(st.st_size > 0 ? std::size_t(st.st_size) + 1 : 4096);
    ssize_t n = ::readlink(path.c_str(), buf.data(), buf.size());
    if (n < 0) return path;
    std::string to(buf.data(), std::size_t(n));
    if (to.empty()) return path;
    if (to[0] == '/') {
      path = to;
    } else {
      std::string folder = folderOf(path);
      path = (folder == "/" ? "" : folder) + "/" + to;
    }
  }
  errno = ELOOP;
  return {};
}

SaveResult saveFile(const std::string& hostPath, std::span<const std::string_view> pieces,
                    const SaveOptions& options, std::string* error) {
  const std::string target = linkTarget(hostPath);
  if (target.empty()) return fail(error, SaveResult::cannotCreate, "cannot follow the link", hostPath, errno);

  struct stat old;
  bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) return fail(error, SaveResult::cannotCreate, "a folder has the name", target, 0);
  if (exists && !S_ISREG(old.st_mode)) return fail(error, SaveResult::cannotCreate, "not a plain file:", target, 0);
  // A file that may not be written stays as it is, as a DOS open for writing would refuse it.
  if (exists && ::access(target.c_str(), W_OK) != 0)
    return fail(error, SaveResult::cannotCreate, "cannot write to", target, errno);

  std::string backup;
  if (exists && !options.backupExtension.empty()) {
    backup = withExtension(target, options.backupExtension);
    if (backup == target) backup.clear();  // a file that is itself the backup keeps no other
  }
  if (!backup.empty()) {
    struct stat b;
    if (::lstat(backup.c_str(), &b) == 0 && S_ISDIR(b.st_mode))
      return fail(error, SaveResult::cannotCreate, "a folder has the backup's name", backup, 0);
  }

  std::string fresh;
  int fd = createScratch(target, exists ? 0600 : 0666, fresh);
  if (fd < 0) {
    int err = errno;
    // No room for one more entry is a full disk, the same failure as a write that stops short.
    SaveResult r = (err == ENOSPC || err == EDQUOT) ? SaveResult::cannotWrite : SaveResult::cannotCreate;
    return fail(error, r, "cannot create a file beside", target, err);
  }
  if (exists) {
    // The owner first: a change of owner may clear the set-id bits that the mode then restores.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) (void)!::fchown(fd, uid_t(-1), old.st_gid);
    (void)!::fchmod(fd, old.st_mode & 07777);
  }
  if (!writeAll(fd, pieces) || ::fsync(fd) != 0) {
    int err = errno;
    ::close(fd);
    ::unlink(fresh.c_str());
    return fail(error, SaveResult::cannotWrite, "cannot write", target, err);
  }
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(fresh.c_str());
    return fail(error, SaveResult::cannotWrite, "cannot write", target, err);
  }

  if (backup.empty()) {
    if (::rename(fresh.c_str(), target.c_str()) != 0) {
      discard(fresh);
      return fail(error, SaveResult::cannotWrite, "cannot replace", target, errno);
    }
    syncFolder(target);
    return SaveResult::saved;
  }

  // The old contents get a second name first, so that the file's own name always holds a whole
  // text and the older backup is replaced only once the new file is in place.
  std::string kept;
  if (linkToScratch(target, kept)) {
    if (::rename(fresh.c_str(), target.c_str()) != 0) {
      int err = errno;
      ::unlink(kept.c_str());
      ::unlink(fresh.c_str());
      return fail(error, SaveResult::cannotWrite, "cannot replace", target, err);
    }
  } else {
    // No hard links here (or no room for the entry): move the old file aside instead.
    struct stat taken;
    unsigned attempt = 100;
    do kept = scratchName(target, attempt++);
    while (::lstat(kept.c_str(), &taken) == 0 && attempt < 200);
    if (::rename(target.c_str(), kept.c_str()) != 0) {
      int err = errno;
      ::unlink(fresh.c_str());
      return fail(error, SaveResult::cannotWrite, "cannot move aside", target, err);
    }
    if (::rename(fresh.c_str(), target.c_str()) != 0) {
      int err = errno;
      ::rename(kept.c_str(), target.c_str());
      ::unlink(fresh.c_str());
      return fail(error, SaveResult::cannotWrite, "cannot replace", target, err);
    }
  }
  // The text is saved; a backup that cannot take its name leaves the older backup as it was.
  if (::rename(kept.c_str(), backup.c_str()) != 0) {
    discard(kept);
    if (error) *error = "the backup " + backup + " was not replaced: " + std::strerror(errno);
  }
  syncFolder(target);
  return SaveResult::saved;
}

}  // namespace dos
