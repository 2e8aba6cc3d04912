/*
 * Checks the conversion of UTF-8 text to CP932 bytes, including what becomes of characters that
 * CP932 cannot hold.
 */
#include "batch/cp932_encoder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Cp932Encoder, WritesTheResultFileLiteralsAsTheirCp932Bytes) {
  const struct {
    const char* utf8;
    std::string cp932;
  } cases[] = {
      {"∞", "\x81\x87"},
      {"μ=", "\x83\xCA="},
      {"λ=", "\x83\xC9="},
      {"試行 ", "\x8E\x8E\x8D\x73 "},
      {"(理論値)", "(\x97\x9D\x98\x5F\x92\x6C)"},
      {"窓口1の閉塞率(％)",
       "\x91\x8B\x8C\xFB"
       "1\x82\xCC\x95\xC2\x8D\xC7\x97\xA6(\x81\x93)"},
      {"12.3457", "12.3457"},
      {"", ""},
  };
  Cp932Encoder encoder;
  for (const auto& c : cases) {
    // Starts non-empty to show that append keeps what the string already holds.
    std::string out = "x";
    encoder.append(c.utf8, out);
    EXPECT_EQ(out, "x" + c.cp932) << c.utf8;
  }
}

TEST(Cp932Encoder, CharactersCp932LacksBecomeQuestionMarksAndTheRestSurvives) {
  Cp932Encoder encoder;
  std::string out;
  // One question mark per character, not per byte: 😀 takes four bytes in UTF-8.
  encoder.append("aé系😀b", out);
  EXPECT_EQ(out, "a?\x8C\x6E?b");
  out.clear();
  encoder.append(
      "\xFF"
      "1",
      out);  // not UTF-8 at all
  EXPECT_EQ(out, "?1");
}

}  // namespace
