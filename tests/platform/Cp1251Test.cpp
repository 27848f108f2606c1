/*
 * Checks the Windows-1251 conversion in both directions, with the system's iconv as an independent
 * reference for decoding.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include "platform/Cp1251.h"

using namespace dalvo;

TEST(Cp1251, EveryAssignedByteDecodesAsTheSystemConverterDoes) {
  iconv_t cd = iconv_open("UTF-8", "CP1251");
  ASSERT_NE(cd, (iconv_t)-1);
  for (int b = 1; b < 256; ++b) {
    if (b == 0x98) continue;  // unassigned in the code page
    char in[1] = {char(b)};
    char out[8] = {};
    char* pin = in;
    char* pout = out;
    size_t inLeft = 1, outLeft = sizeof out;
    ASSERT_NE(iconv(cd, &pin, &inLeft, &pout, &outLeft), size_t(-1)) << b;
    EXPECT_EQ(fromCp1251(QByteArray(1, char(b))), QString::fromUtf8(out, pout - out)) << "byte " << b;
  }
  iconv_close(cd);
}

// Includes 0x98, which the comparison with iconv skips: even the unassigned byte must decode to
// something that encodes back to it.
TEST(Cp1251, AllBytesSurviveARoundTrip) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(char(b));
  EXPECT_EQ(toCp1251(fromCp1251(all)), all);
}

TEST(Cp1251, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(toCp1251(QString::fromUtf8("Привет €✓中")), QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2 \x88??"));
  // The emoji is two UTF-16 units in a QString, yet must give one question mark.
  EXPECT_EQ(toCp1251(QString::fromUtf8("a😀b")), QByteArray("a?b"));
}
