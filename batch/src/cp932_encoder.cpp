#include "batch/cp932_encoder.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace {

bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Length of the UTF-8 sequence that starts with this byte; 1 for a byte that starts none.
std::size_t sequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) {
    return 4;
  }
  if (lead >= 0xE0) {
    return lead < 0xF0 ? 3 : 1;
  }
  return lead >= 0xC0 ? 2 : 1;
}

}  // namespace

Cp932Encoder::Cp932Encoder() : conversion_(iconv_open("CP932", "UTF-8")) {
  // iconv_open's failure is the pointer of the value −1, as the C library defines it.
  if (conversion_ == reinterpret_cast<iconv_t>(-1)) {  // NOLINT(performance-no-int-to-ptr)
    throw std::runtime_error("iconv: no conversion from UTF-8 to CP932");
  }
}

Cp932Encoder::~Cp932Encoder() {
  iconv_close(conversion_);
}

void Cp932Encoder::append(std::string_view utf8, std::string& out) {
  // Numbers, most of what a result file holds, are the same bytes in both code pages.
  if (isAscii(utf8)) {
    out.append(utf8);
    return;
  }
  const std::size_t start = out.size();
  // A cp932 character never takes more bytes than its UTF-8 form.
  out.resize(start + utf8.size());
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  char* converted = out.data() + start;
  std::size_t outLeft = utf8.size();
  while (inLeft > 0) {
    if (iconv(conversion_, &in, &inLeft, &converted, &outLeft) != static_cast<std::size_t>(-1) ||
        (errno != EILSEQ && errno != EINVAL)) {
      break;
    }
    const std::size_t skipped = std::min(inLeft, sequenceLength(static_cast<unsigned char>(*in)));
    in += skipped;
    inLeft -= skipped;
    *converted++ = '?';
    --outLeft;
  }
  out.resize(static_cast<std::size_t>(converted - out.data()));
}
