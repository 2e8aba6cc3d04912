/*
 * Computes SHA-256 digests through OpenSSL's EVP interface, of bytes fed in piece by piece or of a
 * whole file read in blocks of 64 KiB. The context is ready once constructed and can take more
 * bytes after a digest was asked for.
 */
#include "batch/sha256.h"

#include <openssl/evp.h>

#include <array>
#include <fstream>
#include <new>

struct Sha256::Context {
  EVP_MD_CTX* md = EVP_MD_CTX_new();
  ~Context() { EVP_MD_CTX_free(md); }
};

Sha256::Sha256() : context_(std::make_unique<Context>()) {
  if (context_->md == nullptr || EVP_DigestInit_ex(context_->md, EVP_sha256(), nullptr) != 1) {
    throw std::bad_alloc();
  }
}

Sha256::~Sha256() = default;

void Sha256::update(std::string_view bytes) {
  EVP_DigestUpdate(context_->md, bytes.data(), bytes.size());
}

std::string Sha256::hexDigest() const {
  // The digest is taken from a copy, so that more bytes can follow.
  Context copy;
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (copy.md == nullptr || EVP_MD_CTX_copy_ex(copy.md, context_->md) != 1 ||
      EVP_DigestFinal_ex(copy.md, digest.data(), &length) != 1) {
    throw std::bad_alloc();
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  // The high four bits go first, so byte 0x4f gives "4f", and the 32 bytes of a digest give 64
  // characters.
  for (unsigned int i = 0; i < length; ++i) {
    text += kDigits[digest[i] >> 4];
    text += kDigits[digest[i] & 15];
  }
  return text;
}

std::optional<FileDigest> digestOfFile(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  Sha256 sha;
  FileDigest digest;
  std::array<char, 1 << 16> buffer{};
  while (in) {
    in.read(buffer.data(), buffer.size());
    // The last read usually falls short and fails the stream; gcount() still tells how many bytes
    // came, so they are hashed before the loop ends.
    const auto got = static_cast<std::size_t>(in.gcount());
    sha.update(std::string_view(buffer.data(), got));
    digest.size += got;
  }
  // Leaving the loop without the end of the file means a read error, and the digest would cover
  // only a part.
  if (!in.eof()) {
    return std::nullopt;
  }
  digest.sha256 = sha.hexDigest();
  return digest;
}
