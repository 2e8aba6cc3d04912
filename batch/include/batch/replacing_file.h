#pragma once
// A file written in place of another only when it is done: the bytes go to a temporary file
// beside the target, which is moved over the target at the end, so the target never holds
// half a file and an interrupted or failed writer leaves it ending on a whole line. A second
// writer of the same target is refused while the first is at work (an advisory lock). A
// target that is no regular file — a device such as /dev/full, a pipe — is written directly.

#include <string>
#include <string_view>

class ReplacingFile {
 public:
  enum class Opened { Yes, CannotCreate, InUse };

  ReplacingFile() = default;
  /// Puts what was written in place.
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  Opened open(const std::string& target);
  bool isOpen() const { return fd_ >= 0; }

  /// Writes bytes that end with a line's end. After a failed write nothing more is written,
  /// and the file keeps the whole lines written before the failure.
  void write(std::string_view bytes);
  /// False once a write has failed.
  bool good() const { return good_; }

  /// Ends the writing without putting the file in place yet, so that several files can be
  /// checked before any of them replaces its target; false when a write failed. commit() or
  /// abandon() follows.
  bool finishWriting();
  /// Puts the whole lines written in place of the target and releases it. False when a write
  /// failed (what came before it is kept) or the file could not be put in place.
  bool commit();
  /// Drops what was written and leaves the target as it was; releases it.
  void abandon();

 private:
  void dropFrom(std::size_t bytes);

  std::string target_;
  std::string temporary_;  ///< empty when writing the target directly
  int fd_ = -1;
  int lockFd_ = -1;
  std::size_t whole_ = 0;  ///< bytes of whole lines written so far
  bool good_ = true;
  bool createdTarget_ = false;  ///< the target did not exist before open()
};

/// The file that writing to `name` reaches, links followed, as an absolute path.
std::string fileReachedBy(const std::string& name);
/// Whether writing to one name would change what the other holds.
bool sameFile(const std::string& a, const std::string& b);
