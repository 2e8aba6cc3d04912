#pragma once
// UTF-8 text to the Shift-JIS code page cp932, the code page of the result file, through
// glibc's iconv.

#include <iconv.h>

#include <string>
#include <string_view>

class Cp932Encoder {
 public:
  /// Opens the conversion; throws std::runtime_error when the C library lacks cp932.
  Cp932Encoder();
  ~Cp932Encoder();
  Cp932Encoder(const Cp932Encoder&) = delete;
  Cp932Encoder& operator=(const Cp932Encoder&) = delete;

  /// Appends the cp932 bytes of the text to `out`. A character that cp932 lacks, or a byte
  /// that is not UTF-8, becomes "?".
  void append(std::string_view utf8, std::string& out);

 private:
  iconv_t conversion_;
};
