#pragma once
// SHA-256 of bytes handed over in pieces, and of a whole file: what proves that a part of a
// sharded batch is the very file its record was written beside.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  void update(std::string_view bytes);
  /// The digest of everything handed over so far, as 64 lowercase hexadecimal digits; the
  /// bytes handed over stay counted.
  std::string hexDigest() const;

 private:
  struct Context;
  std::unique_ptr<Context> context_;
};

/// A file's size and digest.
struct FileDigest {
  std::uint64_t size = 0;
  std::string sha256;
};

/// None when the file cannot be read to its end.
std::optional<FileDigest> digestOfFile(const std::string& fileName);
