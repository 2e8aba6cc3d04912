#include "batch/replacing_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

// The mode a new file gets from the user's file-creation mask.
mode_t newFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

// A link is followed also when what it points to does not exist yet: the file then appears
// there and the link stays a link.
std::string fileReachedBy(const std::string& name) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path path = name;
  // As many links in a row as the system itself follows.
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(path, error)); ++hops) {
    const fs::path link = fs::read_symlink(path, error);
    if (error) {
      break;
    }
    path = link.is_absolute() ? link : path.parent_path() / link;
  }
  const std::string resolved = fs::weakly_canonical(path, error).string();
  return resolved.empty() ? path.string() : resolved;
}

bool sameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  const bool equivalent = std::filesystem::equivalent(a, b, error);
  return error ? fileReachedBy(a) == fileReachedBy(b) : equivalent;
}

ReplacingFile::~ReplacingFile() {
  commit();
}

ReplacingFile::Opened ReplacingFile::open(const std::string& target) {
  commit();
  good_ = true;
  whole_ = 0;
  target_ = fileReachedBy(target);
  struct stat existing {};
  const bool exists = ::stat(target_.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode)) {
    temporary_.clear();
    fd_ = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    return fd_ >= 0 ? Opened::Yes : Opened::CannotCreate;
  }

  createdTarget_ = !exists;
  lockFd_ = ::open(target_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, newFileMode());
  if (lockFd_ < 0) {
    return Opened::CannotCreate;
  }
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    ::close(lockFd_);
    lockFd_ = -1;
    return errno == EWOULDBLOCK ? Opened::InUse : Opened::CannotCreate;
  }
  std::vector<char> name(target_.begin(), target_.end());
  for (const char c : std::string_view(".XXXXXX")) {
    name.push_back(c);
  }
  name.push_back('\0');
  fd_ = ::mkstemp(name.data());
  if (fd_ < 0) {
    ::close(lockFd_);
    lockFd_ = -1;
    return Opened::CannotCreate;
  }
  temporary_ = name.data();
  ::fchmod(fd_, exists ? static_cast<mode_t>(existing.st_mode & 07777) : newFileMode());
  return Opened::Yes;
}

void ReplacingFile::write(std::string_view bytes) {
  if (fd_ < 0 || !good_) {
    return;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      // Keep the whole lines of what reached the file, drop the line it was cut in.
      const std::size_t lineEnd = bytes.substr(0, done).rfind('\n');
      dropFrom(lineEnd == std::string_view::npos ? whole_ : whole_ + lineEnd + 1);
      good_ = false;
      return;
    }
    done += static_cast<std::size_t>(n);
  }
  whole_ += bytes.size();
}

void ReplacingFile::dropFrom(std::size_t bytes) {
  if (!temporary_.empty()) {
    static_cast<void>(::ftruncate(fd_, static_cast<off_t>(bytes)));
  }
  whole_ = bytes;
}

bool ReplacingFile::finishWriting() {
  if (fd_ < 0) {
    return good_;
  }
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  if (!closed && !temporary_.empty()) {
    // What the close could not write out is lost: keep the lines written before.
    static_cast<void>(::truncate(temporary_.c_str(), static_cast<off_t>(whole_)));
  }
  good_ = good_ && closed;
  return good_;
}

bool ReplacingFile::commit() {
  if (fd_ < 0 && temporary_.empty() && lockFd_ < 0) {
    return good_;
  }
  finishWriting();
  bool placed = true;
  if (!temporary_.empty()) {
    // A temporary file that cannot be moved stays where it is, with what was written.
    placed = std::rename(temporary_.c_str(), target_.c_str()) == 0;
    temporary_.clear();
  }
  if (lockFd_ >= 0) {
    ::close(lockFd_);
    lockFd_ = -1;
  }
  good_ = good_ && placed;
  return good_;
}

void ReplacingFile::abandon() {
  if (fd_ < 0 && temporary_.empty() && lockFd_ < 0) {
    return;
  }
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
    // The lock held an empty file in the target's place; a target that was not there before
    // is not left behind.
    if (createdTarget_) {
      ::unlink(target_.c_str());
    }
  }
  if (lockFd_ >= 0) {
    ::close(lockFd_);
    lockFd_ = -1;
  }
}
